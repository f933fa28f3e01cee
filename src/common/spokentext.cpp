#include "common/spokentext.h"

#include <cctype>

#include "common/catalogue.h"

namespace melvora {

namespace {

bool isLetter(char c) {
    // The cast matters: a char may be negative, and std::isalpha is undefined for negative values
    // other than EOF.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Letters, each alone between single spaces, at least two of them.
bool letterSpaced(std::string_view text) {
    if (text.size() < 3) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool letterPlace = i % 2 == 0;
        if (letterPlace ? !isLetter(text[i]) : text[i] != ' ') return false;
    }
    // An even length would mean that the text ends in a space; "A B" has length 3 and passes.
    return text.size() % 2 == 1;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

std::string spokenCaption(std::string_view caption) {
    const std::string_view core = trimmed(caption);
    // Anything not letter-spaced goes back untouched, outer spaces included: the trimmed core
    // serves the test, not this result.
    if (!letterSpaced(core)) return std::string(caption);
    std::string word;
    // The letters sit at the even places: "E S C I" gives "ESCI", which the loop below makes
    // "Esci".
    for (std::size_t i = 0; i < core.size(); i += 2) word += core[i];
    // A word in capitals is read as a word, not as an abbreviation.
    for (std::size_t i = 1; i < word.size(); ++i)
        word[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
    return word;
}

std::string fractionWords(int numerator, int denominator) {
    if (numerator < 0 || numerator > 9 || denominator < 2 || denominator > 9)
        return std::to_string(numerator) + " su " + std::to_string(denominator);
    return wordsOf(Language::it).fraction(numerator, denominator);
}

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Blanks collapsed to one, none at either end.
std::string collapsed(std::string_view text) {
    std::string out;
    bool pending = false;
    for (char c : text) {
        if (blank(c)) {
            pending = !out.empty();
            continue;
        }
        if (pending) out += ' ';
        pending = false;
        out += c;
    }
    return out;
}

}  // namespace

std::string squareDescription(int parts, int coloured) {
    return wordsOf(Language::it).square(parts, coloured);
}

std::string spokenName(std::string_view caption) {
    std::string text = spokenCaption(caption);
    // The arrows of a row's caption point at its keys: they are seen, not said.
    for (std::size_t at; (at = text.find("-->")) != std::string::npos;) text.replace(at, 3, " ");
    // Each arrow became a blank above, so that the words on its two sides stay apart; collapsing
    // has to come after that.
    text = collapsed(text);
    if (text == "+") return "pi\u00f9";
    if (text == "-") return "meno";
    // A voice spells a short word in capitals as an abbreviation.
    if (text == "SI" || text == "Si") return "s\u00ec";
    if (text == "NO") return "no";
    return text;
}

std::string spokenLine(std::string_view line) {
    std::string text = collapsed(line);
    bool first = true;
    for (char& c : text) {
        // The first letter keeps its case wherever it stands, since digits and signs do not clear
        // the flag: "1. SCRIVI QUI" gives "1. Scrivi qui".
        if (isLetter(c) && !first) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (isLetter(c)) first = false;
    }
    return text;
}

}  // namespace melvora
