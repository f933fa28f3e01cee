/*
 * Keeps one constant table of languages and looks rows up by enum value or by typed code. All four
 * functions read the same rows, so a row added there reaches the listing, the lookups and the
 * joined text of codes together.
 */
#include "common/languages.h"

#include <array>

namespace melvora {

namespace {

// Chinese characters are read by the pinyin voice: the plain Mandarin voice
// reads part of them as English letters.
constexpr std::array<LanguageInfo, 7> offered{{
    {Language::it, "it", "italiano", "it", "it", false},
    {Language::en, "en", "inglese", "en", "en", false},
    {Language::ro, "ro", "rumeno", "ro", "ro", false},
    {Language::sq, "sq", "albanese", "sq", "sq", false},
    {Language::ar, "ar", "arabo", "ar", "ar", true},
    {Language::zh, "zh", "cinese", "cmn-latn-pinyin", "zh_CN", false},
    {Language::uk, "uk", "ucraino", "uk", "uk", false},
}};

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::span<const LanguageInfo> languages() {
    return offered;
}

const LanguageInfo& infoOf(Language language) {
    for (const LanguageInfo& info : offered)
        if (info.language == language) return info;
    // Reached when a value has no row in the table: the first row, Italian, is returned, so the
    // reference still points at a real entry.
    return offered.front();
}

std::optional<Language> languageOfCode(std::string_view code) {
    while (!code.empty() && (code.front() == ' ' || code.front() == '\t')) code.remove_prefix(1);
    while (!code.empty() && (code.back() == ' ' || code.back() == '\t')) code.remove_suffix(1);
    for (const LanguageInfo& info : offered) {
        // Equal lengths keep the index below inside both codes; a blank input, trimmed to nothing,
        // matches no row.
        if (info.code.size() != code.size()) continue;
        bool same = true;
        // The typed side alone is lowered, so the table's codes must stay lower case: "EN" becomes
        // "en" and matches.
        for (std::size_t i = 0; i < code.size(); ++i) same = same && lower(code[i]) == info.code[i];
        if (same) return info.language;
    }
    return std::nullopt;
}

std::string offeredCodes() {
    std::string text;
    for (const LanguageInfo& info : offered) text += (text.empty() ? "" : ", ") + std::string(info.code);
    return text;
}

}  // namespace melvora
