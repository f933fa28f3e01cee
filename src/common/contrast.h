#pragma once
#include <array>
#include <utility>

#include "common/palette.h"

namespace melvora::contrast {

// The square's colours and the fraction's red and brown as painted under high
// contrast: each usual colour beside its strong counterpart. The usual
// colours are the ones the logic names; only the painting changes.
inline constexpr std::array<std::pair<Colour, Colour>, 6> strongColours{{
    {colours::green, colours::strongGreen},
    {colours::yellow, colours::strongYellow},
    {colours::red, colours::darkRed},
    {colours::cyan, colours::strongCyan},
    {colours::magenta, colours::strongMagenta},
    {colours::rust, colours::strongRust},
}};

// What a colour of the square or of the fraction display is painted in:
// itself, or under high contrast its strong counterpart. White, the
// uncoloured part, stays white.
constexpr Colour shown(Colour c, bool highContrast) {
    if (!highContrast) return c;
    for (const auto& [usual, strong] : strongColours)
        if (c == usual) return strong;
    return c;
}

}  // namespace melvora::contrast
