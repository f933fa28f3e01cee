#pragma once
#include <QObject>
#include <QSet>
#include <QTimer>
#include <functional>

class QEvent;
class QKeyEvent;

namespace melvora {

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
