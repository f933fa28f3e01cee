#include "app/teachersettings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace melvora::settings {

namespace {

constexpr int minScanMs = 500;
constexpr int maxScanMs = 10000;
constexpr int minDwellMs = 500;
constexpr int maxDwellMs = 5000;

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

namespace {

std::optional<int> parseSecondsBetween(std::string_view text, int minMs, int maxMs) {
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
    if (ms < minMs || ms > maxMs) return std::nullopt;
    return static_cast<int>(ms);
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

std::optional<int> parseScanSeconds(std::string_view text) {
    return parseSecondsBetween(text, minScanMs, maxScanMs);
}

std::optional<int> parseDwellSeconds(std::string_view text) {
    return parseSecondsBetween(text, minDwellMs, maxDwellMs);
}

std::optional<int> parseMilliseconds(std::string_view text, int max) {
    text = trimmed(text);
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
        if (known == names.end() || std::ranges::find(chosen, *known) != chosen.end() || chosen.size() == 2)
            return std::nullopt;
        chosen.push_back(*known);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return chosen;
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

std::string scanAccepts() {
    return "i secondi tra un passo e l'altro, da 0,5 a 10 (per esempio 1,5 oppure 1.5)";
}

std::string yesNoAccepts() {
    return "s\u00ec oppure no (anche true o false, 1 o 0)";
}

std::string dwellAccepts() {
    return "i secondi di sosta sul tasto, da 0,5 a 5 (per esempio 1,5 oppure 1.5)";
}

std::string switchAccepts() {
    return "uno o due nomi separati da una virgola, tra F1...F12, Space, Return, Enter, Tab, Backspace, "
           "0...9, A...Z e clic (il tasto sinistro del mouse)";
}

std::string millisecondsAccepts(int max) {
    return "i millisecondi, da 0 a " + std::to_string(max);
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
    std::optional<int> dwell;
    std::optional<std::vector<std::string>> switches;
    std::optional<int> acceptance;
    std::optional<int> pause;
    // Each of these options as the command line gives it: false, with the
    // error line, when its value is not one the option accepts.
    const auto given = [&](const std::optional<std::string>& value, std::string_view key, auto parse,
                           auto& into, const std::string& accepts) {
        if (!value) return true;
        into = parse(*value);
        if (into) return true;
        out.error =
            "melvora: --" + std::string(key) + " \"" + *value + "\" non va bene: servono " + accepts + ".";
        return false;
    };
    const auto acceptanceOf = [](std::string_view t) { return parseMilliseconds(t, maxAcceptanceMs); };
    const auto pauseOf = [](std::string_view t) { return parseMilliseconds(t, maxPauseMs); };
    if (!given(commandLine.dwellSeconds, dwellKey, parseDwellSeconds, dwell, dwellAccepts()) ||
        !given(commandLine.switches, switchKey, parseSwitches, switches, switchAccepts()) ||
        !given(commandLine.acceptanceMs, acceptanceKey, acceptanceOf, acceptance,
               millisecondsAccepts(maxAcceptanceMs)) ||
        !given(commandLine.pauseMs, pauseKey, pauseOf, pause, millisecondsAccepts(maxPauseMs)))
        return out;

    for (const SettingsFile& file : files) {
        for (const auto& [key, value] : generalSection(file.text)) {
            const auto ignored = [&](const std::string& accepts) {
                out.warnings.push_back("melvora: " + file.path + ": " + key + "=\"" + value +
                                       "\" ignorato: servono " + accepts + ".");
            };
            // A value taken unless a more important source gave one already.
            const auto fromFile = [&](const std::string& text, auto parse, auto& into,
                                      const std::string& accepts) {
                const auto v = parse(text);
                if (!v)
                    ignored(accepts);
                else if (!into)
                    into = v;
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
            } else if (key == dwellKey) {
                fromFile(value, parseDwellSeconds, dwell, dwellAccepts());
            } else if (key == switchKey) {
                fromFile(value, parseSwitches, switches, switchAccepts());
            } else if (key == acceptanceKey) {
                fromFile(value, acceptanceOf, acceptance, millisecondsAccepts(maxAcceptanceMs));
            } else if (key == pauseKey) {
                fromFile(value, pauseOf, pause, millisecondsAccepts(maxPauseMs));
            } else {
                out.warnings.push_back("melvora: " + file.path + ": \"" + key +
                                       "\" ignorato: le impostazioni sono " + std::string(scanKey) + ", " +
                                       std::string(voiceKey) + ", " + std::string(dwellKey) + ", " +
                                       std::string(switchKey) + ", " + std::string(acceptanceKey) + " e " +
                                       std::string(pauseKey) + ".");
            }
        }
    }
    out.choices.scanStepMs = scan.value_or(0);
    out.choices.voice = voice.value_or(false);
    out.choices.dwellMs = dwell.value_or(0);
    out.choices.switches = switches.value_or(std::vector<std::string>{});
    out.choices.acceptanceMs = acceptance.value_or(0);
    out.choices.pauseAfterMs = pause.value_or(0);
    return out;
}

}  // namespace melvora::settings
