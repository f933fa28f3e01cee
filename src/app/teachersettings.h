#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/teacherchoices.h"

namespace melvora::settings {

// The names a teacher writes, on the command line (with "--") and in the file.
inline constexpr std::string_view scanKey = "scansione-automatica";
inline constexpr std::string_view voiceKey = "voce";
inline constexpr std::string_view dwellKey = "sosta";
inline constexpr std::string_view switchKey = "interruttore";
inline constexpr std::string_view acceptanceKey = "tempo-accettazione";
inline constexpr std::string_view pauseKey = "pausa-dopo";

// Seconds between two steps of automatic scanning, from 0.5 to 10, with a
// point or a comma ("1.5", "1,5"): the step in milliseconds, or nothing when
// the text is not such a number.
std::optional<int> parseScanSeconds(std::string_view text);

// Seconds the pointer rests on a key before it acts, from 0.5 to 5, written
// as the scanning step is: in milliseconds, or nothing.
std::optional<int> parseDwellSeconds(std::string_view text);

// Whole milliseconds from 0 to `max`, or nothing.
std::optional<int> parseMilliseconds(std::string_view text, int max);
inline constexpr int maxAcceptanceMs = 2000;
inline constexpr int maxPauseMs = 3000;

// One or two switch names, separated by a comma, in any case: the keys' names
// ("F1".."F12", "Space", "Return", "Enter", "Tab", "Backspace", "0".."9",
// "A".."Z") or "clic" for the mouse's left button. The names as the program
// spells them, or nothing for an unknown name, a name given twice, or none.
std::optional<std::vector<std::string>> parseSwitches(std::string_view text);

// A yes or no written in the file: "sì"/"si"/"no", "true"/"false", "1"/"0",
// "on"/"off", "yes", "vero"/"falso", in any case.
std::optional<bool> parseYesNo(std::string_view text);

// The keys of an INI file's [General] section (keys before any section count
// as [General] too), with blanks and surrounding quotes taken off the values.
std::map<std::string, std::string> generalSection(std::string_view fileText);

// The settings files, most important first: the user's own
// ($XDG_CONFIG_HOME, by default ~/.config), then the system's
// ($XDG_CONFIG_DIRS, by default /etc/xdg). Null stands for an unset variable.
std::vector<std::string> settingsFiles(const char* xdgConfigHome, const char* home,
                                       const char* xdgConfigDirs);

// What was given on the command line, as typed.
struct CommandLine {
    std::optional<std::string> scanSeconds;
    bool voice = false;
    std::optional<std::string> dwellSeconds;
    std::optional<std::string> switches;
    std::optional<std::string> acceptanceMs;
    std::optional<std::string> pauseMs;
};

// One settings file that was found and read.
struct SettingsFile {
    std::string path;
    std::string text;
};

struct Outcome {
    TeacherChoices choices;
    std::vector<std::string> warnings;  // one line each, for stderr: a file's bad value, ignored
    std::string error;                  // one line: a bad command-line value; the program must not start
};

// Reads those of the files that exist, in the same order.
std::vector<SettingsFile> readSettingsFiles(const std::vector<std::string>& paths);

// The command line wins over the files, the first file over the later ones;
// a bad value in a file is ignored with a warning, as if it were not there.
Outcome choose(const CommandLine& commandLine, const std::vector<SettingsFile>& files);

// What each option accepts, for the help and for the error lines.
std::string scanAccepts();
std::string yesNoAccepts();
std::string dwellAccepts();
std::string switchAccepts();
std::string millisecondsAccepts(int max);

}  // namespace melvora::settings
