#pragma once
#include <QRect>

class QPainter;

namespace melvora {

// The mark of the control that has the focus, besides its focus colour: a
// solid dark ring inside its edge, thick enough to be seen by a pupil with
// low vision on every key colour of the program.
// Its size, in pixels, for a control drawn at `zoom` times the layout's size:
// never thinner than 2 pixels.
struct FocusRing {
    int inset = 2;  // left between the edge and the ring, for the key's bevel
    int width = 3;
    static FocusRing at(double zoom);
    int clearance() const { return inset + width; }  // where a caption may begin
};

void drawFocusRing(QPainter& painter, const QRect& control, FocusRing ring = {});

}  // namespace melvora
