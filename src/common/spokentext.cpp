#include "common/spokentext.h"

#include <cctype>

namespace melvora {

namespace {

bool isLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Letters, each alone between single spaces, at least two of them.
bool letterSpaced(std::string_view text) {
    if (text.size() < 3) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool letterPlace = i % 2 == 0;
        if (letterPlace ? !isLetter(text[i]) : text[i] != ' ') return false;
    }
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
    if (!letterSpaced(core)) return std::string(caption);
    std::string word;
    for (std::size_t i = 0; i < core.size(); i += 2) word += core[i];
    // A word in capitals is read as a word, not as an abbreviation.
    for (std::size_t i = 1; i < word.size(); ++i)
        word[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[i])));
    return word;
}

std::string fractionWords(int numerator, int denominator) {
    static constexpr const char* numbers[] = {"zero",   "un",  "due",   "tre",  "quattro",
                                              "cinque", "sei", "sette", "otto", "nove"};
    static constexpr const char* one[] = {"",       "",      "mezzo",   "terzo",  "quarto",
                                          "quinto", "sesto", "settimo", "ottavo", "nono"};
    static constexpr const char* many[] = {"",       "",      "mezzi",   "terzi",  "quarti",
                                           "quinti", "sesti", "settimi", "ottavi", "noni"};
    if (numerator < 0 || numerator > 9 || denominator < 2 || denominator > 9)
        return std::to_string(numerator) + " su " + std::to_string(denominator);
    return std::string(numbers[numerator]) + " " + (numerator == 1 ? one[denominator] : many[denominator]);
}

std::string squareDescription(int parts, int coloured) {
    if (parts <= 0) return "non diviso in parti";
    std::string text = "diviso in " + std::to_string(parts) + (parts == 1 ? " parte, " : " parti, ");
    if (coloured <= 0) return text + "nessuna colorata";
    return text + std::to_string(coloured) + (coloured == 1 ? " colorata" : " colorate");
}

}  // namespace melvora
