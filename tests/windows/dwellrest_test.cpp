// Dwell by real pointer motion (xdotool) on the real program's windows: a
// pointer drifting across keys acts on nothing, one that comes to rest makes
// the key under it act, and only that key, however it came there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <cmath>
#include <memory>

#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "exercise1/frmoperativo1.h"
#include "exercise2/frmoperativo2.h"
#include "platform/keywidget.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

// A point of the screen, in its own pixels, from a point of a widget.
QPoint onScreen(const QWidget* w, QPoint p) {
    const QPoint g = w->mapToGlobal(p);
    const qreal ratio = w->devicePixelRatioF();
    return {qRound(g.x() * ratio), qRound(g.y() * ratio)};
}

// The pointer moved from `from` to `to` at `speed` screen pixels a second, in
// steps of `step` pixels, by one xdotool that sleeps between its steps. The
// program's event loop runs all along, so each step reaches it when it is made.
bool glide(QPoint from, QPoint to, double speed, int step = 1) {
    const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
    const int steps = std::max(1, static_cast<int>(length / step));
    const QString pause = QString::number(step / speed, 'f', 3);
    QStringList args;
    for (int i = 0; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        args << QStringLiteral("mousemove") << QString::number(qRound(from.x() + f * (to.x() - from.x())))
             << QString::number(qRound(from.y() + f * (to.y() - from.y())));
        if (i < steps) args << QStringLiteral("sleep") << pause;
    }
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), args);
    if (!xdotool.waitForStarted()) return false;
    const int ms = static_cast<int>(length / speed * 1000) + 30000;
    return QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, ms) &&
           xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

bool pointerAt(QPoint p) {
    return xdo({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
}

class DwellRest : public ::testing::Test {
protected:
    std::unique_ptr<QtProgram> program;

    void TearDown() override {
        program.reset();
        pointerAt({0, 0});
    }
    frmInizio* begin(bool pointerAway = true) {
        if (pointerAway) pointerAt({0, 0});
        TeacherChoices choices;
        choices.dwellMs = 1000;
        program = std::make_unique<QtProgram>(choices);
        program->start();
        frmInizio* start = program->startWindow();
        if (!QTest::qWaitForWindowActive(start)) return nullptr;
        return start;
    }
    template <class Window>
    Window* opened(int ms = 15000) {
        if (!QTest::qWaitFor([&] { return program->exerciseWindow() != nullptr; }, ms)) return nullptr;
        auto* w = qobject_cast<Window*>(program->exerciseWindow());
        if (!w || !QTest::qWaitForWindowActive(w)) return nullptr;
        return w;
    }
};

TEST_F(DwellRest, ADriftAcrossTheDigitsTypesNothingAndARestTypesItsDigit) {
    frmInizio* start = begin();
    ASSERT_NE(start, nullptr);
    program->openExercise(1);
    auto* w = opened<frmOperativo1>();
    ASSERT_NE(w, nullptr);
    QWidget* zero = w->keyWidget(0);
    QWidget* three = w->keyWidget(3);
    const int y = zero->height() / 2;
    // From just left of "0", where no key is, to the middle of "3".
    const QPoint from = onScreen(zero, {-30, y}), to = onScreen(three, {three->width() / 2, y});
    const std::string nothingTyped = w->exercise().view().lblRisultato1;
    for (const double speed : {20.0, 60.0}) {
        SCOPED_TRACE(speed);
        ASSERT_TRUE(pointerAt(from));
        ASSERT_TRUE(glide(from, to, speed));
        // The drift ended on "3": moved away at once, before a full rest.
        ASSERT_TRUE(pointerAt(from));
        QTest::qWait(1200);
        EXPECT_EQ(w->exercise().view().lblRisultato1, nothingTyped)
            << "a key acted while the pointer drifted across it";
    }
    // Resting on "3" types it, once.
    ASSERT_TRUE(pointTo(three));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->exercise().view().lblRisultato1 != nothingTyped; }, 5000));
    QTest::qWait(1500);
    EXPECT_EQ(w->exercise().view().lblRisultato1, "3");
}

TEST_F(DwellRest, UpFromBelowOntoCostruireOpensItsExerciseAndLeavesEsciAlone) {
    frmInizio* start = begin();
    ASSERT_NE(start, nullptr);
    QWidget* esci = start->button(2);
    QWidget* costruire = start->button(1);
    const int x = esci->width() / 2;
    // Across all three keys without stopping, to rest above them: nothing acts.
    const QPoint below = onScreen(esci, {x, esci->height() + 40});
    const QPoint above = onScreen(start->button(0), {x, -40});
    ASSERT_TRUE(pointerAt(below));
    ASSERT_TRUE(glide(below, above, 300, 3));
    QTest::qWait(2000);
    EXPECT_EQ(program->exerciseWindow(), nullptr) << "a key passed over acted";
    ASSERT_TRUE(start->isVisible()) << "\"Esci\", passed over, ended the program";
    // Up from below onto "COSTRUIRE...", to rest there: that key acts, not "Esci".
    ASSERT_TRUE(pointerAt(below));
    ASSERT_TRUE(glide(below, onScreen(costruire, {x, costruire->height() / 2}), 300, 3));
    auto* w = opened<frmOperativo2>(5000);
    EXPECT_NE(w, nullptr) << "resting on \"COSTRUIRE...\" did not open exercise 2";
    EXPECT_NE(program->startWindow(), nullptr);
}

// The window opens under a pointer at rest: the window hears of it only by
// the pointer's entry, with no motion after it.
TEST_F(DwellRest, AWindowOpeningUnderAPointerAtRestHearsTheRest) {
    frmInizio* first = begin();
    ASSERT_NE(first, nullptr);
    const QPoint on = onScreen(first->button(1), first->button(1)->rect().center());
    program.reset();
    ASSERT_TRUE(pointerAt(on));
    QTest::qWait(300);
    frmInizio* start = begin(false);
    ASSERT_NE(start, nullptr);
    ASSERT_EQ(onScreen(start->button(1), start->button(1)->rect().center()), on)
        << "the start window opened elsewhere than before";
    auto* w = opened<frmOperativo2>(5000);
    EXPECT_NE(w, nullptr) << "the rest on \"COSTRUIRE...\" under which the window opened did nothing";
}

}  // namespace
}  // namespace melvora
