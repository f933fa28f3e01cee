/*
 * Paints one rounded rectangle over the whole widget, which takes neither keyboard focus nor mouse
 * events.
 */
#include "platform/shapewidget.h"

#include <QPainter>
#include <algorithm>

namespace melvora {

ShapeWidget::ShapeWidget(QWidget* parent, QColor fill, QColor border, int borderWidth)
    : QWidget(parent), fill_(fill), border_(border), borderWidth_(borderWidth) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen straddles its path, so half its width is kept inside: a border of 4 insets by 2.
    const qreal inset = borderWidth_ / 2.0;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const qreal radius = std::min(r.width(), r.height()) / 8.0;
    p.setPen(QPen(border_, borderWidth_));
    p.setBrush(fill_);
    p.drawRoundedRect(r, radius, radius);
}

}  // namespace melvora
