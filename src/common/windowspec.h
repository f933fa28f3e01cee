#pragma once
#include <string_view>

#include "common/palette.h"

namespace melvora {

// A top-level window's own properties; its client area in twips.
struct WindowSpec {
    std::string_view name{};
    std::string_view caption{};
    int clientWidth = 0;
    int clientHeight = 0;
    Colour backColour = colours::systemButtonFace;
    bool sizableBorder = false;  // the look of the border; the window is never resized
};

}  // namespace melvora
