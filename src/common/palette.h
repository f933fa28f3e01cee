#pragma once
#include "common/colour.h"

// Every colour the program names, each written once. The tables and the
// logic use them by name.
namespace melvora::colours {

// plain colours
inline constexpr Colour white = Colour::fromRgb(0xFFFFFF);
inline constexpr Colour black = Colour::fromRgb(0x000000);
inline constexpr Colour red = Colour::fromRgb(0xFF0000);
inline constexpr Colour green = Colour::fromRgb(0x00FF00);
inline constexpr Colour yellow = Colour::fromRgb(0xFFFF00);
inline constexpr Colour cyan = Colour::fromRgb(0x00FFFF);
inline constexpr Colour magenta = Colour::fromRgb(0xFF00FF);
inline constexpr Colour blue = Colour::fromRgb(0x0000FF);
inline constexpr Colour ink = Colour::fromRgb(0x0000C0);  // the blue ink of titles, captions, the fraction
inline constexpr Colour darkRed = Colour::fromRgb(0xC00000);
inline constexpr Colour rust = Colour::fromRgb(0xC04000);  // exercise 1's fraction after the first exercise
inline constexpr Colour outlineGrey = Colour::fromRgb(0x404040);  // the square's outline
inline constexpr Colour lightCyan = Colour::fromRgb(0xC0FFFF);    // window and panel backgrounds
inline constexpr Colour paleCyan = Colour::fromRgb(0x80FFFF);
inline constexpr Colour paleYellow = Colour::fromRgb(0xFFFF80);
inline constexpr Colour cream = Colour::fromRgb(0xFFFFC0);
inline constexpr Colour peach = Colour::fromRgb(0xFFE0C0);
inline constexpr Colour apricot = Colour::fromRgb(0xFFC080);
inline constexpr Colour pink = Colour::fromRgb(0xFFC0FF);
inline constexpr Colour orchid = Colour::fromRgb(0xFF80FF);
inline constexpr Colour paleGreen = Colour::fromRgb(0xC0FFC0);
inline constexpr Colour etchGrey = Colour::fromRgb(0x808080);  // a frame's etched edge, a disabled caption
inline constexpr Colour tileEdge = Colour::fromRgb(0x202020);  // the thin border of each tile
// the coloured parts under high contrast: each at least 5:1 against white
// for every eye, the colour-deficient ones included
inline constexpr Colour strongGreen = Colour::fromRgb(0x007A00);
inline constexpr Colour strongYellow =
    Colour::fromRgb(0x806600);  // a dark gold: no light yellow stands out on white
inline constexpr Colour strongCyan = Colour::fromRgb(0x00707A);
inline constexpr Colour strongMagenta = Colour::fromRgb(0xA000A0);
inline constexpr Colour strongRust =
    Colour::fromRgb(0xA03500);  // exercise 1's brown fraction, 4.5:1 for every eye

// colours by what they show
inline constexpr Colour keyFace = peach;       // a key without the focus
inline constexpr Colour keyFocused = apricot;  // the key that has the focus
// the dark ring inside the key that has the focus, and inside every key of a
// lit row: the face's change of colour alone is too faint to be seen at a glance
inline constexpr Colour focusRing = black;
inline constexpr Colour titleBand = peach;       // an exercise window's two title lines
inline constexpr Colour background = paleGreen;  // the background window behind every other

// the window system's current colours of a role
inline constexpr Colour systemWindow = Colour::system(Colour::Role::Window);
inline constexpr Colour systemWindowText = Colour::system(Colour::Role::WindowText);
inline constexpr Colour systemButtonFace = Colour::system(Colour::Role::ButtonFace);
inline constexpr Colour systemButtonText = Colour::system(Colour::Role::ButtonText);

}  // namespace melvora::colours
