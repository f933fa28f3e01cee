#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace melvora::launcher {

// A pupil's own launcher: a desktop entry that starts the program for that
// pupil and class, so that a switch pupil starts their lesson with one press
// and nothing typed.

// One argument of an Exec line, quoted as desktop entries want it, before
// the escapes of a string value: a quote, a backtick, a dollar and a
// backslash inside the quotes get a backslash, and a percent is doubled, so
// that whatever the name holds reaches the program unchanged and nothing of
// it is ever run.
std::string quotedArgument(std::string_view argument);

// A text as a string value of a desktop entry: a backslash doubled, a tab, a
// new line and a carriage return written as \t, \n, \r, and a leading blank
// as \s.
std::string escapedValue(std::string_view text);

// The Exec value: the program, then each argument quoted, each part escaped
// as a string value.
std::string execValue(std::string_view program, const std::vector<std::string>& arguments);

// The launcher's file name: "melvora-" and the pupil's name with every byte
// but an ASCII letter or digit written as _XX, then ".desktop". Two pupils'
// names always give two file names.
std::string fileNameOf(std::string_view pupil);

// What the teacher sees in the menu: "MELVORA – Anna Rossi".
std::string titleOf(std::string_view pupil);

// Why a name cannot be a pupil's, by the one rule of names
// (common/pupilname.h), as a sentence; empty when it can.
std::string problemWithName(std::string_view pupil);

// What a launcher gives the program: each value joined to its option, so
// that no name can be taken for an option of its own.
std::vector<std::string> argumentsOf(std::string_view classFolder, std::string_view pupil);

struct Entry {
    std::string program;      // the program in use, by its full path
    std::string classFolder;  // the class's record folder
    std::string pupil;
    std::string icon;  // an icon name of the theme, or an icon's full path
};

// The whole desktop entry, every line ended.
std::string textOf(const Entry& entry);

// Whether a desktop entry's text starts the program, whichever, for this
// pupil of this class: a launcher this program wrote for them.
bool startsPupil(std::string_view text, std::string_view classFolder, std::string_view pupil);

// Where a pupil's launchers go and what they start.
struct Places {
    std::string program;       // the program in use, by its full path
    std::string icon;          // an icon name of the theme, or an icon's full path
    std::string applications;  // the menu's folder
    std::optional<std::string> desktop;
};

// Where launchers go: the applications folder ($XDG_DATA_HOME/applications,
// by default ~/.local/share/applications). Null stands for an unset variable.
std::string applicationsFolder(const char* xdgDataHome, const char* home);

// The desktop folder, if there is one: what `xdg-user-dir DESKTOP` answered
// (its output, maybe empty), unless it is the home folder itself (its answer
// when no desktop is set up); else ~/Desktop or ~/Scrivania when it exists.
std::optional<std::string> desktopFolder(std::string_view xdgUserDirAnswer, std::string_view home);

// Writes `text` to `path` atomically (a temporary file in the same folder,
// flushed, then renamed over it), making the folder when it is missing; an
// executable file is marked so, as desktops want a launcher on the desktop. A
// launcher names a pupil and their class: it is readable by this account alone.
// False, with the reason in Italian in `problem`, when it cannot.
bool writeFile(const std::string& path, std::string_view text, bool executable, std::string& problem);

}  // namespace melvora::launcher
