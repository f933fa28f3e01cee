/*
 * Notes each X11 key press as the native event comes in and strikes it off when KeyRouter reports
 * its arrival, so any() tells whether presses are still on their way.
 */
#include "platform/keysontheirway.h"

#include <xcb/xcb.h>

#include <QCoreApplication>

namespace melvora {

KeysOnTheirWay& KeysOnTheirWay::instance() {
    // One for the program: the window system's events are the program's, not a window's.
    static KeysOnTheirWay* keys = new KeysOnTheirWay;
    return *keys;
}

KeysOnTheirWay::KeysOnTheirWay() {
    clock_.start();
    // Installed only if the application object exists when instance() is first called; later calls
    // do not try again.
    if (QCoreApplication::instance()) QCoreApplication::instance()->installNativeEventFilter(this);
}

bool KeysOnTheirWay::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The mask drops the top bit, which marks events sent by another client.
    if ((event->response_type & 0x7f) == XCB_KEY_PRESS)
        seen(static_cast<const xcb_key_press_event_t*>(message)->detail);
    return false;
}

void KeysOnTheirWay::seen(quint32 scanCode) {
    constexpr std::size_t most = 32;
    if (presses_.size() >= most) presses_.pop_front();
    presses_.push_back({scanCode, clock_.elapsed()});
}

void KeysOnTheirWay::arrived(quint32 scanCode) {
    for (auto p = presses_.begin(); p != presses_.end(); ++p) {
        if (p->scanCode == scanCode) {
            // One arrival strikes off one press, the oldest with that code.
            presses_.erase(p);
            return;
        }
    }
}

bool KeysOnTheirWay::any() {
    // Presses are stored in time order, so expiry need only look at the front.
    const qint64 now = clock_.elapsed();
    while (!presses_.empty() && now - presses_.front().seenMs > patienceMs_) presses_.pop_front();
    return !presses_.empty();
}

}  // namespace melvora
