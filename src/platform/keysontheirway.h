#pragma once
#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <deque>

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

}  // namespace melvora
