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

namespace colours {
inline constexpr Colour white = Colour::fromRgb(0xFFFFFF);
inline constexpr Colour red = Colour::fromRgb(0xFF0000);
inline constexpr Colour keyFace = Colour::fromRgb(0xFFE0C0);     // a key without the focus
inline constexpr Colour keyFocused = Colour::fromRgb(0xFFC080);  // the key that has the focus
inline constexpr Colour systemWindow = Colour::system(Colour::Role::Window);
inline constexpr Colour systemWindowText = Colour::system(Colour::Role::WindowText);
inline constexpr Colour systemButtonFace = Colour::system(Colour::Role::ButtonFace);
inline constexpr Colour systemButtonText = Colour::system(Colour::Role::ButtonText);
}  // namespace colours

}  // namespace melvora
