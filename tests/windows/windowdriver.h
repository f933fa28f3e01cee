// What the window tests share to work a real window: a key as the keyboard
// sends it, and a look-out for the modal windows that run loops of their own.
#pragma once
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>

#include "app/qtprogram.h"
#include "platform/keyrouter.h"
#include "platform/keywidget.h"
#include "platform/topwindow.h"
#include "screen/qtexercisewindow.h"

namespace melvora {

// The teacher's options this run of the window tests was given on its
// command line (after the test options: --scala 1.5), taken as the program
// takes them before the application object exists.
TeacherChoices& testRunChoices();
// The desktop theme's colours, before the program took its own.
QPalette& desktopColours();

// Whether a window manager frames this run's windows: the test runner can
// start the tests with none (MELVORA_WINDOW_MANAGER=none), and then no frame
// is ever coming.
inline bool framedByAWindowManager() {
    return qgetenv("MELVORA_WINDOW_MANAGER") != "none";
}

// Sends a key as the keyboard would, to the widget that has the focus, and
// lets the window's router deliver the release it holds back.
inline void tap(TopWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != window) target = window;
    QTest::keyClick(target, key, modifiers);
    window->keys().flush();
}

// Starts the program and opens exercise `number` from the start window; the
// window is active and its first key `firstKey` has the focus.
template <class Window>
Window* openExercise(QtProgram& program, int number, int firstKey) {
    program.start();
    if (!QTest::qWaitForWindowActive(program.startWindow())) return nullptr;
    program.openExercise(number);
    auto* w = qobject_cast<Window*>(program.exerciseWindow());
    if (!w || !QTest::qWaitForWindowActive(w)) return nullptr;
    if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == w->keyWidget(firstKey); }, 2000))
        return nullptr;
    return w;
}

// A modal window runs a loop of its own: this looks for it from inside that
// loop and runs `act` on it once. Should `act` leave it open, it is closed
// after a while and `forced` tells the test so, which then fails instead of
// hanging. The look-out ends by itself when no modal window comes.
// `act` runs once the window is on the screen and has the keys, as a pupil
// meets it: a modal window is made visible a moment before its layout and
// its window manager's frame are done, and a box closed in that moment
// (faster than any hand) can leave the window behind it without the focus.
struct ModalHandler {
    bool seen = false;
    bool forced = false;
    QPointer<QTimer> poll;
    void stop() {
        if (poll) {
            poll->stop();
            poll->deleteLater();
        }
    }
};

inline std::shared_ptr<ModalHandler> whenModal(std::function<void(QWidget*)> act, int giveUpMs = 6000) {
    auto handler = std::make_shared<ModalHandler>();
    auto* poll = new QTimer;
    handler->poll = poll;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        const QWindow* handle = modal ? modal->windowHandle() : nullptr;
        if (!modal || !modal->isVisible() || !handle || !handle->isExposed() || !modal->isActiveWindow()) {
            if (clock->elapsed() > giveUpMs) handler->stop();
            return;
        }
        handler->stop();
        handler->seen = true;
        QPointer<QWidget> guard(modal);
        act(modal);
        QTimer::singleShot(3000, [guard, handler] {
            if (guard && guard->isVisible()) {
                handler->forced = true;
                guard->close();
            }
        });
    });
    poll->start(20);
    return handler;
}

// One xdotool command, as a pupil's device would send it to the X server.
inline bool xdo(const QStringList& arguments) {
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// One key pressed and let go through the X server.
inline bool xdoKey(const char* name) {
    return xdo({QStringLiteral("key"), QString::fromLatin1(name)});
}

// The pointer out of the way, in the screen's corner, seen there by this
// process. Moved over no window of the process, the pointer would leave
// the toolkit believing it still where it was last seen, and a later move
// back to that very pixel (the same key of the next program's window)
// would bring no move at all: dwell would never see the pointer rest. A
// program's own background window sees every move; between programs, a
// small window of the test's sees this one, and goes.
inline bool parkPointer() {
    struct Corner : QWidget {
        bool seen = false;
        Corner() : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::Tool) {
            setAttribute(Qt::WA_ShowWithoutActivating);
            setMouseTracking(true);
            setGeometry(0, 0, 16, 16);
        }
        void mouseMoveEvent(QMouseEvent*) override { seen = true; }
    } corner;
    corner.show();
    if (!QTest::qWaitForWindowExposed(&corner)) return false;
    // Each time the other of two pixels: never where the last parking left it.
    static bool other = false;
    other = !other;
    const QPoint at = corner.mapToGlobal(other ? QPoint(4, 4) : QPoint(8, 8));
    const bool moved =
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(at.x()),
                                                      QString::number(at.y())}) == 0;
    return moved && QTest::qWaitFor([&] { return corner.seen; }, 3000);
}

// The pointer onto the middle of a widget, in the screen's own pixels.
inline bool pointTo(QWidget* w) {
    const QPoint centre = w->mapToGlobal(w->rect().center());
    const qreal ratio = w->devicePixelRatioF();
    return xdo({QStringLiteral("mousemove"), QString::number(qRound(centre.x() * ratio)),
                QString::number(qRound(centre.y() * ratio))});
}

}  // namespace melvora
