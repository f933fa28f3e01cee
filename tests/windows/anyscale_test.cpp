// The windows on any screen at any scale: run with QT_SCALE_FACTOR 0.5, 1, 2
// and 3 on a small screen, every window lies wholly on it, its controls
// inside it, in the layout's proportions, and a right answer can be given
// and is seen on the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "app/startlayout.h"
#include "exercise1/frmoperativo1.h"
#include "exercise2/frmoperativo2.h"
#include "platform/binding.h"
#include "platform/controls.h"
#include "platform/keywidget.h"
#include "platform/surfacewidget.h"
#include "platform/tilewidget.h"
#include "screen/screenlayout.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

QRect globalRect(const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The window manager frames a window a moment after it maps, and the window
// is put back in the middle of the screen (its title bar kept on it) once its
// frame is known. Now and then Qt hears of the frame late; the window is then
// checked by its client area.
void waitForFrame(QWidget* w) {
    if (framedByAWindowManager() &&
        !QTest::qWaitFor([&] { return w->frameGeometry() != w->geometry(); }, 5000))
        std::printf("# %s: no frame reported by the window manager\n", qPrintable(w->objectName()));
    const auto placed = [w] {
        const QRect avail = w->screen()->availableGeometry(), frame = w->frameGeometry();
        const QPoint middle = avail.center() - QPoint(frame.width() / 2, frame.height() / 2);
        return frame.topLeft() ==
               QPoint(std::max(middle.x(), avail.left()), std::max(middle.y(), avail.top()));
    };
    if (!QTest::qWaitFor(placed, 5000))
        std::printf("# %s: not put back in the middle within 5 s\n", qPrintable(w->objectName()));
}

void expectOnScreen(QWidget* w, const WindowSpec& window) {
    SCOPED_TRACE(w->objectName().toStdString());
    const QRect screen = w->screen()->availableGeometry();
    const QRect frame = w->frameGeometry();
    std::printf("# %s: frame %dx%d at %d,%d on a screen of %dx%d pixels (scale %.2f)\n",
                qPrintable(w->objectName()), frame.width(), frame.height(), frame.x(), frame.y(),
                screen.width(), screen.height(), w->devicePixelRatioF());
    EXPECT_TRUE(screen.contains(frame))
        << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height()
        << " on " << screen.width() << "x" << screen.height();
    // Shrunk or not, the client area keeps the layout's proportions.
    const double layout = double(window.clientWidth) / window.clientHeight;
    const QWidget* client = w->findChild<QWidget*>(QStringLiteral("client"));
    ASSERT_NE(client, nullptr);
    EXPECT_NEAR(double(client->width()) / client->height(), layout, 0.01);
}

void expectInside(const QWidget* outer, const QWidget* inner, const char* what) {
    ASSERT_NE(inner, nullptr) << what;
    EXPECT_TRUE(globalRect(outer).contains(globalRect(inner))) << what << " lies outside its window";
}

// What the screen itself shows inside a widget, in device pixels.
QImage onScreen(const QWidget* w) {
    const QRect r = globalRect(w);
    return w->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
}

int pixelsOf(const QImage& image, QColor colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
    return n;
}

class AnyScale : public ::testing::Test {
protected:
    void TearDown() override { program.reset(); }
    std::unique_ptr<QtProgram> program = std::make_unique<QtProgram>();
};

TEST_F(AnyScale, StartWindowOnTheScreenWithASharpIllustration) {
    program->start();
    frmInizio* start = program->startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    waitForFrame(start);
    expectOnScreen(start, startlayout::window);
    for (int i = 0; i < 3; ++i) expectInside(start, start->button(i), "a start button");

    // The picture is drawn from enough pixels for the screen's own: never
    // blown up from fewer.
    auto* image = start->controls().label("Image1");
    expectInside(start, image, "the illustration");
    const QPixmap picture = image->pixmap();
    ASSERT_FALSE(picture.isNull()) << "the illustration is missing beside the program";
    const qreal dpr = start->devicePixelRatioF();
    EXPECT_DOUBLE_EQ(picture.devicePixelRatio(), dpr);
    const double shownWidth = 299 * start->controls().zoom().factor;
    EXPECT_NEAR(picture.width(), shownWidth * dpr, 1.0);
    EXPECT_LE(picture.deviceIndependentSize().width(), image->width());
}

TEST_F(AnyScale, ExerciseTwoOnTheScreenARightAnswerGivenAndSeen) {
    auto* w = openExercise<frmOperativo2>(*program, 2, 1);
    ASSERT_NE(w, nullptr);
    waitForFrame(w);
    expectOnScreen(w, screenlayout::exercise2.window);
    expectInside(w, w->controls().widget("Frame4"), "the keypad");
    for (int i = 0; i < 9; ++i) expectInside(w, w->keyWidget(i), "a key");
    expectInside(w, w->controls().widget("frmElaborazione"), "the score panel");
    expectInside(w, w->controls().label("lblRisultatoB"), "the fraction");

    // By mouse, at the keys' places on the screen as they are drawn.
    const int n = w->exercise().numeratoreDato(), d = w->exercise().denominatoreDato();
    for (int i = 0; i < d - 1; ++i) QTest::mouseClick(w->keyWidget(1), Qt::LeftButton);
    for (int i = 0; i < n; ++i) QTest::mouseClick(w->keyWidget(4), Qt::LeftButton);
    QTest::mouseClick(w->keyWidget(6), Qt::LeftButton);
    ASSERT_EQ(w->controls().label("lblEsito")->text(), "Esatto");

    // The outcome and the red parts reach the screen's pixels, in one frame.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return pixelsOf(onScreen(w->controls().label("lblEsito")), QColor(0x00, 0x00, 0xC0)) > 20; },
        3000))
        << "\"Esatto\" is not seen on the screen";
    // On a busy machine the window can still be settling where the window
    // manager put it when the label is first seen: the parts are looked for
    // where they are drawn until they show, for at most 3 s.
    const auto centreOf = [&](int k) {
        const QImage tile = onScreen(w->tileWidget(k));
        return tile.pixelColor(tile.width() / 2, tile.height() / 2);
    };
    (void)QTest::qWaitFor(
        [&] {
            for (int k = 1; k <= d; ++k)
                if (centreOf(k) != (k <= n ? QColor(Qt::red) : QColor(Qt::white))) return false;
            return true;
        },
        3000);
    for (int k = 1; k <= d; ++k) {
        const QImage tile = onScreen(w->tileWidget(k));
        const QColor centre = tile.pixelColor(tile.width() / 2, tile.height() / 2);
        EXPECT_EQ(centre, k <= n ? QColor(Qt::red) : QColor(Qt::white)) << "pic10(" << k << ")";
        expectInside(w, w->tileWidget(k), "a part of the square");
    }
}

// Where a level edge of the outline meets an upright one, the square the
// width of the lines around the point where their middles cross shows no
// notch of the window's background, at each of the four corners.
void expectOutlineClosed(QtExerciseWindow* w) {
    const QImage image = w->client()->grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    // The tiles lie over the outline's inner edge: only the window's own
    // background, left of the square, is a notch.
    const QColor background = image.pixelColor(int(5 * dpr), int(200 * w->controls().zoom().factor * dpr));
    std::vector<SurfaceWidget::Line> level, upright;
    for (const char* name : {"Line6", "Line7", "Line8", "Line9"}) {
        const auto [surface, index] = w->controls().line(name);
        ASSERT_NE(surface, nullptr) << name;
        const auto& l = surface->line(index);
        const QPoint run = l.to - l.from;
        (std::abs(run.x()) > std::abs(run.y()) ? level : upright).push_back(l);
    }
    ASSERT_EQ(level.size(), 2u);
    ASSERT_EQ(upright.size(), 2u);
    int corners = 0;
    for (const auto& h : level) {
        for (const auto& v : upright) {
            for (QPoint he : {h.from, h.to}) {
                for (QPoint ve : {v.from, v.to}) {
                    const QPoint gap = he - ve;
                    if (std::max(std::abs(gap.x()), std::abs(gap.y())) > 2 * std::max(h.width, v.width))
                        continue;
                    ++corners;
                    const int width = std::min(h.width, v.width);
                    const QRectF square(ve.x() - width / 2.0, he.y() - width / 2.0, width, width);
                    int notch = 0;
                    for (int y = int(std::ceil(square.top() * dpr)); y < int(square.bottom() * dpr); ++y)
                        for (int x = int(std::ceil(square.left() * dpr)); x < int(square.right() * dpr); ++x)
                            notch += image.pixelColor(x, y) == background;
                    EXPECT_EQ(notch, 0) << w->objectName().toStdString() << ": corner at " << ve.x() << ","
                                        << he.y() << " has a notch of " << notch << " pixels";
                }
            }
        }
    }
    EXPECT_EQ(corners, 4) << w->objectName().toStdString();
}

TEST_F(AnyScale, SquareOutlineClosedAtItsCornersInBothExercises) {
    auto* one = openExercise<frmOperativo1>(*program, 1, 0);
    ASSERT_NE(one, nullptr);
    expectOutlineClosed(one);
    one->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return program->exerciseWindow() == nullptr; }, 2000));
    program->openExercise(2);
    auto* two = qobject_cast<frmOperativo2*>(program->exerciseWindow());
    ASSERT_NE(two, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(two));
    expectOutlineClosed(two);
}

}  // namespace
}  // namespace melvora
