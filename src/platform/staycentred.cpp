#include "platform/staycentred.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "platform/screenfit.h"

namespace melvora {

StayCentred::StayCentred(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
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
            // is shown: centre again once the frame is known.
            for (int ms : {0, 100, 300, 800}) QTimer::singleShot(ms, this, [this] { centre(); });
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
