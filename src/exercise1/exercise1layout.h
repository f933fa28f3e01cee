#pragma once
#include <array>

#include "common/controlspec.h"

namespace melvora::exercise1layout {

// The layout tables are laid out to read like the tables they come from.
// clang-format off

constexpr ControlSpec key(std::string_view name, Rect rect, std::string_view text, double points) {
    return {.name = name, .kind = ControlKind::OptionKey, .container = "Frame4", .rect = rect, .text = text,
            .font = {"Arial", points, true}, .textColour = colours::ink, .backColour = colours::keyFace};
}

// The fraction keypad: ten digits, then the keys that edit and check.
inline constexpr std::array keypad{
    ControlSpec{.name = "Frame4", .kind = ControlKind::Frame, .rect = {7185, 4305, 4605, 4215},
                .backColour = colours::cream, .border = true},
    key("Option2(0)", {45, 120, 1110, 765}, "0", 26.25),
    key("Option2(1)", {1170, 120, 1110, 765}, "1", 26.25),
    key("Option2(2)", {2295, 120, 1110, 765}, "2", 26.25),
    key("Option2(3)", {3435, 120, 1110, 765}, "3", 26.25),
    key("Option2(4)", {45, 915, 1110, 765}, "4", 26.25),
    key("Option2(5)", {1170, 915, 1110, 765}, "5", 26.25),
    key("Option2(6)", {2295, 915, 1110, 765}, "6", 26.25),
    key("Option2(7)", {3435, 915, 1110, 765}, "7", 26.25),
    key("Option2(8)", {45, 1710, 1110, 765}, "8", 26.25),
    key("Option2(9)", {1170, 1710, 1110, 765}, "9", 26.25),
    key("Option2(10)", {2295, 1710, 2235, 765}, "Linea", 21.75),
    key("Option2(11)", {45, 2505, 2235, 855}, "Cancella", 26.25),
    key("Option2(12)", {2295, 2505, 2250, 855}, "Verifica", 26.25),
    key("Option2(13)", {45, 3375, 3000, 765}, "Nuova frazione", 18),
    key("Option2(14)", {3030, 3375, 1500, 765}, "Esco", 18),
};

// The row each key stands in, by key, as the pupil sees them: the scan by
// rows visits "0 1 2 3", "4 5 6 7", "8 9 Linea", "Cancella Verifica" and
// "Nuova frazione Esco".
inline constexpr std::array<int, 15> scanRows{0, 0, 0, 0,  1, 1, 1, 1,  2, 2, 2,  3, 3,  4, 4};

// clang-format on

}  // namespace melvora::exercise1layout
