/*
 * Turns typed text into settings values and back, and lays out text for showing. The parsers of
 * numbers with decimals share parseDecimal, which counts in whole units: each parser tells it how
 * many places its unit needs, then checks the range and narrows the result to int. Switch names
 * and yes or no answers pass through trimmed and lowered before they are compared. A parser
 * returns an empty optional for text it refuses, so a caller must test the result before using it.
 * No state is kept between calls.
 */
#include "app/valuetext.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "record/recordnames.h"

namespace melvora::settings {

// The result is a view into the caller's text, which must outlive it. Text made of blanks alone
// comes back empty.
std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    // tolower needs a value in the range of unsigned char, and a plain char may be negative for a
    // byte of UTF-8.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

namespace {

// A decimal number with a point or a comma, in units of 1/10^places: the
// leading zeros a teacher may type do not count, trailing zeros past the
// places neither; anything finer, a sign, an exponent or a letter is no
// number.
std::optional<long> parseDecimal(std::string_view text, int places) {
    text = trimmed(text);
    long whole = 0;
    int significant = 0;
    bool anyWhole = false;
    std::size_t at = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        anyWhole = true;
        if (significant == 0 && text[at] == '0') continue;
        // Six digits at most bound the whole part to 999999, so with three places the result is at
        // most 999999999 and fits a 32-bit long.
        if (++significant > 6) return std::nullopt;
        whole = whole * 10 + (text[at] - '0');
    }
    long fraction = 0;
    int decimals = 0;
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
            if (++decimals > places) {
                // With three places "1,5000" passes as 1500, while "1,2345" is refused rather than
                // rounded.
                if (text[at] != '0') return std::nullopt;
                continue;
            }
            fraction = fraction * 10 + (text[at] - '0');
        }
    }
    // ",5" and "5," have a digit on one side and pass; a lone comma or an empty text has none and
    // is refused.
    if (at != text.size() || (!anyWhole && decimals == 0)) return std::nullopt;
    // The places not typed are filled with zeros: "1,5" with three places has fraction 5 and one
    // decimal, so the fraction grows to 500 and the result is 1 * 1000 + 500 = 1500.
    for (int d = std::min(decimals, places); d < places; ++d) fraction *= 10;
    long unit = 1;
    for (int d = 0; d < places; ++d) unit *= 10;
    return whole * unit + fraction;
}

// The switch names a teacher may write, as the program spells them.
std::vector<std::string> switchNames() {
    std::vector<std::string> names;
    for (int f = 1; f <= 12; ++f) names.push_back("F" + std::to_string(f));
    for (const char* n : {"Space", "Return", "Enter", "Tab", "Backspace"}) names.emplace_back(n);
    for (char d = '0'; d <= '9'; ++d) names.emplace_back(1, d);
    for (char l = 'A'; l <= 'Z'; ++l) names.emplace_back(1, l);
    names.emplace_back("clic");
    return names;
}

}  // namespace

// `unit` must be a power of ten and `value` not negative, or the digits after the comma come out
// wrong.
std::string decimalText(long value, long unit) {
    std::string text = std::to_string(value / unit);
    long rest = value % unit;
    if (rest == 0) return text;
    // Adding the unit keeps the zeros in front: 105 with unit 100 leaves 5, which becomes "105",
    // then "05", and the result is "1,05". The rest is not zero here, so the loop below meets
    // another digit before the text runs out.
    std::string digits = std::to_string(unit + rest).substr(1);
    while (digits.back() == '0') digits.pop_back();
    return text + "," + digits;
}

// Skips the UTF-8 continuation bytes (10xxxxxx), so a letter of two bytes counts once.
std::size_t widthOf(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// With `at` 4 and `width` 8, "ab" and "one two" give "ab  one", then "two" on a new line after
// four blanks, since 7 + 1 + 3 passes 8. A word is never split, so one wider than the line runs
// over.
std::string column(std::string left, std::size_t at, std::string_view text, std::size_t width) {
    std::string out = left + std::string(widthOf(left) < at ? at - widthOf(left) : 1, ' ');
    // A `left` that reaches the column still gets one blank after it, and the first line's count
    // starts from there.
    std::size_t used = std::max(widthOf(left) + 1, at);
    bool first = true;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
        if (!first && used + 1 + widthOf(word) > width) {
            out += "\n" + std::string(at, ' ');
            used = at;
        } else if (!first) {
            out += ' ';
            ++used;
        }
        out += word;
        used += widthOf(word);
        first = false;
    }
    return out + "\n";
}

std::string yesNoText(bool on) {
    return on ? "s\u00ec" : "no";
}

std::optional<int> parseSeconds(std::string_view text, int minMs, int maxMs) {
    const auto ms = parseDecimal(text, 3);
    // The range is checked while the value is still a long, so the cast to int cannot change it.
    if (!ms || *ms < minMs || *ms > maxMs) return std::nullopt;
    return static_cast<int>(*ms);
}

std::optional<int> parseScanSeconds(std::string_view text) {
    return parseSeconds(text, minScanMs, maxScanMs);
}

std::optional<int> parseDwellSeconds(std::string_view text) {
    return parseSeconds(text, minDwellMs, maxDwellMs);
}

std::optional<int> parseHundredths(std::string_view text, int min, int max) {
    const auto value = parseDecimal(text, 2);
    if (!value || *value < min || *value > max) return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<int> parseScale(std::string_view text) {
    return parseHundredths(text, minScale, maxScale);
}

std::optional<int> parseMilliseconds(std::string_view text, int max) {
    text = trimmed(text);
    // Six characters keep `ms` within int. Zeros in front count here, unlike in parseDecimal:
    // "0001500" is refused.
    if (text.empty() || text.size() > 6) return std::nullopt;
    int ms = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        ms = ms * 10 + (c - '0');
    }
    if (ms > max) return std::nullopt;
    return ms;
}

std::optional<std::vector<std::string>> parseSwitches(std::string_view text) {
    std::vector<std::string> chosen;
    const std::vector<std::string> names = switchNames();
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string name = lowered(trimmed(text.substr(0, comma)));
        const auto known =
            std::ranges::find_if(names, [&](const std::string& n) { return lowered(n) == name; });
        // An empty piece matches no name, so "" and "F1," are both refused. The size test stops a
        // third name before it is added.
        if (known == names.end() || std::ranges::find(chosen, *known) != chosen.end() || chosen.size() == 2)
            return std::nullopt;
        // The table's spelling is stored, not the typed one: "f1, space" gives "F1" and "Space",
        // in the order typed.
        chosen.push_back(*known);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return chosen;
}

std::optional<bool> parseYesNo(std::string_view text) {
    const std::string t = lowered(trimmed(text));
    // In the "C" locale lowered changes ASCII letters only, so the accented capital has to be
    // listed beside the small one.
    for (const char* yes : {"s\u00ec", "s\u00cc", "si", "vero", "1", "true", "on", "yes"})
        if (t == yes) return true;
    for (const char* no : {"no", "falso", "0", "false", "off"})
        if (t == no) return false;
    return std::nullopt;
}

std::string withoutCommandLine(std::string_view text) {
    std::string sentence(text);
    for (std::size_t at; (at = sentence.find(" (--")) != std::string::npos;) {
        const std::size_t end = sentence.find(')', at);
        // A hint that is never closed stays in the sentence; without this exit the search would
        // find it again forever.
        if (end == std::string::npos) break;
        sentence.erase(at, end + 1 - at);
    }
    return sentence;
}

std::string printable(std::string_view text, std::size_t maxChars) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t at = 0; at < text.size(); ++chars) {
        // Tested only while text remains, so a text of exactly `maxChars` characters gets no dots.
        // A byte written as \xNN counts as one character, though it fills four.
        if (chars == maxChars) {
            out += "...";
            break;
        }
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
        const unsigned char lead = byte(at);
        const std::size_t length = lead < 0x80         ? 1
                                   : (lead >> 5) == 6  ? 2
                                   : (lead >> 4) == 14 ? 3
                                   : (lead >> 3) == 30 ? 4
                                                       : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        bool good = length > 0 && at + length <= text.size();
        for (std::size_t i = 1; good && i < length; ++i) {
            good = (byte(at + i) & 0xC0) == 0x80;
            code = (code << 6) | (byte(at + i) & 0x3F);
        }
        // The least code that needs each length. A longer encoding than necessary is refused: C0
        // 80 decodes to 0, below 0x80.
        static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        good = good && code >= least[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        // Control characters (C0, DEL, C1) and the marks that reorder text on
        // the screen are shown by their bytes.
        const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0) ||
                             (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) ||
                             code == 0x2028 || code == 0x2029 || record::invisibleInName(code);
        if (good && !control) {
            out.append(text.substr(at, length));
            at += length;
            continue;
        }
        // A well-formed control character is written out whole, so C2 9B becomes "\xC2\x9B". After
        // a malformed byte only that byte is passed, and reading resumes at the next one.
        const std::size_t n = good ? length : 1;
        for (std::size_t i = 0; i < n; ++i) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte(at + i));
            out += hex;
        }
        at += n;
    }
    return out;
}

}  // namespace melvora::settings
