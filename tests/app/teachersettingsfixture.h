#pragma once
// What the teacher's settings tests build their cases from: a settings file,
// the choices expected, and the look for bytes that would drive a terminal.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/teachersettings.h"

namespace melvora::settings::settingstest {

inline bool hasControlBytes(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

using Given = std::vector<std::pair<std::string, std::string>>;

inline SettingsFile file(const char* path, std::string text) {
    SettingsFile f;
    f.path = path;
    f.text = std::move(text);
    return f;
}

inline TeacherChoices choicesOf(int scanMs, bool voice, int scale = 100) {
    TeacherChoices c;
    c.scanStepMs = scanMs;
    c.voice = voice;
    c.scalePercent = scale;
    return c;
}
inline TeacherChoices highContrast(bool on) {
    TeacherChoices c;
    c.highContrast = on;
    return c;
}

}  // namespace melvora::settings::settingstest
