#pragma once
#include <optional>
#include <string>
#include <string_view>

// One rule for a pupil's name, wherever it comes from: the command line, the
// teacher's window, a profile's file name, a launcher. A name names a file,
// a page of the report and a key of "Chi sei?": it must read as what it is.
namespace melvora::names {

// Why `name` cannot be a pupil's, in a few Italian words to follow "non va
// bene:" or to stand as a sentence ("il nome dell'alunno ..."); empty when
// it can. Refused: nothing but blanks; bytes that are not UTF-8; control
// characters (C0, DEL, C1); characters that show nothing or turn the text
// around (Unicode's format characters, the line and paragraph separators,
// the grapheme joiner, the variation selectors); a leading "-", which a
// program's command line would take for an option. A name that passes
// cannot look like another that passes while differing from it.
std::string problemWithName(std::string_view name);

// Whether `code` is a character that shows nothing or turns the text around:
// Unicode's category Cf, the line and paragraph separators, U+034F, the
// variation selectors.
bool isInvisible(char32_t code);

// The character at the start of `text` and its length in bytes; nothing when
// the bytes there are not UTF-8 (cut short, overlong, a surrogate, past
// U+10FFFF).
struct Decoded {
    char32_t code;
    std::size_t length;
};
std::optional<Decoded> decodeOne(std::string_view text);

}  // namespace melvora::names
