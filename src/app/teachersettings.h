#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/record.h"
#include "common/teacherchoices.h"

namespace melvora::settings {

// The names a teacher writes, on the command line (with "--") and in the file.
inline constexpr std::string_view scanKey = "scansione-automatica";
inline constexpr std::string_view voiceKey = "voce";
inline constexpr std::string_view scaleKey = "scala";
inline constexpr std::string_view highContrastKey = "alto-contrasto";
inline constexpr std::string_view recordKey = "registro";
inline constexpr std::string_view pupilKey = "alunno";
inline constexpr std::string_view dwellKey = "sosta";
inline constexpr std::string_view switchKey = "interruttore";
inline constexpr std::string_view acceptanceKey = "tempo-accettazione";
inline constexpr std::string_view pauseKey = "pausa-dopo";

// Seconds between two steps of automatic scanning, from 0.5 to 10, with a
// point or a comma ("1.5", "1,5"): the step in milliseconds, or nothing when
// the text is not such a number.
std::optional<int> parseScanSeconds(std::string_view text);

// Seconds of dwell on a key, from 0.5 to 5, written as the scanning step
// is: in milliseconds, or nothing.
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

// A yes or no: "sì"/"si"/"no", "vero"/"falso", "1"/"0", "true"/"false",
// "on"/"off", "yes", in any case.
std::optional<bool> parseYesNo(std::string_view text);

// The windows' scale, from 1 to 3 with a point or a comma ("1,5"): in
// hundredths, or nothing when the text is not such a number.
std::optional<int> parseScale(std::string_view text);

// One of the teacher's options: the same name on the command line (with
// "--") and in the settings file. Adding an option is adding one row to the
// table in teachersettings.cpp.
struct Option {
    std::string_view key;
    // The value's name in the help ("SECONDI"); empty for a yes or no, which
    // on the command line may stand alone for "sì" (--voce) or take one
    // (--voce=no).
    std::string_view valueName;
    std::string_view help;     // one sentence for --help
    std::string_view accepts;  // what the value may be, after "servono ..."
    std::string_view example;  // a line of the settings file, for --help
    // Takes the value into the choices; false, and nothing changed, when the
    // text is not a value of this option.
    bool (*take)(std::string_view value, TeacherChoices& choices);
    // The value in effect, as the teacher would write it in the file.
    std::string (*shown)(const TeacherChoices& choices);

    bool isYesNo() const { return valueName.empty(); }
};
std::span<const Option> options();
const Option* findOption(std::string_view key);

// The command line, the program's name left out: what it asks for and the
// options given, as typed. Qt's own options (-platform, -display, ...) are
// accepted and left to Qt.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool showSettings = false;  // --impostazioni: print the choices in effect and end
    std::vector<std::pair<std::string, std::string>> given;  // option key and value, in order
    // What is to be made of the teacher's record instead of opening the
    // windows (--resoconto, --esporta) and the days it covers (--dal, --al),
    // as typed.
    std::optional<std::string> reportPdf, reportCsv, fromDay, toDay;
    std::string platform;  // what -platform named, if anything
    std::string display;   // what -display named, if anything
    std::string error;     // one line, in Italian, naming what was given; the program ends with status 1
};
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The help, with the settings files where this user's program looks for them.
std::string helpText(const std::vector<std::string>& settingsFiles);

// The settings files, most important first: the user's own
// ($XDG_CONFIG_HOME, by default ~/.config), then the system's
// ($XDG_CONFIG_DIRS, by default /etc/xdg). Null stands for an unset variable.
std::vector<std::string> settingsFiles(const char* xdgConfigHome, const char* home,
                                       const char* xdgConfigDirs);

// A settings file is read only when it is a regular file (a link to one is
// fine) of at most this many bytes: a pipe, a device or a huge file can
// neither hold the program up nor fill its memory.
inline constexpr std::size_t maxFileBytes = 64 * 1024;

// Where the record is kept and whose it is, from the choices: "sì" is
// `defaultFolder`, "~/" the home folder, no pupil named the login name.
RecordChoices recordChoicesOf(const TeacherChoices& choices, const std::string& defaultFolder,
                              const char* home, const std::string& loginName);

// One settings file looked for.
struct SettingsFile {
    enum class State { Absent, Read, Refused };
    std::string path;
    State state = State::Read;
    std::string text;     // when read
    std::string problem;  // when refused: why, in a few Italian words
};

// Looks for each file, in the same order, without blocking on any of them.
std::vector<SettingsFile> readSettingsFiles(const std::vector<std::string>& paths);

// Where a choice in effect came from.
struct Origin {
    std::string source;  // empty: the program's own default; else "riga di comando" or a file's path
    int line = 0;        // the file's line
};

struct Outcome {
    TeacherChoices choices;
    std::vector<Origin> origins;        // one per option, in the table's order
    std::vector<std::string> problems;  // every problem found, one printable line each, in the order found
    std::string error;                  // a bad command-line value: one line; the program must not start
};

// The command line wins over the files, the first file over the later ones,
// option by option; within a file the first good value of a key stands. A
// bad value in a file is named and ignored, as if it were not there.
Outcome choose(const std::vector<std::pair<std::string, std::string>>& commandLine,
               const std::vector<SettingsFile>& files);

// The problems as printed at start-up: a handful, then one line with the
// count of the rest.
inline constexpr std::size_t problemsShown = 5;
std::vector<std::string> startupProblems(const std::vector<std::string>& problems);

// A few words for the start window's bottom bar, or nothing when all is well.
std::string settingsNote(const std::vector<std::string>& problems);

// What `melvora --impostazioni` prints: the choices in effect with where each
// came from, the files looked for, and every problem found.
std::string settingsReport(const Outcome& outcome, const std::vector<SettingsFile>& files);

// Text from outside shown to the teacher: control bytes and bytes that are
// not UTF-8 are written as \xNN, and a long text is cut after `maxChars`
// characters with "...", so that nothing shown can drive a terminal.
std::string printable(std::string_view text, std::size_t maxChars = 60);

}  // namespace melvora::settings
