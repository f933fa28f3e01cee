#include "platform/staycentred.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/screenfit.h"

namespace melvora {

namespace {
// How often, and for how long at most, a window just shown looks for the
// frame its window manager puts around it.
constexpr int kSettleStepMs = 50;
constexpr int kSettleSteps = 200;
}  // namespace

StayCentred::StayCentred(QWidget* window, Place place)
    : QObject(window), window_(window), place_(std::move(place)) {
    window->installEventFilter(this);
    settle_.setInterval(kSettleStepMs);
    connect(&settle_, &QTimer::timeout, this, [this] {
        // Done once the frame is known and the window already sat where it
        // belongs, or when no frame ever comes (no window manager).
        const bool framed = !frameMargins().isNull();
        const bool stayed = !centre();
        // The frame of a window that has settled is the window manager's
        // decoration, which the next window is fitted with; a frame read
        // while the window is still being framed or moved can be far off.
        if (framed && stayed && !place_) noteDecoration(window_);
        if ((framed && stayed) || ++settleSteps_ >= kSettleSteps || !window_->isVisible()) settle_.stop();
    });
}

QMargins StayCentred::frameMargins() const {
    // Asked of the window system each time: the widget's own copy of its
    // frame is brought up to date only when the window moves, and a window
    // manager can frame a window without moving it.
    const QWindow* handle = window_->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

bool StayCentred::centre() {
    const QScreen* s = window_->screen();
    if (!s || centring_) return false;
    if (!place_) window_->adjustSize();
    const QRect avail = s->availableGeometry();
    QMargins m = frameMargins();
    // A window kept at a place of its own goes there with the frame it will
    // get, from the first frame on: placed as if unframed, its window
    // manager's title bar would push it over what it keeps clear of until
    // the frame is known.
    if (m.isNull() && place_) m = expectedFrame(window_);
    const QSize frame = window_->size().grownBy(m);
    QPoint topLeft;
    if (place_) {
        topLeft = place_(frame, avail);
    } else {
        // Centred; but a frame larger than the screen keeps its title bar and
        // close box on it.
        topLeft = avail.center() - QPoint(frame.width() / 2, frame.height() / 2);
        topLeft.setX(std::max(topLeft.x(), avail.left()));
        topLeft.setY(std::max(topLeft.y(), avail.top()));
    }
    const QPoint client = topLeft + QPoint(m.left(), m.top());
    if (window_->geometry().topLeft() == client) return false;
    // move() places the frame, by the widget's own idea of it.
    const QPoint known = window_->geometry().topLeft() - window_->pos();
    centring_ = true;
    window_->move(client - known);
    centring_ = false;
    return true;
}

bool StayCentred::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) return false;
    switch (event->type()) {
        case QEvent::Show:
            centre();
            // A window manager puts its frame around the window only after it
            // is shown, and on a busy machine that can take a while; Qt tells
            // no event when the frame becomes known, so the window looks for it
            // until it has come and the framed window stays centred.
            settleSteps_ = 0;
            settle_.start();
            break;
        case QEvent::WindowActivate:
        case QEvent::Move:
            if (window_->isVisible()) centre();
            break;
        default:
            break;
    }
    return false;
}

void takeKeysBack(QWidget* window) {
    if (!window || !window->isVisible()) return;
    window->raise();
    window->activateWindow();
}

}  // namespace melvora
