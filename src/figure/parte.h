#pragma once
#include "common/geometry.h"
#include "common/palette.h"

namespace melvora {

// One tile of the figure, shown by the picture box pic10(k): where it lies,
// whether it shows, and its background colour.
struct Parte {
    Rect rect;
    bool visible = false;
    Colour colour;

    constexpr bool operator==(const Parte&) const = default;
};

}  // namespace melvora
