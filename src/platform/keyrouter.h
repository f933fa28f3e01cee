#pragma once
#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <deque>
#include <functional>

class QEvent;
class QKeyEvent;

namespace melvora {

// Key presses the window system has handed to the program and that have not
// yet reached a window's router. A screen reader's bridge holds every key
// back while it asks the screen reader whether it wants it, and hands it on a
// moment later: automatic scanning waits for such a key before it moves, so
// that the press acts on the key that was in focus when it was made. A press
// that never comes (one the screen reader kept) is waited for a short while only.
class KeysOnTheirWay final : public QAbstractNativeEventFilter {
public:
    static KeysOnTheirWay& instance();  // watching from its first use

    bool any();                      // a press is on its way
    void arrived(quint32 scanCode);  // a window's router received it
    void seen(quint32 scanCode);     // the window system handed it over
    void setPatienceMs(int ms) { patienceMs_ = ms; }
    int patienceMs() const { return patienceMs_; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    KeysOnTheirWay();
    struct Press {
        quint32 scanCode;
        qint64 seenMs;
    };
    QElapsedTimer clock_;
    std::deque<Press> presses_;
    // Beside a screen reader that hears every key, a press was measured to
    // reach the window up to half a second after the window system gave it.
    int patienceMs_ = 1000;
};

// Turns a window's Qt key events into the logic's key-down (with the
// character typed) and key-up. A held key arrives from X11 as release/press
// pairs; the repeated releases are dropped, so that the logic sees repeated
// key-downs and one key-up when the key is really released. A pair is known by
// the auto-repeat flag or, when a loaded machine leaves the flag off, by a
// release whose next press of the same key carries the same timestamp.
class KeyRouter : public QObject {
    Q_OBJECT
public:
    explicit KeyRouter(QObject* parent = nullptr);

    std::function<void(int code, int character)> onKeyDown;
    std::function<void(int code)> onKeyUp;
    std::function<bool(const QKeyEvent&)> passOn;  // keys left to Qt (the menu's Alt keys)

    // A key already held down when this window got the keys (the switch that
    // opened it) is ignored until it is released, instead of repeating here.
    void setIgnoreKeysHeldFromBefore(bool ignore) { ignoreHeldFromBefore_ = ignore; }

    // A modal window took the keys and has closed: the keys pressed here
    // before it were let go over it. A key still held now is one held from
    // before, and acts only once it is let go.
    void forgetKeysDown();

    // Returns true when the event was taken.
    bool handle(QEvent* event);
    void flush();  // delivers a release still held back
    bool holdsRelease() const { return pending_; }

private:
    QTimer releaseTimer_;
    bool pending_ = false;
    int pendingKey_ = 0;
    int pendingCode_ = 0;
    unsigned long pendingTimestamp_ = 0;
    bool ignoreHeldFromBefore_ = false;
    QSet<int> down_;  // keys pressed in this window and not yet released
    QSet<int> heldFromBefore_;
};

}  // namespace melvora
