#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace melvora::settings {

// The command line, the program's name left out, as typed: what it asks for
// and the choices given. Qt's own options (-platform, -display, ...) are
// accepted and left to Qt.
struct CommandLine {
    bool help = false;
    bool version = false;
    bool showSettings = false;  // --impostazioni: print the choices in effect and end
    bool teacher = false;       // --insegnante: the teacher's window instead of the pupil's
    bool withNames = false;     // --con-nomi: the report names pupils who have a code
    std::vector<std::pair<std::string, std::string>> given;  // a choice's key and value, in order
    // What is to be made of the teacher's record instead of opening the
    // windows (--resoconto, --esporta) and the days it covers (--dal, --al),
    // as typed.
    std::optional<std::string> reportPdf, reportCsv, fromDay, toDay;
    // What is to be erased of the class folder instead (--cancella-alunno
    // NOME, --cancella-anno 2025/26), as typed.
    std::optional<std::string> erasePupil, eraseYear;
    std::string platform;  // what -platform named, if anything
    std::string display;   // what -display named, if anything
    std::string error;     // one line, in Italian, naming what was given; the program ends with status 1
};
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The help, with the settings files where this user's program looks for them.
std::string helpText(const std::vector<std::string>& settingsFiles);

}  // namespace melvora::settings
