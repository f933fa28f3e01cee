#pragma once
#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <string_view>

#include "common/controlspec.h"
#include "common/geometry.h"
#include "common/palette.h"

class QKeyEvent;

namespace melvora {

// Twips to logical pixels; Qt's device-pixel ratio scales the rest.
// Edges are rounded one by one, so that rectangles that meet in twips meet in pixels too.
constexpr int px(int twips) {
    return twips >= 0 ? (twips + twipsPerPixel / 2) / twipsPerPixel
                      : -((-twips + twipsPerPixel / 2) / twipsPerPixel);
}
inline QRect qrect(const Rect& r) {
    return QRect(QPoint(px(r.left), px(r.top)), QPoint(px(r.right()) - 1, px(r.bottom()) - 1));
}
inline QPoint qpoint(const Point& p) {
    return {px(p.x), px(p.y)};
}

// A pixel size from points, so that the layout does not depend on the screen's DPI.
QFont qfont(const Font& font);
// Lets the fonts made from now on take the letters they lack from the
// system's other fonts (for the pupils' Arabic and Chinese); off, as at
// start, each text is drawn by its own font alone.
void letFontsFallBack(bool on);

// A window's layout drawn smaller, every length by the same factor, where the
// screen cannot hold it at its own size. At 1 it is the layout itself.
struct Zoom {
    double factor = 1.0;

    int px(int twips) const;
    QRect rect(const Rect& r) const;
    QPoint point(const Point& p) const;
    QFont font(const Font& f) const;
    int width(int pixels) const;  // a line's thickness: never thinner than one pixel
    bool operator==(const Zoom&) const = default;
};
QColor qcolour(const Colour& colour);
// The logic keeps line breaks as a carriage return; on screen it is a new line.
QString qtext(std::string_view text);
QString qtext(const std::string& text);

// The program's key code of a key event (digits 48-57, keypad digits 96-105,
// letters 65-90, ENTER 13, SPACE 32, Backspace 8, Tab 9, F2 113, else other),
// and the character it types (0 for none).
int keyCodeOf(const QKeyEvent& event);
int characterOf(const QKeyEvent& event);

}  // namespace melvora
