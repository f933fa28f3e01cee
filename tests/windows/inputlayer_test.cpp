// The window system's side of the input model, driven through the X server:
// a held switch that the window system splits into a release and a press of
// one timestamp, a switch's own repeats, a switch held while its window
// gives the keys to another, and a dwell on a key of a window a message
// window has come over.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <memory>
#include <vector>

#include "app/frminizio.h"
#include "app/qtprogram.h"
#include "exercise2/frmoperativo2.h"
#include "platform/keywidget.h"
#include "platform/qtinput.h"
#include "windows/windowdriver.h"

namespace melvora {
namespace {

bool waitFocus(QWidget* key, int ms = 5000) {
    return QTest::qWaitFor([&] { return QApplication::focusWidget() == key; }, ms);
}

// The X server's number for a key, as the keyboard map has it ("F7": 73).
int keycodeOf(const QString& keysym) {
    QProcess p;
    p.start(QStringLiteral("xmodmap"), {QStringLiteral("-pke")});
    if (!p.waitForFinished(10000)) return 0;
    const QRegularExpression line(QStringLiteral("^keycode\\s+(\\d+)\\s*=\\s*") +
                                      QRegularExpression::escape(keysym) + QStringLiteral("(\\s|$)"),
                                  QRegularExpression::MultilineOption);
    const auto m = line.match(QString::fromLocal8Bit(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Every key event of one key that reaches the application, ahead of every
// filter installed before it (the windows' input layers): what the window
// system sent, and when.
class KeyLog final : public QObject {
public:
    explicit KeyLog(int key) : key_(key) { QApplication::instance()->installEventFilter(this); }
    ~KeyLog() override { QApplication::instance()->removeEventFilter(this); }
    struct Seen {
        bool press;
        bool repeat;
        unsigned long timestamp;
    };
    std::vector<Seen> seen;
    int count(bool press, bool repeat) const {
        int n = 0;
        for (const Seen& s : seen) n += s.press == press && s.repeat == repeat;
        return n;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool press = event->type() == QEvent::KeyPress;
        // Once, at the widget it is sent to first: the one with the focus.
        if ((press || event->type() == QEvent::KeyRelease) && watched->isWidgetType() &&
            watched == QApplication::focusWidget()) {
            auto* k = static_cast<QKeyEvent*>(event);
            if (k->key() == key_) seen.push_back({press, k->isAutoRepeat(), k->timestamp()});
        }
        return false;
    }

private:
    int key_;
};

// A key event as the X server hands it on to the window, at a time of our
// choosing: what a loaded window system does to a held key, a release and
// a press of one timestamp, the press arriving after the release was read.
bool sendKey(QWidget* window, int keycode, bool press, unsigned long time) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || keycode == 0) return false;
    xcb_connection_t* c = x11->connection();
    xcb_key_press_event_t e{};
    e.response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    e.detail = static_cast<xcb_keycode_t>(keycode);
    e.time = static_cast<xcb_timestamp_t>(time);
    e.root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    e.event = static_cast<xcb_window_t>(window->winId());
    e.child = XCB_NONE;
    e.same_screen = 1;
    xcb_send_event(c, 0, e.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    return xcb_flush(c) > 0;
}

class InputLayer : public ::testing::Test {
protected:
    std::unique_ptr<QtProgram> program;

    void TearDown() override {
        program.reset();
        xdo({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
    }
    frmInizio* begin(const TeacherChoices& choices) {
        xdo({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
        program = std::make_unique<QtProgram>(choices);
        program->start();
        frmInizio* start = program->startWindow();
        if (!QTest::qWaitForWindowActive(start) || !waitFocus(start->button(0))) return nullptr;
        return start;
    }
    static const InputModel& modelOf(QWidget* window) { return window->findChild<QtInput*>()->model(); }
};

// A held switch that comes as a release and a press with one timestamp and
// no repeat flag was never let go: it moved the focus once, and moves it no
// more when the window system splits it.
TEST_F(InputLayer, AHeldSwitchSplitByTheWindowSystemActsOnce) {
    TeacherChoices choices;
    choices.switches = {"F7", "F8"};  // F7 moves the focus, as SPACE does
    frmInizio* start = begin(choices);
    ASSERT_NE(start, nullptr);
    const int f7 = keycodeOf(QStringLiteral("F7"));
    ASSERT_NE(f7, 0) << "no keycode for F7 in the keyboard map";
    KeyLog log(Qt::Key_F7);
    ASSERT_TRUE(xdo({QStringLiteral("keydown"), QStringLiteral("F7")}));
    ASSERT_TRUE(waitFocus(start->button(1))) << "the switch's press did not move the focus";
    ASSERT_FALSE(log.seen.empty());
    // One millisecond after the real press: past on the server's clock, as a split's would be.
    const unsigned long split = log.seen.front().timestamp + 1;
    ASSERT_TRUE(sendKey(start, f7, false, split));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.count(false, false) == 1; }))
        << "the window never saw the split's release";
    ASSERT_TRUE(sendKey(start, f7, true, split));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.count(true, false) == 2; }))
        << "the window never saw the split's press";
    ASSERT_TRUE(modelOf(start).holding()) << "the split's press is the held switch going on";
    ASSERT_TRUE(xdo({QStringLiteral("keyup"), QStringLiteral("F7")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !modelOf(start).holding(); }));
    EXPECT_EQ(QApplication::focusWidget(), start->button(1)) << "one held press moved the focus twice";
    // And the switch still works: the next press moves on.
    ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("F7")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != start->button(1); }))
        << "the press after the split did nothing";
}

// A switch held past the keyboard's repeat delay: its repeats reach the
// application, but never the window as keys of their own. "1" as the switch
// is also the start window's digit for the first exercise.
TEST_F(InputLayer, ASwitchsRepeatsNeverReachTheWindow) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xset"), {QStringLiteral("r"), QStringLiteral("on")}), 0);
    TeacherChoices choices;
    choices.switches = {"1", "2"};
    frmInizio* start = begin(choices);
    ASSERT_NE(start, nullptr);
    KeyLog log(Qt::Key_1);
    ASSERT_TRUE(xdo({QStringLiteral("keydown"), QStringLiteral("1")}));
    ASSERT_TRUE(waitFocus(start->button(1)));
    const bool repeated = QTest::qWaitFor([&] { return log.count(true, true) >= 5; }, 10000);
    ASSERT_TRUE(xdo({QStringLiteral("keyup"), QStringLiteral("1")}));
    ASSERT_TRUE(repeated) << "the held key never repeated: is the X server's auto-repeat off?";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !modelOf(start).holding(); }));
    EXPECT_EQ(QApplication::focusWidget(), start->button(1))
        << "the switch's repeats reached the window as the digit 1";
    EXPECT_EQ(program->exerciseWindow(), nullptr);
}

// The switch pressed on the start window opens an exercise, and is let go
// there: back on the start window, its first press acts.
TEST_F(InputLayer, ASwitchLetGoInAnotherWindowWorksAtOnceBackInItsOwn) {
    TeacherChoices choices;
    choices.switches = {"F7", "F8"};  // F8 presses, as ENTER does
    frmInizio* start = begin(choices);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(xdo({QStringLiteral("keydown"), QStringLiteral("F8")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return program->exerciseWindow() != nullptr; }));
    QPointer<QtExerciseWindow> w = program->exerciseWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_TRUE(xdo({QStringLiteral("keyup"), QStringLiteral("F8")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->input()->model().holding(); }));
    w->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull() || !w->isVisible(); }));
    ASSERT_TRUE(QTest::qWaitForWindowActive(start));
    ASSERT_TRUE(QTest::qWaitFor([&] { return program->exerciseWindow() == nullptr; }));
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(focused == start->button(0) || focused == start->button(1))
        << "back on the start window the focus is on no exercise's button";
    EXPECT_FALSE(modelOf(start).holding()) << "the start window still holds the switch let go elsewhere";
    ASSERT_TRUE(xdo({QStringLiteral("key"), QStringLiteral("F8")}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return program->exerciseWindow() != nullptr; }))
        << "the first press of the switch back on the start window did nothing";
}

// The pointer rests on a key of a window that does not have the keys (the
// pupil's eye-gaze software has them), and a message window comes over it:
// the key behind the message never acts while the message is up.
TEST_F(InputLayer, ADwellNeverActsOnAKeyBehindAMessageWindow) {
    TeacherChoices choices;
    choices.dwellMs = 1000;
    ASSERT_NE(begin(choices), nullptr);
    program->openExercise(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return program->exerciseWindow() != nullptr; }));
    auto* w = qobject_cast<frmOperativo2*>(program->exerciseWindow());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    KeyWidget* plus = w->keyWidget(Exercise2::PartiPiu);
    const QRect key(plus->mapToGlobal(QPoint(0, 0)), plus->size());
    const QRect screen = w->screen()->geometry();

    // Another window has the keys, in the screen's corner farthest from the key.
    QWidget other;
    other.setWindowTitle(QStringLiteral("altro"));
    other.resize(120, 80);
    const bool right = key.center().x() < screen.center().x();
    const bool below = key.center().y() < screen.center().y();
    other.move(right ? screen.right() - 200 : screen.left() + 40,
               below ? screen.bottom() - 160 : screen.top() + 40);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(other.frameGeometry().intersects(key));

    const Exercise2& e = w->exercise();
    ASSERT_TRUE(pointTo(plus));
    ASSERT_TRUE(QTest::qWaitFor([&] { return plus->dwellFill() > 0; }))
        << "the dwell does not count on the key";
    bool actedBehind = true, actedByMove = true, away = false;
    auto box = whenModal([&](QWidget* m) {
        // Kept off the key: a window over the pointer takes it from the key anyway.
        m->move(right ? screen.right() - m->frameGeometry().width() - 20 : screen.left() + 20,
                below ? screen.bottom() - m->frameGeometry().height() - 20 : screen.top() + 20);
        away = QTest::qWaitFor([&] { return !m->frameGeometry().intersects(key); });
        actedBehind = QTest::qWaitFor([&] { return e.contaParti() != 0; }, 2 * choices.dwellMs);
        // The pointer's moves over the window behind, should they reach it.
        const QPoint at = plus->rect().center();
        QMouseEvent move(QEvent::MouseMove, at, plus->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(plus, &move);
        actedByMove = QTest::qWaitFor([&] { return e.contaParti() != 0 || plus->dwellFill() > 0; },
                                      2 * choices.dwellMs);
        m->close();
    });
    w->information("Attenzione", "Hai gi\u00e0 fatto 3 tentativi.");
    EXPECT_TRUE(box->seen);
    EXPECT_TRUE(away) << "the message could not be moved off the key";
    EXPECT_FALSE(actedBehind) << "the key behind the message acted by the dwell";
    EXPECT_FALSE(actedByMove) << "the key behind the message filled or acted by the dwell after a move";
    xdo({QStringLiteral("mousemove"), QStringLiteral("0"), QStringLiteral("0")});
}

}  // namespace
}  // namespace melvora
