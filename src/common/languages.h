#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace melvora {

// The languages a pupil may work in. Italian is the program's own and the
// source of every other catalogue.
enum class Language { it, en, ro, sq, ar, zh, uk };

struct LanguageInfo {
    Language language;
    std::string_view code;         // as the teacher writes it: "it", "zh"
    std::string_view italianName;  // for the teacher: "cinese"
    std::string_view espeakVoice;  // the voice that reads it
    std::string_view qtLocale;     // the windows' translation file's suffix: "zh_CN"
    bool rightToLeft;              // written from right to left
};

// Every language offered, Italian first.
std::span<const LanguageInfo> languages();
const LanguageInfo& infoOf(Language language);
// The language of a code as a teacher writes it ("EN", " uk "), or nothing.
std::optional<Language> languageOfCode(std::string_view code);
// "it, en, ro, sq, ar, zh, uk": the codes offered, for a refusal or the help.
std::string offeredCodes();

}  // namespace melvora
