#include "platform/keyrouter.h"

#include <QKeyEvent>

#include "platform/binding.h"
#include "platform/keysontheirway.h"

namespace melvora {

namespace {
// How long a release is held back to see whether a press of the same key and
// timestamp follows it (the second half of an auto-repeat pair).
constexpr int releaseHoldMs = 30;
}  // namespace

KeyRouter::KeyRouter(QObject* parent) : QObject(parent) {
    KeysOnTheirWay::instance();
    releaseTimer_.setSingleShot(true);
    releaseTimer_.setInterval(releaseHoldMs);
    connect(&releaseTimer_, &QTimer::timeout, this, &KeyRouter::flush);
}

void KeyRouter::flush() {
    releaseTimer_.stop();
    if (!pending_) return;
    // Cleared before the callback, so that a flush() made from inside onKeyUp does not deliver the
    // release twice.
    pending_ = false;
    if (onKeyUp) onKeyUp(pendingCode_);
}

void KeyRouter::forgetKeysDown() {
    flush();
    down_.clear();
    heldFromBefore_.clear();
}

bool KeyRouter::handle(QEvent* event) {
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Done before passOn and the unknown-key test, so that a press this router does not act on
    // leaves the queue too.
    if (event->type() == QEvent::KeyPress) KeysOnTheirWay::instance().arrived(key->nativeScanCode());
    if (passOn && passOn(*key)) return false;
    if (key->key() == 0 || key->key() == Qt::Key_unknown) return true;

    if (ignoreHeldFromBefore_) {
        const bool press = event->type() == QEvent::KeyPress;
        if (press && !key->isAutoRepeat()) {
            down_.insert(key->key());
            heldFromBefore_.remove(key->key());
        } else if (press && !down_.contains(key->key())) {
            heldFromBefore_.insert(key->key());
        }
        if (heldFromBefore_.contains(key->key())) {
            if (!press && !key->isAutoRepeat()) heldFromBefore_.remove(key->key());
            return true;
        }
        if (!press && !key->isAutoRepeat()) down_.remove(key->key());
    }

    if (event->type() == QEvent::KeyRelease) {
        if (key->isAutoRepeat()) return true;
        // A release still pending goes out first, as there is room for just one.
        flush();
        pending_ = true;
        pendingKey_ = key->key();
        pendingCode_ = keyCodeOf(*key);
        pendingTimestamp_ = key->timestamp();
        releaseTimer_.start();
        return true;
    }

    if (pending_) {
        // Release and press both stamped 5000 give only another key-down; a press stamped 5010
        // gives the key-up first, then the key-down.
        if (pendingKey_ == key->key() && pendingTimestamp_ != 0 && pendingTimestamp_ == key->timestamp()) {
            pending_ = false;  // an auto-repeat pair that came without its flag (events made
                               // by a program carry no timestamp, and are never taken for one)
            releaseTimer_.stop();
        } else {
            flush();
        }
    }
    if (onKeyDown) onKeyDown(keyCodeOf(*key), characterOf(*key));
    return true;
}

}  // namespace melvora
