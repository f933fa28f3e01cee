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

}  // namespace melvora
