#include "platform/tilewidget.h"

#include <QPainter>

#include "platform/binding.h"

namespace melvora {

TileWidget::TileWidget(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TileWidget::setColour(QColor colour) {
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void TileWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), colour_);
    p.setPen(qcolour(colours::tileEdge));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

ShapeWidget::ShapeWidget(QWidget* parent, QColor fill, QColor border, int borderWidth)
    : QWidget(parent), fill_(fill), border_(border), borderWidth_(borderWidth) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal inset = borderWidth_ / 2.0;
    const QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const qreal radius = std::min(r.width(), r.height()) / 8.0;
    p.setPen(QPen(border_, borderWidth_));
    p.setBrush(fill_);
    p.drawRoundedRect(r, radius, radius);
}

}  // namespace melvora
