#pragma once

namespace melvora::keys {

// Key codes of the key-down and key-up events; characters of the key-press
// event are the characters typed (32 for SPACE, 13 for ENTER, '1' for 1).
inline constexpr int none = 0;  // no key, no character
inline constexpr int backspace = 8;
inline constexpr int tab = 9;
inline constexpr int enter = 13;
inline constexpr int space = 32;
// Codes exercise 2's keyboard table accepts with no effect, as their
// characters read; no key of the binding sends them today.
inline constexpr int plus = 43;
inline constexpr int minus = 45;
inline constexpr int colon = 58;
inline constexpr int digit0 = 48;   // main keyboard 0..9: 48..57
inline constexpr int letterA = 65;  // letters A..Z: 65..90, whatever the case
inline constexpr int keypad0 = 96;  // numeric keypad 0..9: 96..105
inline constexpr int f2 = 113;
inline constexpr int other = 1000;  // any key the program has no code for
// The two switches of a pupil who scans by hand, as the input model hands
// them on: no key of the keyboard sends them. The first moves the highlight
// over every key the pupil may need, the exit key and the start window's
// menu included; the second presses the key highlighted.
inline constexpr int scanMove = 1001;
inline constexpr int scanPress = 1002;

constexpr int digit(int d) {
    return digit0 + d;
}
constexpr int keypad(int d) {
    return keypad0 + d;
}
constexpr int letter(char capital) {
    return letterA + (capital - 'A');
}

}  // namespace melvora::keys
