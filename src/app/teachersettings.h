#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/record.h"
#include "common/teacherchoices.h"

namespace melvora::settings {

// The names a teacher writes, on the command line (with "--") and in the file.
inline constexpr std::string_view scanKey = "scansione-automatica";
inline constexpr std::string_view voiceKey = "voce";
inline constexpr std::string_view recordKey = "registro";
inline constexpr std::string_view pupilKey = "alunno";

// Seconds between two steps of automatic scanning, from 0.5 to 10, with a
// point or a comma ("1.5", "1,5"): the step in milliseconds, or nothing when
// the text is not such a number.
std::optional<int> parseScanSeconds(std::string_view text);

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
    std::optional<std::string> recordFolder;
    std::optional<std::string> pupil;
    // What the record's folder is when the teacher writes "sì", and the
    // pupil when none is named: from the environment, filled by the caller.
    std::string defaultRecordFolder;
    std::string loginName;
    std::string home;  // for "~/" in a folder
};

// One settings file that was found and read.
struct SettingsFile {
    std::string path;
    std::string text;
};

struct Outcome {
    TeacherChoices choices;
    RecordChoices record;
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
std::string recordAccepts();

// The record's folder the teacher wrote: "sì" is the default folder, "no"
// is none (an empty text), a folder is taken as it is ("~/" is the home
// folder). Nothing when it is neither.
std::optional<std::string> parseRecordFolder(std::string_view text, const std::string& defaultFolder,
                                             const char* home);

}  // namespace melvora::settings
