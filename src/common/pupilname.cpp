/*
 * Checks a name by walking it as UTF-8, one character at a time, and returns the first reason
 * against it, or an empty string. The decoder gives each character's code and its byte length: the
 * code is tested against the control and invisible ranges, the length moves the walk on.
 */
#include "common/pupilname.h"

#include <array>
#include <cstdio>

namespace melvora::names {

namespace {

// Both ends belong to the range; a single character has the same value twice.
struct Range {
    char32_t first, last;
};

// Unicode's format characters (category Cf), with what shows nothing
// either: the line and paragraph separators, the combining grapheme joiner,
// the variation selectors, the Hangul and Khmer fillers, the blank Braille
// pattern.
constexpr std::array<Range, 26> invisible{{
    {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x206F},   {0x2800, 0x2800},
    {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},
    {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
    {0xE0000, 0xE0FFF},
}};

}  // namespace

bool isInvisible(char32_t code) {
    for (const Range& r : invisible)
        if (code >= r.first && code <= r.last) return true;
    return false;
}

std::optional<Decoded> decodeOne(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte
    // such as 0xA8 fits no pattern and gives 0.
    const std::size_t n = lead < 0x80         ? 1
                          : (lead >> 5) == 6  ? 2
                          : (lead >> 4) == 14 ? 3
                          : (lead >> 3) == 30 ? 4
                                              : 0;
    if (n == 0 || n > text.size()) return std::nullopt;
    char32_t code = n == 1 ? lead : n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t i = 1; i < n; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits: 0xC3 0xA8 gives (3 << 6) | 0x28 = 0xE8.
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Indexed by length, the smallest code that needs that many bytes. 0xC0 0xAF decodes to 0x2F,
    // below 0x80, and is refused as overlong.
    static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    return Decoded{code, n};
}

std::string problemWithName(std::string_view name) {
    if (name.find_first_not_of(" \t") == std::string_view::npos) return "il nome dell'alunno \u00e8 vuoto";
    if (name.starts_with('-')) return "il nome dell'alunno non pu\u00f2 cominciare con \"-\"";
    for (std::size_t at = 0; at < name.size();) {
        const auto one = decodeOne(name.substr(at));
        if (!one) return "il nome dell'alunno contiene caratteri non validi";
        // A tab counts as a blank in the first test, but beside other characters it is refused
        // here, being below 0x20.
        if (one->code < 0x20 || (one->code >= 0x7F && one->code < 0xA0))
            return "il nome dell'alunno contiene un carattere di controllo";
        if (isInvisible(one->code)) {
            // Room enough: decoded codes stop at 0x10FFFF, so the text is at most "U+" and six
            // digits.
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(one->code));
            return "il nome dell'alunno contiene un carattere che non si vede (" + std::string(code) + ")";
        }
        at += one->length;
    }
    return {};
}

}  // namespace melvora::names
