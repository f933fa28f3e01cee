#pragma once
#include <string>
#include <string_view>

namespace melvora::record {

// The file's name of the pupil on the machine: the readable part of each
// name (letters, digits, '-', '_' and well-formed UTF-8 letters kept, every
// other byte written as %XX, at most 60 bytes) and a short hash of the whole
// name beside it ("Anna%20Rossi~3f9a0c12@aula-3.registro"), so that no name
// makes a path (no '/', no "..", no control bytes) and two names, however
// long and however alike, never share a file. Files named the older way,
// without the hash, are still read: the reader reads every record file.
std::string fileName(const std::string& pupil, const std::string& machine);
inline constexpr std::string_view fileSuffix = ".registro";
// The file of the pupil on the machine for one school year, where the
// program writes: "Anna%20Rossi~3f9a0c12@aula-3~e447c0b6.2025-26.registro".
// A year ended is so erased by removing whole files nobody writes any more.
std::string fileName(const std::string& pupil, const std::string& machine, const std::string& schoolYear);
// The school year in a record file's name ("2025-26"), empty for a file of
// the older layout, which holds lines of any year.
std::string schoolYearOfFile(std::string_view name);
// Whether a record file's name is the pupil's own (the part before '@').
bool fileIsOf(std::string_view name, const std::string& pupil);

// The school year of a day ("YYYY-MM-DD"), from 1 September to 31 August:
// "2025-26"; empty when the text is no day.
std::string schoolYearOf(std::string_view day);
// A school year as the teacher types it, "2025/26" (or "2025-26",
// "2025/2026"), as files name it: "2025-26"; empty when it is none.
std::string schoolYearTyped(std::string_view text);
// "2025-26" as the teacher reads it: "2025/26".
std::string schoolYearShown(std::string_view year);

// The folder `registro=sì` stands for: $XDG_DATA_HOME/melvora, by default
// ~/.local/share/melvora. Null stands for an unset variable.
std::string defaultFolder(const char* xdgDataHome, const char* home);
// Where answers a class's folder did not take before the program ended wait
// for the next start: the local `in-attesa` folder beside the default one.
std::string waitingFolder(const char* xdgDataHome, const char* home);
std::string waitingFolder();  // of this user's environment
// The folder of one class folder's lines among the waiting ones.
std::string waitingFolderOf(const std::string& waiting, const std::string& classFolder);
// The login name, and this machine's name.
std::string loginName();
std::string machineName();

// The characters a pupil's name may not hold, beside the control ones: those
// that show nothing (U+200B zero width space, U+00AD soft hyphen, U+FEFF...)
// and those that turn the text's direction (U+200E, U+200F, U+202A-U+202E,
// U+2066-U+2069), with which "An\u200bna" would read as "Anna". `code` is
// a Unicode code point.
bool invisibleInName(char32_t code);

}  // namespace melvora::record
