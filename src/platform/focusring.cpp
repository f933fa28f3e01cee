/*
 * Works out how thick the focus ring is at a given zoom and paints it as four filled strips inside
 * the control's edge.
 */
#include "platform/focusring.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "common/palette.h"
#include "platform/binding.h"

namespace melvora {

FocusRing FocusRing::at(double zoom) {
    // Below zoom 1 only the width can shrink: 0.9 gives 2.7, rounded to 3, and 0.8 gives 2.4, so
    // 2.
    if (zoom >= 1.0) return {};
    // The inset keeps clear of the bevel's two lines, so the ring lies on the key's face.
    return {2, std::max(2, static_cast<int>(std::lround(3 * zoom)))};
}

void drawFocusRing(QPainter& painter, const QRect& control, FocusRing ring) {
    const int w = ring.width;
    const QRect outer = control.adjusted(ring.inset, ring.inset, -ring.inset, -ring.inset);
    const QRect inner = outer.adjusted(w, w, -w, -w);
    const QColor ink = qcolour(colours::focusRing);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), w), ink);
    // QRect's bottom() is the last row inside it, hence the + 1; the side strips span only the
    // inner height.
    painter.fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), w), ink);
    painter.fillRect(QRect(outer.left(), inner.top(), w, inner.height()), ink);
    painter.fillRect(QRect(inner.right() + 1, inner.top(), w, inner.height()), ink);
    painter.restore();
}

}  // namespace melvora
