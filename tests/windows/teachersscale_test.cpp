// The teacher's scale, given to this run as the program is given it
// (--scala 1, 1.5, 2, 3): every window drawn that much larger, its texts
// with it, as far as the screen holds it, and never beyond the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <memory>

#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "app/startlayout.h"
#include "exercise2/frmoperativo2.h"
#include "platform/binding.h"
#include "platform/controls.h"
#include "platform/screenfit.h"
#include "screen/screenlayout.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

// The window manager frames a window a moment after it maps.
void waitForFrame(QWidget* w) {
    if (framedByAWindowManager())
        (void)QTest::qWaitFor([&] { return w->frameGeometry() != w->geometry(); }, 5000);
    // Placed on the screen once its frame is known.
    (void)QTest::qWaitFor([&] { return w->screen()->availableGeometry().contains(w->frameGeometry()); },
                          2000);
}

// The client area in the screen's own pixels, against the layout's size at
// the teacher's scale: equal where the screen has room, else as large as
// the screen allows, and always wholly on the screen.
void expectScaled(QWidget* w, const WindowSpec& window) {
    SCOPED_TRACE(w->objectName().toStdString());
    const double scale = testRunChoices().scalePercent / 100.0;
    const QWidget* client = w->findChild<QWidget*>(QStringLiteral("client"));
    ASSERT_NE(client, nullptr);
    const qreal dpr = w->devicePixelRatioF();
    const QRect screen = w->screen()->availableGeometry(), frame = w->frameGeometry();
    const double shownWidth = client->width() * dpr, wantedWidth = px(window.clientWidth) * scale;
    const double shownHeight = client->height() * dpr;
    std::printf(
        "# %s at --scala %.2f: client %.0fx%.0f device pixels (layout at that scale %.0f wide), "
        "frame %dx%d on %dx%d\n",
        qPrintable(w->objectName()), scale, shownWidth, shownHeight, wantedWidth, frame.width(),
        frame.height(), screen.width(), screen.height());
    EXPECT_TRUE(screen.contains(frame)) << "the window reaches beyond the screen";
    EXPECT_NEAR(dpr, scale, 0.01) << "Qt does not draw at the teacher's scale";
    const double roomHeight = (screen.height() - (frame.height() - w->height())) * dpr;
    const double wantedHeight = (client->height() * dpr) / (shownWidth / wantedWidth);
    if (wantedHeight + (w->height() - client->height()) * dpr <= roomHeight &&
        wantedWidth <= screen.width() * dpr) {
        EXPECT_NEAR(shownWidth, wantedWidth, 2.0) << "the screen has room for the whole scale";
    } else {
        EXPECT_LT(shownWidth, wantedWidth);
        // Shrunk only as far as the screen needs: it fills one of its sides.
        EXPECT_TRUE(frame.height() >= screen.height() * 0.95 || frame.width() >= screen.width() * 0.95)
            << "shrunk more than the screen needs";
    }
}

class TeachersScale : public ::testing::Test {
protected:
    std::unique_ptr<QtProgram> program = std::make_unique<QtProgram>(testRunChoices());
};

TEST_F(TeachersScale, TheStartWindowAndItsTextsGrowWithTheScale) {
    program->start();
    frmInizio* start = program->startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    waitForFrame(start);
    expectScaled(start, startlayout::window);
    // A text in the screen's pixels: the layout's size at the window's
    // zoom, drawn at the teacher's scale.
    const QFont font = start->controls().label("Label6")->font();
    const double zoom = start->controls().zoom().factor;
    const double expected =
        qfont(Font{"Arial", 12, true}).pixelSize() * zoom * testRunChoices().scalePercent / 100.0;
    EXPECT_NEAR(QFontInfo(font).pixelSize() * start->devicePixelRatioF(), expected, expected * 0.08 + 1);
}

// Once the window manager's own frame is known, windows are fitted to it
// rather than to the generous frame guessed before: the room left for the
// start window is then tight, and its menu bar, whose margins do not shrink
// with the window, must still find room on the screen.
TEST_F(TeachersScale, TheStartWindowFitsTheFrameOnceItIsKnown) {
    program->start();
    frmInizio* first = program->startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(first));
    waitForFrame(first);
    noteDecoration(first);
    program.reset();
    program = std::make_unique<QtProgram>(testRunChoices());
    program->start();
    frmInizio* start = program->startWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    waitForFrame(start);
    expectScaled(start, startlayout::window);
}

TEST_F(TeachersScale, AnExerciseWindowGrowsWithTheScale) {
    auto* w = openExercise<frmOperativo2>(*program, 2, 1);
    ASSERT_NE(w, nullptr);
    waitForFrame(w);
    expectScaled(w, screenlayout::exercise2.window);

    // The window's message (the three refusals' own way to the screen): in
    // the window's font at the size of its headings, wholly on the screen,
    // and clear of the fraction.
    const QLabel* heading = w->controls().label("Label1");
    QRect fraction;
    for (const char* name : {"lblRisultato1", "lblRisultatoB"}) {
        const QWidget* part = w->controls().widget(name);
        fraction |= QRect(part->mapToGlobal(QPoint(0, 0)), part->size());
    }
    QFont font;
    QRect box, screen;
    auto modal = whenModal([&](QWidget* m) {
        // Measured once the window manager has framed it and it sits in its
        // place, as the pupil sees it (on a busy machine a window manager can
        // first put it elsewhere, and the box goes back to its place).
        (void)QTest::qWaitFor(
            [&] {
                const QRect b = m->frameGeometry();
                return (b != m->geometry() || !framedByAWindowManager()) &&
                       m->screen()->availableGeometry().contains(b) && !b.intersects(fraction);
            },
            3000);
        font = m->font();
        box = m->frameGeometry() | m->geometry();
        screen = m->screen()->availableGeometry();
        m->close();
    });
    w->information("Attenzione", "Hai gi\u00e0 fatto 3 tentativi. \rOra intervengo io. ");
    ASSERT_TRUE(modal->seen);
    std::printf("# the message: %dx%d at %d,%d, the fraction %dx%d at %d,%d, text %d px\n", box.width(),
                box.height(), box.x(), box.y(), fraction.width(), fraction.height(), fraction.x(),
                fraction.y(), QFontInfo(font).pixelSize());
    EXPECT_EQ(QFontInfo(font).family(), QFontInfo(heading->font()).family());
    EXPECT_EQ(QFontInfo(font).pixelSize(), QFontInfo(heading->font()).pixelSize());
    EXPECT_TRUE(font.bold());
    EXPECT_FALSE(box.intersects(fraction)) << "the message covers the fraction";
    EXPECT_TRUE(screen.contains(box)) << "the message reaches beyond the screen";
}

}  // namespace
}  // namespace melvora
