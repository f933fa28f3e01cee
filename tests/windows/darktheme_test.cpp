// The pupil's windows under a dark desktop theme look as under any other:
// every text on the screen, read from the window's own pixels, stands out
// from what lies behind it. Run with a dark theme (the window_dark_theme
// test); without one, it has nothing to prove and is skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "exercise1/exercise1.h"
#include "exercise1/frmoperativo1.h"
#include "exercise2/frmoperativo2.h"
#include "platform/keywidget.h"
#include "platform/surfacewidget.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

double luminance(QColor c) {
    const auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}
double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text's look as the screen shows it: the colour most of its box has (what
// lies behind the text) and, of its other pixels, the one that stands out
// most (the strokes of the letters).
struct Seen {
    QColor back, ink;
    double ratio = 1;
};
Seen seenIn(const QImage& image, QRect box) {
    box &= image.rect();
    std::map<QRgb, int> count;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) ++count[image.pixel(x, y) | 0xFF000000u];
    Seen s;
    if (count.empty()) return s;
    s.back = QColor::fromRgb(std::ranges::max_element(count, {}, &std::pair<const QRgb, int>::second)->first);
    s.ink = s.back;
    for (const auto& [rgb, n] : count) {
        const double r = contrast(QColor::fromRgb(rgb), s.back);
        if (r > s.ratio) {
            s.ratio = r;
            s.ink = QColor::fromRgb(rgb);
        }
    }
    return s;
}

// Every text the window shows: its labels, its keys that can be used, its
// frames' titles, each checked on the window's own pixels.
void expectTextsStandOut(QWidget* window, const char* which) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QTest::qWait(100);
    const QImage image = window->grab().toImage();
    int checked = 0;
    const auto check = [&](QWidget* w, const QString& text, QRect box) {
        const QRect onWindow(w->mapTo(window, box.topLeft()), box.size());
        const Seen s = seenIn(image, onWindow);
        ++checked;
        EXPECT_GE(s.ratio, 3.0) << which << " " << w->objectName().toStdString() << " \""
                                << text.toStdString() << "\": " << s.ink.name().toStdString() << " on "
                                << s.back.name().toStdString();
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window)) continue;
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().trimmed().isEmpty() && l->pixmap().isNull())
            check(l, l->text(), l->rect());
        else if (auto* k = qobject_cast<KeyWidget*>(w);
                 k && k->lookEnabled() && !k->caption().trimmed().isEmpty())
            check(k, k->caption(), k->rect().adjusted(6, 6, -6, -6));
        else if (auto* f = qobject_cast<SurfaceWidget*>(w);
                 f && !f->accessibleName().isEmpty() && f->isEnabled())
            check(f, f->accessibleName(),
                  QRect(6, 0, std::min(f->width() - 6, 120), f->fontMetrics().height()));
    }
    EXPECT_GT(checked, 3) << which << ": no text was found to check";
}

class DarkTheme : public ::testing::Test {
protected:
    std::unique_ptr<QtProgram> program;
    void SetUp() override {
        const bool dark = desktopColours().color(QPalette::Window).lightness() < 100;
        if (!dark && std::getenv("MELVORA_DARK_THEME_REQUIRED"))
            FAIL() << "the desktop's theme is not dark: the test has nothing to prove";
        if (!dark) GTEST_SKIP() << "no dark desktop theme";
        program = std::make_unique<QtProgram>();
    }
    void TearDown() override { program.reset(); }
};

TEST_F(DarkTheme, TheStartWindowsTextsStandOut) {
    program->start();
    frmInizio* start = program->startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    expectTextsStandOut(start, "start window");
    // The three keys in particular: the program's ink on their yellow, not the theme's light text.
    const QImage image = start->grab().toImage();
    for (int i = 0; i < 3; ++i) {
        KeyWidget* k = start->button(i);
        const Seen s = seenIn(image, QRect(k->mapTo(start, QPoint(6, 6)), k->size() - QSize(12, 12)));
        std::printf("start key %d: %s on %s, %.2f:1\n", i, qPrintable(s.ink.name()),
                    qPrintable(s.back.name()), s.ratio);
        EXPECT_GE(s.ratio, 4.5) << k->caption().toStdString();
    }
}

TEST_F(DarkTheme, TheExerciseWindowsTextsStandOutTheHelpPanelsToo) {
    auto* w1 = openExercise<frmOperativo1>(*program, 1, 0);
    ASSERT_NE(w1, nullptr);
    expectTextsStandOut(w1, "exercise 1");
    // A wrong answer brings the help panel, "Ti aiuto ?" with its keys.
    for (const int k : {1, int{Exercise1::Linea}, 2, int{Exercise1::Verifica}})
        QTest::mouseClick(w1->keyWidget(k), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w1->controls().widget("fraAiuto")->isVisible(); }, 3000));
    expectTextsStandOut(w1, "exercise 1 with its help");
    program.reset();
    program = std::make_unique<QtProgram>();
    auto* w2 = openExercise<frmOperativo2>(*program, 2, 1);
    ASSERT_NE(w2, nullptr);
    expectTextsStandOut(w2, "exercise 2");
}

}  // namespace
}  // namespace melvora
