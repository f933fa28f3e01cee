#pragma once
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/teacherchoices.h"

namespace melvora::settings {

// The names a teacher writes, on the command line (with "--") and in the files.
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
inline constexpr std::string_view scanRowsKey = "scansione-righe";
inline constexpr std::string_view roundsKey = "giri";
inline constexpr std::string_view firstStepKey = "attesa-primo";
inline constexpr std::string_view stepSoundKey = "suono-passo";
inline constexpr std::string_view languageKey = "lingua";
inline constexpr std::string_view checkDaysKey = "verifiche";
inline constexpr std::string_view explainKey = "spiega-errori";
inline constexpr std::string_view practiceKey = "pratica";
inline constexpr std::string_view reopenedKey = "riaperti";
inline constexpr std::string_view codeKey = "codice";

// How a choice's value is written, and what it may be.
enum class ChoiceKind {
    YesNo,         // sì or no
    Seconds,       // seconds from min to max milliseconds, or no (0, off)
    Scale,         // a factor from min to max hundredths
    Milliseconds,  // whole milliseconds from 0 to max
    Switches,      // one or two switch names, or no (none: SPACE and ENTER)
    Name,          // a pupil's name; none is the login name
    Folder,        // the full path of a folder, sì for the default one, or no
    Language,      // the code of one of the languages offered (common/languages.h)
    Days,          // days written 31/10/2026 or 2026-10-31, separated by commas, or no (none)
    Word,          // one of the row's words, its place among them the member's value
    Reopened,  // denominators with the day each was opened again: 7:20/03/2026, separated by commas, or no
    Code,          // a short code of letters and digits, or no (none)
};

// The member of TeacherChoices a choice sets, of the type its kind needs.
using ChoiceMember = std::variant<bool TeacherChoices::*, int TeacherChoices::*,
                                  std::string TeacherChoices::*, std::vector<std::string> TeacherChoices::*>;

// One of the teacher's choices, described once: the command line (with
// "--"), the settings files and the pupils' profiles take the same key and
// values; --help, --impostazioni, the manual and the teacher's window show
// its words. Adding a choice is adding one row to the table in
// choicetable.cpp (and its member to TeacherChoices).
struct Choice {
    std::string_view key;
    std::string_view label;        // its name for the teacher: "Scansione automatica"
    std::string_view explanation;  // one sentence for the teacher, as --help prints it
    // The value's name in the help ("SECONDI"); empty for a yes or no, which
    // on the command line may stand alone for "sì" (--voce) or take one
    // (--voce=no).
    std::string_view valueName;
    std::string_view accepts;       // the values it takes, in a few words
    bool acceptsMany;               // "servono i secondi ...", not "serve un numero ..."
    std::string_view example;       // a line of the settings file
    std::string_view defaultValue;  // as shown, when nobody chose
    ChoiceKind kind;
    int min = 0;  // the range of a number, in the unit of the member
    int max = 0;
    ChoiceMember member;
    std::span<const std::string_view> words = {};  // a Word's words, the default first

    bool isYesNo() const { return kind == ChoiceKind::YesNo; }
};

// Where "sì" and "~/" lead for a folder: this user's home folder and the
// record's default folder (empty: not known here).
struct Places {
    std::string home;
    std::string recordFolder;
};

// Every choice, in the order the teacher reads them.
std::span<const Choice> choiceRows();
const Choice* findChoice(std::string_view key);
std::size_t indexOf(const Choice& row);

// The value in effect, as the teacher would write it in a file.
std::string shownValue(const Choice& row, const TeacherChoices& choices);

// Takes a value written by the teacher into `choices`, a folder's "sì" and
// "~/" led to where `places` says (placesHere() in readchoices.h). Empty
// when taken; else what is wrong, in Italian, as one line ("\"5\" non va
// bene: serve un numero da 1 a 3 ..."), and nothing changed.
std::string takeValue(const Choice& row, std::string_view text, TeacherChoices& choices,
                      const Places& places);

// The values a row takes, for the teacher: "un numero da 1 a 3 ...".
inline std::string allowedValues(const Choice& row) {
    return std::string(row.accepts);
}
// "serve ..." or "servono ...", followed by the values a row takes.
std::string whatItNeeds(const Choice& row);

// The pupil's name shown when none is named: the login name.
inline constexpr std::string_view loginNameMark = "(nome di accesso)";

}  // namespace melvora::settings
