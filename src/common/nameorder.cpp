#include "common/nameorder.h"

#include "common/pupilname.h"

namespace melvora::names {

namespace {

// From U+00C0: each letter's plain letter; '*' a letter written as two, '#'
// a sign kept as it is (× and ÷).
constexpr std::string_view latin1 = "aaaaaa*ceeeeiiiidnooooo#ouuuuy**aaaaaa*ceeeeiiiidnooooo#ouuuuy*y";
// From U+0100 to U+017F.
constexpr std::string_view extendedA =
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii**jjkkkllllllllllnnnnnnnnnoooooo**rrrrrrssssssss"
    "ttttttuuuuuuuuuuuuwwyyyzzzzzzs";
// From U+1EA0 to U+1EF9, the Vietnamese letters.
constexpr std::string_view vietnamese =
    "aaaaaaaaaaaaaaaaaaaaaaaaeeeeeeeeeeeeeeeeiiiioooooooooooooooooooooooouuuuuuuuuuuuuuyyyyyyyy";

std::string_view twoLetters(char32_t code) {
    switch (code) {
        case 0xC6:
        case 0xE6:
            return "ae";
        case 0xDE:
        case 0xFE:
            return "th";
        case 0xDF:
            return "ss";
        case 0x132:
        case 0x133:
            return "ij";
        case 0x152:
        case 0x153:
            return "oe";
        default:
            return {};
    }
}

// The plain letters of one character; nothing for what ordering leaves out;
// the character itself when it has no plain Latin letter.
std::string folded(char32_t code, std::string_view bytes) {
    if (code >= 'A' && code <= 'Z') return std::string(1, static_cast<char>(code - 'A' + 'a'));
    if (code == '-') return " ";
    if (code == '\'' || code == '`' || code == 0xB4 || code == 0x2018 || code == 0x2019 || code == 0x02BC)
        return {};
    if (code >= 0x300 && code <= 0x36F) return {};  // a combining accent
    char plain = 0;
    if (code >= 0xC0 && code <= 0xFF) plain = latin1[code - 0xC0];
    if (code >= 0x100 && code <= 0x17F) plain = extendedA[code - 0x100];
    if (code >= 0x1EA0 && code <= 0x1EF9) plain = vietnamese[code - 0x1EA0];
    switch (code) {
        case 0x218:
        case 0x219:
            plain = 's';  // Ș ș
            break;
        case 0x21A:
        case 0x21B:
            plain = 't';  // Ț ț
            break;
        case 0x1A0:
        case 0x1A1:
            plain = 'o';  // Ơ ơ
            break;
        case 0x1AF:
        case 0x1B0:
            plain = 'u';  // Ư ư
            break;
        case 0x189:
            plain = 'd';  // the African D
            break;
        default:
            break;
    }
    if (code >= 0x1CD && code <= 0x1DC) plain = "aaiioouuuuuuuuuu"[code - 0x1CD];  // Ǎ ǎ Ǐ ǐ Ǒ ǒ Ǔ ǔ Ǖ...
    if (plain == '*') return std::string(twoLetters(code));
    if (plain != 0 && plain != '#') return std::string(1, plain);
    return std::string(bytes);
}

}  // namespace

std::string collationKey(std::string_view name) {
    std::string key;
    for (std::size_t at = 0; at < name.size();) {
        const auto one = decodeOne(name.substr(at));
        const std::size_t length = one ? one->length : 1;
        key += one ? folded(one->code, name.substr(at, length)) : std::string(name.substr(at, 1));
        at += length;
    }
    return key;
}

bool comesBefore(std::string_view a, std::string_view b) {
    const std::string ka = collationKey(a), kb = collationKey(b);
    return ka != kb ? ka < kb : a < b;
}

}  // namespace melvora::names
