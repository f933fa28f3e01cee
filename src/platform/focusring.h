#pragma once
#include <QRect>

class QPainter;

namespace melvora {

// The mark of the control that has the focus, besides its focus colour: a
// solid dark ring inside its edge, thick enough to be seen by a pupil with
// low vision on every key colour of the program.
inline constexpr int focusRingInset = 2;  // pixels left between the edge and the ring, for the key's bevel
inline constexpr int focusRingWidth = 3;  // pixels

void drawFocusRing(QPainter& painter, const QRect& control);

}  // namespace melvora
