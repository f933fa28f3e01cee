/*
 * Turns shown text into words for a voice: a key's caption becomes lower-case words, and a message
 * becomes one line with its blanks collapsed and its digits passed through number(). The overloads
 * without a Words argument build Italian from literals and the table of numbers. Those that take
 * one hand over to them when its language is Italian, and otherwise draw their wording from that
 * object. Nothing is kept between calls, so their order does not matter.
 */
#include "common/words.h"

#include <array>
#include <cctype>

#include "common/spokentext.h"

namespace melvora::words {

namespace {

// The index is the value, so the array's size also sets where number() stops using words.
constexpr std::array<const char*, 21> numbers{
    "zero",        "uno",      "due",    "tre",         "quattro",  "cinque",     "sei",
    "sette",       "otto",     "nove",   "dieci",       "undici",   "dodici",     "tredici",
    "quattordici", "quindici", "sedici", "diciassette", "diciotto", "diciannove", "venti"};

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string number(int n) {
    // 20 gives "venti", while 21 and -3 fall through to digits. The sign is tested before the
    // cast, which would turn a negative into a huge index.
    if (n >= 0 && n < static_cast<int>(numbers.size())) return numbers[static_cast<std::size_t>(n)];
    return std::to_string(n);
}

std::string caption(std::string_view shown) {
    // spokenCaption() strips only spaces, so a tab or line break left at an end would keep "E S C
    // I" from being recognised as letter-spaced.
    const std::string closed = spokenCaption(trim(shown));
    const std::string_view s = closed;
    // Arrows point at the keys of the row; they are not said.
    std::string out;
    bool pendingBlank = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s.substr(i, 3) == "-->") {
            // Together with the loop's own step this skips the three characters. The blank is only
            // noted, and written when another character follows, so "NUMERATORE -->" gets no
            // trailing blank.
            i += 2;
            pendingBlank = true;
            continue;
        }
        if (blank(s[i])) {
            pendingBlank = true;
            continue;
        }
        if (pendingBlank && !out.empty()) out += ' ';
        pendingBlank = false;
        out += s[i];
    }
    if (out == "+") return "pi\u00f9";
    if (out == "-") return "meno";
    if (out == "SI" || out == "si" || out == "Si") return "s\u00ec";
    if (out.size() == 1 && std::isdigit(static_cast<unsigned char>(out[0]))) return number(out[0] - '0');
    return lower(out);
}

std::string keyInRow(std::string_view rowCaption, std::string_view keyCaption) {
    return caption(rowCaption) + " " + caption(keyCaption);
}

std::string sentence(std::string_view shown) {
    std::string out;
    bool pendingBlank = false;
    const std::string_view s = trim(shown);
    // The loop has no step of its own because a run of digits moves i by its whole length.
    for (std::size_t i = 0; i < s.size();) {
        if (blank(s[i])) {
            pendingBlank = true;
            ++i;
            continue;
        }
        if (pendingBlank && !out.empty() && s[i] != '?' && s[i] != '!') out += ' ';
        pendingBlank = false;
        if (std::isdigit(static_cast<unsigned char>(s[i]))) {
            int n = 0;
            std::size_t digits = 0;
            // Six digits at most keep n within 999999, so it cannot overflow. Leading zeros
            // vanish: "07" is said "sette".
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && digits < 6) {
                n = n * 10 + (s[i] - '0');
                ++i;
                ++digits;
            }
            out += number(n);
            continue;
        }
        out += s[i++];
    }
    return out;
}

std::string caption(std::string_view shown, const Words& words) {
    if (words.language() == Language::it) return caption(shown);
    // The comparisons below need the text in its own case, so lower() comes last.
    const std::string said = words.spoken(shown);
    if (said == "+") return words.said(Phrase::KeyPlus);
    if (said == "-") return words.said(Phrase::KeyMinus);
    // The help's keys in capitals are read as words, not spelled.
    if (said == words.phrase(Phrase::HelpYes)) return words.said(Phrase::HelpYesSaid);
    if (said == words.phrase(Phrase::HelpNo)) return words.said(Phrase::HelpNoSaid);
    return lower(said);
}

std::string keyInRow(std::string_view rowCaption, std::string_view keyCaption, const Words& words) {
    if (words.language() == Language::it) return keyInRow(rowCaption, keyCaption);
    return words.said(Phrase::KeyInRow, caption(rowCaption, words), caption(keyCaption, words));
}

}  // namespace melvora::words
