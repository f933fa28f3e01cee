// A window repaints only what changes: the screen is read back from the X
// server before and after each step, and every widget's paint events are
// counted in between. A step that leaves every pixel as it was must paint
// nothing (a figure raised again after each key, a key repainted because Qt's
// focus moved to it, would repaint unchanged pixels).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "exercise1/frmoperativo1.h"
#include "exercise2/frmoperativo2.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

// Counts the paint events of a window and all its widgets.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* window) {
        window->installEventFilter(this);
        for (QWidget* w : window->findChildren<QWidget*>()) w->installEventFilter(this);
    }
    int paints = 0;
    std::map<QString, int> paintsOf;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            ++paintsOf[watched->objectName()];
        }
        return false;
    }
};

// What the X server shows of the window, once everything asked for is painted.
// Qt gives no sign that nothing is left to paint, and asking it for one more
// frame to wait on paints again, which is what these tests count: the grab
// waits a few frames' time instead.
QImage onScreen(QWidget* window) {
    QTest::qWait(60);
    return window->screen()->grabWindow(window->winId()).toImage();
}

struct Step {
    const char* what;
    Qt::Key key;
};

// Presses and releases each key in turn, as the keyboard does; for each press
// and each release, what it painted against what it changed.
void expectNoIdlePaints(TopWindow* window, std::initializer_list<Step> steps) {
    PaintCounter counter(window);
    int unchangedSteps = 0;
    QImage before = onScreen(window);
    for (const Step& s : steps) {
        for (const bool press : {true, false}) {
            SCOPED_TRACE(std::string(s.what) + (press ? ", pressed" : ", released"));
            QWidget* target = QApplication::focusWidget();
            if (!target || target->window() != window) target = window;
            counter.paints = 0;
            if (press) {
                QTest::keyPress(target, s.key);
            } else {
                QTest::keyRelease(target, s.key);
                window->keys().flush();
            }
            const QImage after = onScreen(window);
            if (after == before) {
                ++unchangedSteps;
                EXPECT_EQ(counter.paints, 0) << "paint events that changed no pixel";
            }
            before = after;
        }
    }
    // Every release of these keys leaves the screen as it was.
    EXPECT_GE(unchangedSteps, static_cast<int>(steps.size()));
}

class Repaints : public ::testing::Test {
protected:
    void SetUp() override { program = std::make_unique<QtProgram>(); }
    void TearDown() override { program.reset(); }
    std::unique_ptr<QtProgram> program;
};

// On its way to the screen (shown, activated, its first key given the focus)
// each part of the start window is painted once.
TEST_F(Repaints, TheStartWindowIsPaintedOnce) {
    PaintCounter counter(program->startWindow());
    program->start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(program->startWindow()));
    const std::vector<const char*> parts = {"frmInizio",   "Label4",      "Image1",
                                            "Command1(0)", "Command1(1)", "Command1(2)"};
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (const char* name : parts)
                if (counter.paintsOf[QString::fromLatin1(name)] == 0) return false;
            return true;
        },
        3000))
        << "a part of the start window was never painted";
    // A second paint is something that does not happen: it is looked for over
    // a span of many frames (at 60 a second) after the first.
    QTest::qWait(300);
    for (const char* name : parts) {
        SCOPED_TRACE(name);
        EXPECT_EQ(counter.paintsOf[QString::fromLatin1(name)], 1);
    }
}

TEST_F(Repaints, StartWindowScanningPaintsOnlyWhatMoves) {
    program->start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(program->startWindow()));
    expectNoIdlePaints(program->startWindow(), {{"SPACE", Qt::Key_Space}, {"SPACE again", Qt::Key_Space}});
}

TEST_F(Repaints, Exercise1KeysPaintOnlyWhatChanges) {
    auto* w = openExercise<frmOperativo1>(*program, 1, 0);
    ASSERT_NE(w, nullptr);
    expectNoIdlePaints(w, {{"SPACE", Qt::Key_Space}, {"a digit", Qt::Key_1}, {"SPACE", Qt::Key_Space}});
}

TEST_F(Repaints, Exercise2KeysPaintOnlyWhatChanges) {
    auto* w = openExercise<frmOperativo2>(*program, 2, 1);
    ASSERT_NE(w, nullptr);
    // Parts "+" redraws the figure on its press; its release changes nothing.
    expectNoIdlePaints(w, {{"parts +", Qt::Key_1}, {"parts + again", Qt::Key_1}, {"SPACE", Qt::Key_Space}});
}

}  // namespace
}  // namespace melvora
