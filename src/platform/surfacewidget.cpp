#include "platform/surfacewidget.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "platform/binding.h"

namespace melvora {

SurfaceWidget::SurfaceWidget(QWidget* parent, QColor back, bool border, QString caption, QFont font)
    : QWidget(parent), back_(back), border_(border), caption_(std::move(caption)) {
    setFont(font);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);
    // It fills all of itself: what lies beneath is never painted first.
    setAttribute(Qt::WA_OpaquePaintEvent, back_.alpha() == 255);
}

int SurfaceWidget::addLine(Line line) {
    lines_.push_back(line);
    update();
    return static_cast<int>(lines_.size()) - 1;
}

void SurfaceWidget::setLineVisible(int index, bool visible) {
    auto& l = lines_[static_cast<std::size_t>(index)];
    if (l.visible == visible) return;
    l.visible = visible;
    update();
}

void SurfaceWidget::setLineColour(int index, QColor colour) {
    auto& l = lines_[static_cast<std::size_t>(index)];
    if (l.colour == colour) return;
    l.colour = colour;
    update();
}

void SurfaceWidget::setLookEnabled(bool enabled) {
    if (lookEnabled_ == enabled) return;
    lookEnabled_ = enabled;
    update();
}

void SurfaceWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), back_);
    if (border_) {
        // An etched frame, its caption breaking the top edge.
        const QFontMetrics fm(font());
        const int top = caption_.isEmpty() ? 0 : fm.height() / 2;
        const QRect box(0, top, width() - 2, height() - top - 2);
        p.setPen(qcolour(colours::etchGrey));
        p.drawRect(box);
        p.setPen(Qt::white);
        p.drawRect(box.translated(1, 1));
        if (!caption_.isEmpty()) {
            const QRect textRect(8, 0, fm.horizontalAdvance(caption_) + 4, fm.height());
            p.fillRect(textRect, back_);
            p.setPen(lookEnabled_ ? palette().color(QPalette::ButtonText) : qcolour(colours::etchGrey));
            p.drawText(textRect, Qt::AlignCenter, caption_);
        }
    }
    for (const auto& l : lines_) {
        if (!l.visible) continue;
        QPen pen(l.colour, l.width, Qt::SolidLine, l.squareEnds ? Qt::SquareCap : Qt::FlatCap);
        p.setPen(pen);
        p.drawLine(l.from, l.to);
    }
    closeCorners(p);
}

// Where two square-ended lines meet, their ends may miss each other by a
// pixel (a slanted edge, ends a few twips apart): the corner is filled out
// to the square that holds both ends, so the outline is closed there.
void SurfaceWidget::closeCorners(QPainter& p) const {
    const auto endBox = [](QPoint end, int width) {
        const double half = width / 2.0;
        return QRectF(end.x() - half, end.y() - half, width, width);
    };
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& a = lines_[i];
        if (!a.visible || !a.squareEnds) continue;
        for (std::size_t j = i + 1; j < lines_.size(); ++j) {
            const Line& b = lines_[j];
            if (!b.visible || !b.squareEnds || b.colour != a.colour) continue;
            for (QPoint ea : {a.from, a.to}) {
                for (QPoint eb : {b.from, b.to}) {
                    const QPoint gap = ea - eb;
                    if (std::max(std::abs(gap.x()), std::abs(gap.y())) > std::max(a.width, b.width)) continue;
                    p.fillRect(endBox(ea, a.width).united(endBox(eb, b.width)), a.colour);
                }
            }
        }
    }
}

}  // namespace melvora
