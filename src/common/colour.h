#pragma once
#include <cstdint>

namespace melvora {

// A colour as the program names it: a plain 24-bit RGB value, or one of the
// window system's current colours of a role (button face, window text, ...).
struct Colour {
    enum class Role : std::uint8_t { None, Window, WindowText, ButtonFace, ButtonText };

    std::uint32_t rgb = 0;  // 0xRRGGBB, used when role is None
    Role role = Role::None;

    static constexpr Colour fromRgb(std::uint32_t value) { return Colour{value, Role::None}; }
    static constexpr Colour system(Role r) { return Colour{0, r}; }

    constexpr bool isSystem() const { return role != Role::None; }
    constexpr bool operator==(const Colour&) const = default;
};

}  // namespace melvora
