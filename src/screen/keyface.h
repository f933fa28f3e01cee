#pragma once
#include "common/palette.h"

namespace melvora {

// What one graphical option key shows: its own enabled flag, whether it can
// take the focus now (enabled, in an enabled frame, in a shown panel), its
// value (it looks pressed while the value is true) and its back colour, which
// follows the focus but is also set by a mouse release.
struct KeyFace {
    bool enabled = true;
    bool usable = false;
    bool value = false;
    Colour back = colours::keyFace;
    constexpr bool operator==(const KeyFace&) const = default;
};

// The control that has the focus in an exercise window: a keypad key
// (Option2), a help key (Option3), or none while the window has just lost it.
struct FocusTarget {
    enum class Kind { None, Key, Help };
    Kind kind = Kind::None;
    int index = 0;

    static constexpr FocusTarget key(int i) { return {Kind::Key, i}; }
    static constexpr FocusTarget help(int i) { return {Kind::Help, i}; }
    constexpr bool operator==(const FocusTarget&) const = default;
};

}  // namespace melvora
