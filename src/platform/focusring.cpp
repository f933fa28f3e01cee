#include "platform/focusring.h"

#include <QPainter>

namespace melvora {

void drawFocusRing(QPainter& painter, const QRect& control) {
    const QRect outer = control.adjusted(focusRingInset, focusRingInset, -focusRingInset, -focusRingInset);
    const QRect inner = outer.adjusted(focusRingWidth, focusRingWidth, -focusRingWidth, -focusRingWidth);
    const QColor ring(0x00, 0x00, 0x00);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), focusRingWidth), ring);
    painter.fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), focusRingWidth), ring);
    painter.fillRect(QRect(outer.left(), inner.top(), focusRingWidth, inner.height()), ring);
    painter.fillRect(QRect(inner.right() + 1, inner.top(), focusRingWidth, inner.height()), ring);
    painter.restore();
}

}  // namespace melvora
