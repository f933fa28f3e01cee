#include "app/teachersettings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace melvora::settings {

namespace {

constexpr int minScanMs = 500;
constexpr int maxScanMs = 10000;

std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string unquoted(std::string_view s) {
    s = trimmed(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = trimmed(s.substr(1, s.size() - 2));
    return std::string(s);
}

}  // namespace

std::optional<int> parseScanSeconds(std::string_view text) {
    text = trimmed(text);
    // Whole seconds, then at most three decimals after one point or comma:
    // milliseconds are the finest step a timer keeps.
    long whole = 0;
    int wholeDigits = 0;
    std::size_t at = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        if (++wholeDigits > 6) return std::nullopt;
        whole = whole * 10 + (text[at] - '0');
    }
    long thousandths = 0;
    int decimals = 0;
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
            if (++decimals > 3) {
                if (text[at] != '0') return std::nullopt;  // finer than a millisecond
                continue;
            }
            thousandths = thousandths * 10 + (text[at] - '0');
        }
        if (decimals == 0 && wholeDigits == 0) return std::nullopt;
    }
    if (at != text.size() || (wholeDigits == 0 && decimals == 0)) return std::nullopt;
    for (int d = std::min(decimals, 3); d < 3; ++d) thousandths *= 10;
    const long ms = whole * 1000 + thousandths;
    if (ms < minScanMs || ms > maxScanMs) return std::nullopt;
    return static_cast<int>(ms);
}

std::optional<bool> parseYesNo(std::string_view text) {
    const std::string t = lowered(trimmed(text));
    for (const char* yes : {"s\u00ec", "s\u00cc", "si", "true", "1", "on", "yes", "vero"})
        if (t == yes) return true;
    for (const char* no : {"no", "false", "0", "off", "falso"})
        if (t == no) return false;
    return std::nullopt;
}

std::map<std::string, std::string> generalSection(std::string_view fileText) {
    std::map<std::string, std::string> keys;
    bool inGeneral = true;
    while (!fileText.empty()) {
        const std::size_t end = fileText.find('\n');
        std::string_view line = trimmed(fileText.substr(0, end));
        fileText.remove_prefix(end == std::string_view::npos ? fileText.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            inGeneral = lowered(trimmed(line.substr(1, line.find(']') - 1))) == "general";
            continue;
        }
        const std::size_t eq = line.find('=');
        if (!inGeneral || eq == std::string_view::npos) continue;
        keys[lowered(trimmed(line.substr(0, eq)))] = unquoted(line.substr(eq + 1));
    }
    return keys;
}

std::vector<std::string> settingsFiles(const char* xdgConfigHome, const char* home,
                                       const char* xdgConfigDirs) {
    static constexpr std::string_view relative = "/melvora/melvora.conf";
    std::vector<std::string> files;
    // Relative folders are not allowed in these variables and are skipped.
    const auto absolute = [](std::string_view dir) { return !dir.empty() && dir.front() == '/'; };
    if (xdgConfigHome && absolute(xdgConfigHome))
        files.push_back(std::string(xdgConfigHome) + std::string(relative));
    else if (home && absolute(home))
        files.push_back(std::string(home) + "/.config" + std::string(relative));
    std::string_view dirs = xdgConfigDirs && *xdgConfigDirs ? xdgConfigDirs : "/etc/xdg";
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string_view dir = dirs.substr(0, colon);
        dirs.remove_prefix(colon == std::string_view::npos ? dirs.size() : colon + 1);
        if (absolute(dir)) files.push_back(std::string(dir) + std::string(relative));
    }
    return files;
}

std::vector<SettingsFile> readSettingsFiles(const std::vector<std::string>& paths) {
    std::vector<SettingsFile> files;
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (!in) continue;
        std::ostringstream text;
        text << in.rdbuf();
        files.push_back({path, text.str()});
    }
    return files;
}

std::optional<std::string> parseRecordFolder(std::string_view text, const std::string& defaultFolder,
                                             const char* home) {
    text = trimmed(text);
    if (text.empty()) return std::nullopt;
    if (const auto on = parseYesNo(text)) return *on ? defaultFolder : std::string();
    if (text.starts_with("~/") && home && home[0] == '/')
        return std::string(home) + std::string(text.substr(1));
    // A folder relative to wherever the program happens to start would
    // scatter the record: only a full path is a folder.
    if (text.front() != '/') return std::nullopt;
    return std::string(text);
}

std::string recordAccepts() {
    return "sì, no oppure il percorso completo di una cartella (per esempio /srv/classe/registro)";
}

std::string scanAccepts() {
    return "i secondi tra un passo e l'altro, da 0,5 a 10 (per esempio 1,5 oppure 1.5)";
}

std::string yesNoAccepts() {
    return "s\u00ec oppure no (anche true o false, 1 o 0)";
}

Outcome choose(const CommandLine& commandLine, const std::vector<SettingsFile>& files) {
    Outcome out;
    std::optional<int> scan;
    std::optional<bool> voice;
    if (commandLine.scanSeconds) {
        scan = parseScanSeconds(*commandLine.scanSeconds);
        if (!scan) {
            out.error = "melvora: --" + std::string(scanKey) + " \"" + *commandLine.scanSeconds +
                        "\" non va bene: servono " + scanAccepts() + ".";
            return out;
        }
    }
    if (commandLine.voice) voice = true;
    std::optional<std::string> folder;
    if (commandLine.recordFolder) {
        folder = parseRecordFolder(*commandLine.recordFolder, commandLine.defaultRecordFolder,
                                   commandLine.home.c_str());
        if (!folder) {
            out.error = "melvora: --" + std::string(recordKey) + " \"" + *commandLine.recordFolder +
                        "\" non va bene: servono " + recordAccepts() + ".";
            return out;
        }
    }
    std::optional<std::string> pupil;
    if (commandLine.pupil) {
        pupil = std::string(trimmed(*commandLine.pupil));
        if (pupil->empty()) {
            out.error = "melvora: --" + std::string(pupilKey) + " vuoto: serve il nome dell'alunno.";
            return out;
        }
    }

    for (const SettingsFile& file : files) {
        for (const auto& [key, value] : generalSection(file.text)) {
            const auto ignored = [&](const std::string& accepts) {
                out.warnings.push_back("melvora: " + file.path + ": " + key + "=\"" + value +
                                       "\" ignorato: servono " + accepts + ".");
            };
            if (key == scanKey) {
                const auto ms = parseScanSeconds(value);
                if (!ms)
                    ignored(scanAccepts());
                else if (!scan)
                    scan = ms;
            } else if (key == voiceKey) {
                const auto on = parseYesNo(value);
                if (!on)
                    ignored(yesNoAccepts());
                else if (!voice)
                    voice = on;
            } else if (key == recordKey) {
                const auto f =
                    parseRecordFolder(value, commandLine.defaultRecordFolder, commandLine.home.c_str());
                if (!f)
                    ignored(recordAccepts());
                else if (!folder)
                    folder = f;
            } else if (key == pupilKey) {
                if (value.empty())
                    ignored("il nome dell'alunno");
                else if (!pupil)
                    pupil = value;
            } else {
                out.warnings.push_back("melvora: " + file.path + ": \"" + key +
                                       "\" ignorato: le impostazioni sono " + std::string(scanKey) + ", " +
                                       std::string(voiceKey) + ", " + std::string(recordKey) + " e " +
                                       std::string(pupilKey) + ".");
            }
        }
    }
    out.choices.scanStepMs = scan.value_or(0);
    out.choices.voice = voice.value_or(false);
    out.record.folder = folder.value_or(std::string());
    out.record.pupil = pupil.value_or(commandLine.loginName);
    return out;
}

}  // namespace melvora::settings
