/*
 * Paints one square of flat colour with a one-pixel edge and, when marked and not white, a pattern
 * that tells it apart without colour. The setters repaint only on a real change, and the widget
 * lets mouse events through to what lies beneath.
 */
#include "platform/tilewidget.h"

#include <QPainter>
#include <algorithm>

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

void TileWidget::setMarked(bool marked) {
    if (marked == marked_) return;
    marked_ = marked;
    update();
}

namespace {

// The mark of a coloured tile, inside its border: light stripes at 45
// degrees, then a dark band all round, as thick as the tile allows.
void drawMark(QPainter& p, const QRect& r) {
    // A tile of 70 by 56 pixels gets a band of 56 / 14 = 4, stripes 2 wide and a step of 16.
    const int band = std::max(2, std::min(r.width(), r.height()) / 14);
    QPen stripe(Qt::white);
    stripe.setWidth(std::max(1, band / 2));
    p.setPen(stripe);
    const int step = band * 4;
    // Starting a full height left of the tile lets the slanted stripes cover its top left corner
    // too.
    for (int x = -r.height(); x < r.width(); x += step) p.drawLine(x, r.height(), x + r.height(), 0);
    const QRect inside = r.adjusted(1, 1, -1, -1);
    const QColor dark = Qt::black;
    p.fillRect(QRect(inside.left(), inside.top(), inside.width(), band), dark);
    p.fillRect(QRect(inside.left(), inside.bottom() - band + 1, inside.width(), band), dark);
    p.fillRect(QRect(inside.left(), inside.top(), band, inside.height()), dark);
    p.fillRect(QRect(inside.right() - band + 1, inside.top(), band, inside.height()), dark);
}

}  // namespace

void TileWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), colour_);
    if (marked_ && colour_ != QColor(Qt::white)) drawMark(p, rect());
    p.setPen(qcolour(colours::tileEdge));
    // The outline of drawRect() falls one pixel beyond the given size, so the rectangle is shrunk
    // to stay inside.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace melvora
