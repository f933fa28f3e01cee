// The figure as it reaches the screen: every layout's tiles, read back from
// the window's pixels, fill the square in their colours with a dark line
// between neighbouring parts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exercise1/frmoperativo1.h"
#include "exercise2/frmoperativo2.h"
#include "fakes/fakeclockrandom.h"
#include "fakes/recorders.h"
#include "figure/partslayouts.h"
#include "platform/binding.h"
#include "platform/surfacewidget.h"
#include "platform/tilewidget.h"

namespace melvora {
namespace {

const QColor red(0xFF, 0x00, 0x00);
const QColor white(0xFF, 0xFF, 0xFF);

const QColor windowBack(0xC0, 0xFF, 0xFF);  // exercise 2's

int brightest(QColor c) {
    return std::max({c.red(), c.green(), c.blue()});
}
// A tile's own border, darker than the outline's #404040.
bool darkerThanOutline(QColor c) {
    return brightest(c) < 0x40;
}
// A border, or the outline beneath the tiles where a layout falls short of
// the square's edge by a few twips.
bool dark(QColor c) {
    return brightest(c) <= 0x40;
}
std::string hex(QColor c) {
    return c.name().toStdString();
}

QString tileName(int k) {
    return QStringLiteral("pic10(%1)").arg(k);
}

// What the pixels say about the square of a window showing `parts` tiles:
// each tile's centre in the colour the logic gave it, one of `colours`; a
// dark border on the way from each tile's centre to the next one's; and
// nothing but tile colours and dark lines anywhere inside the square.
void expectFigure(QtExerciseWindow& w, int parts, const std::vector<QColor>& colours) {
    const QImage image = w.client()->grab().toImage();
    const auto allowed = [&](QColor c) {
        return dark(c) || std::find(colours.begin(), colours.end(), c) != colours.end();
    };
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(tileName(k).toStdString());
        TileWidget* tile = w.tileWidget(k);
        const Parte& parte = w.logic().figura().tile(k);
        EXPECT_EQ(tile->objectName(), tileName(k));
        if (k > parts) {
            EXPECT_FALSE(tile->isVisible());
            continue;
        }
        ASSERT_TRUE(tile->isVisible());
        EXPECT_EQ(tile->geometry(), qrect(parte.rect));
        const QColor centre = image.pixelColor(tile->geometry().center());
        EXPECT_EQ(hex(centre), hex(qcolour(parte.colour)));
        EXPECT_TRUE(allowed(centre) && !dark(centre)) << hex(centre);
    }
    for (int k = 1; k < parts; ++k) {
        // Sampled at least once per pixel of the way, so the path cannot slip
        // through a one-pixel line.
        const QPointF from = w.tileWidget(k)->geometry().center();
        const QPointF to = w.tileWidget(k + 1)->geometry().center();
        const int steps =
            2 *
            static_cast<int>(std::ceil(std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()))));
        bool border = false;
        for (int s = 0; s <= steps && !border; ++s) {
            const QPointF p = from + (to - from) * (static_cast<double>(s) / steps);
            border = darkerThanOutline(image.pixelColor(p.toPoint()));
        }
        EXPECT_TRUE(border) << "no dark line between " << tileName(k).toStdString() << " and "
                            << tileName(k + 1).toStdString();
    }
    const QRect square(px(700), px(1500), px(2600), px(2600));
    int stray = 0;
    QString first;
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x)
            if (!allowed(image.pixelColor(x, y)) && stray++ == 0)
                first = QStringLiteral("%1 at %2,%3").arg(image.pixelColor(x, y).name()).arg(x).arg(y);
    EXPECT_EQ(stray, 0) << "the square shows something other than its tiles, first " << first.toStdString();
}

struct FakePorts {
    ManualClock clock{36000.0f};
    ScriptedRandom random;
    RecordingSound sound;
    TeacherChoices choices;
    std::optional<Aids> aids;  // made from the choices with the one window each FakePorts makes
    ProgramPorts ports() {
        aids.emplace(choices, Aids::silentVoice());
        return {clock, random, sound, [] {}, *aids};
    }
};

template <typename Window>
std::unique_ptr<Window> shown(FakePorts& fakes) {
    auto w = std::make_unique<Window>(fakes.ports());
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
}

TEST(FigurePixels, EveryLayoutOfTwoToNinePartsShowsItsTilesDividedByDarkLines) {
    FakePorts fakes;
    fakes.random.script({8.5 / 9, 7.5 / 9});  // the target 8/9, so that up to eight parts can be red
    auto w = shown<frmOperativo2>(fakes);
    Exercise2& e = w->exercise();
    ASSERT_EQ(e.denominatoreDato(), 9);

    w->mirror();
    expectFigure(*w, 0, {windowBack});  // an empty square at first
    for (int parts = 2; parts <= 9; ++parts) {
        const int count = layoutsOfParts(parts).count;
        for (int layout = 1; layout <= count; ++layout) {
            SCOPED_TRACE(std::to_string(parts) + " parts, layout " + std::to_string(layout));
            fakes.random.script({(layout - 0.5) / count});
            if (layout == 1)
                e.AumentaParti();
            else
                e.DisegnaParti();
            ASSERT_EQ(e.contaParti(), parts - 1);
            // Half of the parts red, so that red meets white as well as its own.
            for (int i = 0; i < 9; ++i) e.DiminuisciColorate();
            for (int i = 1; i < parts / 2; ++i) e.AumentaColorate();
            w->mirror();
            expectFigure(*w, parts, {red, white});
            for (int k = 1; k <= parts; ++k)
                EXPECT_EQ(w->logic().figura().tile(k).colour, k <= parts / 2 ? colours::red : colours::white);
        }
    }
}

TEST(FigurePixels, ExerciseOneShowsFourQuartersInTheQuestionsColourAndWhite) {
    // One draw for everything: each value picks another layout, colour and pattern.
    for (const double r : {0.1, 0.45, 0.8}) {
        SCOPED_TRACE(r);
        FakePorts fakes;
        fakes.random.script({r});
        auto w = shown<frmOperativo1>(fakes);
        const Exercise1& e = w->exercise();
        const QColor colour = qcolour(e.quarters().questionColour());
        ASSERT_NE(colour, white);
        expectFigure(*w, 4, {colour, white});

        const QImage image = w->client()->grab().toImage();
        int coloured = 0;
        for (int k = 1; k <= 4; ++k)
            if (image.pixelColor(w->tileWidget(k)->geometry().center()) == colour) ++coloured;
        const std::string expected = e.rispostaAttesa();
        ASSERT_EQ(expected.size(), 3u);
        EXPECT_EQ(std::to_string(coloured) + "/4", expected);
    }
}

// ---- high contrast ----

// What one tile shows inside its own border: how much of it is each colour,
// and whether a dark band runs along the middle of each of its four sides.
struct TileLook {
    double share = 0;       // of the pixels inside the band, in the tile's colour
    double whiteShare = 0;  // of those, white
    bool darkBand = false;
};

TileLook lookOf(const QImage& image, const QRect& tile, QColor colour) {
    TileLook look;
    const int band = std::max(2, std::min(tile.width(), tile.height()) / 14);
    const QRect inside = tile.adjusted(band + 2, band + 2, -band - 2, -band - 2);
    int n = 0, same = 0, whites = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x, ++n) {
            const QColor c = image.pixelColor(x, y);
            same += c == colour ? 1 : 0;
            whites += c == white ? 1 : 0;
        }
    look.share = n ? static_cast<double>(same) / n : 0;
    look.whiteShare = n ? static_cast<double>(whites) / n : 0;
    const QPoint c = tile.center();
    const int in = 1 + band / 2;
    look.darkBand =
        dark(image.pixelColor(tile.left() + in, c.y())) && dark(image.pixelColor(tile.right() - in, c.y())) &&
        dark(image.pixelColor(c.x(), tile.top() + in)) && dark(image.pixelColor(c.x(), tile.bottom() - in));
    return look;
}

// Under high contrast a coloured tile is painted in its strong colour, mostly,
// with light stripes and a dark inner edge; a white tile stays plain white.
// Without it every tile is one flat colour, as it always was.
void expectTiles(QtExerciseWindow& w, int parts, QColor painted, bool marked) {
    const QImage image = w.client()->grab().toImage();
    for (int k = 1; k <= parts; ++k) {
        SCOPED_TRACE(tileName(k).toStdString());
        const bool coloured = w.logic().figura().tile(k).colour != colours::white;
        const TileLook look = lookOf(image, w.tileWidget(k)->geometry(), coloured ? painted : white);
        if (!coloured) {
            EXPECT_EQ(look.share, 1.0) << "a white tile shows something besides white";
            EXPECT_FALSE(look.darkBand);
        } else if (marked) {
            EXPECT_GT(look.share, 0.6)
                << "the strong colour " << hex(painted) << " is not what the tile mostly shows";
            EXPECT_GT(look.whiteShare, 0.05) << "no stripes";
            EXPECT_TRUE(look.darkBand) << "no dark inner edge";
        } else {
            EXPECT_EQ(look.share, 1.0) << "the usual look is one flat " << hex(painted);
            EXPECT_FALSE(look.darkBand);
        }
    }
}

TEST(HighContrast, ExerciseOnePaintsEachQuestionColourStrongAndMarked) {
    // Written out here: the strong colour of each question colour, in the draw's order.
    const struct {
        QColor usual, strong;
    } colours[] = {{QColor(0x00FF00), QColor(0x007A00)},
                   {QColor(0xFFFF00), QColor(0x806600)},
                   {QColor(0xFF0000), QColor(0xC00000)},
                   {QColor(0x00FFFF), QColor(0x00707A)},
                   {QColor(0xFF00FF), QColor(0xA000A0)}};
    for (const bool high : {false, true}) {
        for (int c = 1; c <= 5; ++c) {
            SCOPED_TRACE(std::string(high ? "high contrast, colour " : "usual, colour ") + std::to_string(c));
            FakePorts fakes;
            fakes.choices.highContrast = high;
            fakes.random.script({0.5 / 3, (c - 0.5) / 5, 11.5 / 14});  // three quarters coloured
            auto w = shown<frmOperativo1>(fakes);
            w->mirror();
            const auto& entry = colours[c - 1];
            ASSERT_EQ(qcolour(w->exercise().quarters().questionColour()), entry.usual);
            expectTiles(*w, 4, high ? entry.strong : entry.usual, high);
        }
    }
}

TEST(HighContrast, ExerciseTwoPaintsItsRedStrongAndMarkedAndTheAnswerInDarkRed) {
    for (const bool high : {false, true}) {
        SCOPED_TRACE(high ? "high contrast" : "usual");
        FakePorts fakes;
        fakes.choices.highContrast = high;
        fakes.random.script({4.5 / 9, 1.5 / 5});  // the target 2/5
        auto w = shown<frmOperativo2>(fakes);
        Exercise2& e = w->exercise();
        for (int i = 0; i < 4; ++i) e.AumentaParti();
        for (int i = 0; i < 2; ++i) e.AumentaColorate();
        w->mirror();
        expectTiles(*w, 5, high ? QColor(0xC00000) : red, high);
    }
    // Exercise 1's answer, shown in red after help, is dark red under high contrast.
    for (const bool high : {false, true}) {
        FakePorts fakes;
        fakes.choices.highContrast = high;
        fakes.random.script({0.5});
        auto w = shown<frmOperativo1>(fakes);
        w->exercise().SiSi();
        w->mirror();
        auto* label = w->findChild<QLabel*>(QStringLiteral("lblRisultato1"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(hex(label->palette().color(QPalette::WindowText)), high ? "#c00000" : "#ff0000");
    }
}

}  // namespace
}  // namespace melvora
