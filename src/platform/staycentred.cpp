#include "platform/staycentred.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "platform/screenfit.h"

namespace melvora {

namespace {
// How often, and for how long at most, a window just shown looks for the
// frame its window manager puts around it.
constexpr int kSettleStepMs = 50;
constexpr int kSettleSteps = 200;
}  // namespace

StayCentred::StayCentred(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
    settle_.setInterval(kSettleStepMs);
    connect(&settle_, &QTimer::timeout, this, [this] {
        centre();
        // Done once the frame is known and sits where it was put, or when no
        // frame ever comes (no window manager).
        const bool framed = window_->frameGeometry() != window_->geometry();
        if ((framed && window_->frameGeometry() == lastFrame_) || ++settleSteps_ >= kSettleSteps ||
            !window_->isVisible())
            settle_.stop();
        lastFrame_ = window_->frameGeometry();
    });
}

void StayCentred::centre() {
    const QScreen* s = window_->screen();
    if (!s || centring_) return;
    window_->adjustSize();
    const QRect avail = s->availableGeometry();
    const QRect frame = window_->frameGeometry();
    const QPoint decoration = window_->pos() - frame.topLeft();  // where a window manager adds one
    noteDecoration(window_);
    // Centred; but a frame larger than the screen keeps its title bar and
    // close box on it.
    QPoint topLeft = avail.center() - QPoint(frame.width() / 2, frame.height() / 2);
    topLeft.setX(std::max(topLeft.x(), avail.left()));
    topLeft.setY(std::max(topLeft.y(), avail.top()));
    centring_ = true;
    window_->move(topLeft + decoration);
    centring_ = false;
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
            lastFrame_ = QRect();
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

}  // namespace melvora
