#pragma once
#include <array>

#include "common/controlspec.h"

namespace melvora::exercise2layout {

// The layout tables are laid out to read like the tables they come from.
// clang-format off

constexpr ControlSpec key(std::string_view name, std::string_view container, Rect rect, std::string_view text,
                          double points, std::string_view description = {}) {
    // Each rect is relative to its container: Option2(0) has left 15 in Frame1, which has left 15
    // in Frame4 at 7245, so the key starts at 7275.
    return {.name = name, .kind = ControlKind::OptionKey, .container = container, .rect = rect, .text = text,
            .font = {"Arial", points, true}, .textColour = colours::ink, .backColour = colours::keyFace,
            .description = description};
}

// The keypad: the top row sets the coloured parts, the second row the parts.
inline constexpr std::array keypad{
    ControlSpec{.name = "Frame4", .kind = ControlKind::Frame, .rect = {7245, 4455, 4575, 4065},
                .backColour = colours::lightCyan},
    ControlSpec{.name = "Frame1", .kind = ControlKind::Frame, .container = "Frame4", .rect = {15, 0, 2775, 1680},
                .backColour = colours::lightCyan},
    key("Option2(0)", "Frame1", {15, 90, 2745, 780}, "Numeratore -->  ", 15.75),
    key("Option2(4)", "Frame4", {2805, 135, 840, 765}, "+", 26.25,
        "colora una parte in pi\u00f9; riga in alto, del numeratore"),
    key("Option2(5)", "Frame4", {3675, 120, 840, 765}, "-", 26.25,
        "colora una parte in meno; riga in alto, del numeratore"),
    key("Option2(3)", "Frame1", {15, 885, 2745, 765}, "Denominatore-->", 15.75),
    key("Option2(1)", "Frame4", {2805, 915, 840, 765}, "+", 26.25,
        "divide il quadrato in una parte in pi\u00f9; riga in basso, del denominatore"),
    key("Option2(2)", "Frame4", {3675, 915, 840, 765}, "-", 26.25,
        "divide il quadrato in una parte in meno; riga in basso, del denominatore"),
    key("Option2(6)", "Frame4", {30, 1725, 4470, 765}, "Verifica", 26.25),
    key("Option2(7)", "Frame4", {30, 2475, 4470, 765}, "Nuova frazione", 20.25),
    key("Option2(8)", "Frame4", {30, 3255, 4455, 765}, "Esci", 26.25),
};

// The row each key stands in, by key, for scanning by rows. Exercise 2 has
// few keys that act (seven), and a row entered costs the pupil one press
// more: scanned by rows of two it needed two presses and two seconds more
// for a right answer. Each key is a row of its own, so that rows change
// nothing here.
inline constexpr std::array<int, 9> scanRows{0, 1, 2, 3, 4, 5, 6, 7, 8};

// clang-format on

}  // namespace melvora::exercise2layout
