#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "app/choicetable.h"
#include "app/commandline.h"
#include "app/valuetext.h"
#include "common/teacherchoices.h"

namespace melvora::settings {

// The settings files, most important first: the user's own
// ($XDG_CONFIG_HOME, by default ~/.config), then the system's
// ($XDG_CONFIG_DIRS, by default /etc/xdg). Null stands for an unset variable.
std::vector<std::string> settingsFiles(const char* xdgConfigHome, const char* home,
                                       const char* xdgConfigDirs);

// A settings file is read only when it is a regular file (a link to one is
// fine) of at most this many bytes: a pipe, a device or a huge file can
// neither hold the program up nor fill its memory.
inline constexpr std::size_t maxFileBytes = 64 * 1024;

// One settings file looked for: the user's, the system's, or any other file
// of the same keys (a pupil's profile).
struct SettingsFile {
    enum class State { Absent, Read, Refused };
    std::string path;
    State state = State::Read;
    std::string text;     // when read
    std::string problem;  // when refused: why, in a few Italian words
    // What the file is to the teacher, where a choice's origin is shown:
    // "file" ("dal file PATH, riga 3"), or "profilo dell'alunno" ("dal
    // profilo dell'alunno (PATH), riga 3").
    std::string role = "file";
};

// Looks for each file, in the same order, without blocking on any of them.
std::vector<SettingsFile> readSettingsFiles(const std::vector<std::string>& paths);
SettingsFile readSettingsFile(const std::string& path, std::string role = "file");

// Where a choice in effect came from.
struct Origin {
    std::string source;  // empty: the program's own default; else "riga di comando" or a file's path
    int line = 0;        // the file's line
    std::string role;    // the file's role
};
// "predefinita", "dalla riga di comando", "dal file PATH, riga 3".
std::string originText(const Origin& origin);

struct Outcome {
    TeacherChoices choices;
    std::vector<Origin> origins;        // one per choice, in the table's order
    std::vector<std::string> problems;  // every problem found, one printable line each, in the order found
    std::vector<std::string> notes;     // what the teacher should know that is no problem, one line each
    std::string error;                  // a bad command-line value: one line; the program must not start
};

// The command line wins over the files, an earlier file over the later ones
// (a pupil's profile, the user's file, the system's), choice by choice;
// within a file the first good value of a key stands. A bad value in a file
// is named and ignored, as if it were not there.
Outcome choose(const std::vector<std::pair<std::string, std::string>>& commandLine,
               const std::vector<SettingsFile>& files, const Places& places = {});

// The problems as printed at start-up: a handful, then one line with the
// count of the rest.
inline constexpr std::size_t problemsShown = 5;
std::vector<std::string> startupProblems(const std::vector<std::string>& problems);

// A few words for the start window's bottom bar, or nothing when all is well.
std::string settingsNote(const std::vector<std::string>& problems);

// What `melvora --impostazioni` prints: the choices in effect with where each
// came from, the files looked for, and every problem found.
std::string settingsReport(const Outcome& outcome, const std::vector<SettingsFile>& files);

}  // namespace melvora::settings
