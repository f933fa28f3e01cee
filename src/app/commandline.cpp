/*
 * Reads the program's arguments into a CommandLine and writes the help text. parseCommandLine goes
 * through the arguments once, left to right, trying the fixed options first, then the table of
 * choices, then Qt's own options, and stops at the first error. Choices are checked here but kept
 * as typed, for later code to apply. helpText draws on the same table of choices, so a choice
 * added there is both accepted and explained, while a fixed option has to be written in both
 * functions.
 */
#include "app/commandline.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <span>

#include "app/choicetable.h"
#include "app/valuetext.h"

namespace melvora::settings {

namespace {

// Qt reads these itself when the application object is made.
constexpr std::array<std::string_view, 13> qtOptionsWithValue{
    "platform", "platformpluginpath", "platformtheme", "plugin", "display",    "qwindowgeometry",
    "geometry", "qwindowtitle",       "qwindowicon",   "style",  "stylesheet", "session",
    "name"};
constexpr std::array<std::string_view, 4> qtSwitches{"reverse", "nograb", "dograb", "sync"};

bool contains(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// The result is either usable or has `error` set. Fields filled before the error keep their
// values, except `given`, so a caller has to look at `error` before relying on the rest. When a
// fixed option with a value is repeated, the last one stands.
CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    // A dash followed by a digit, a point or a comma begins a negative number, so "-5" and "-,5"
    // can be values. A lone "-" is no option either, which the size check also needs before a[1]
    // is read.
    const auto startsOption = [](std::string_view a) {
        return a.size() > 1 && a[0] == '-' && !std::isdigit(static_cast<unsigned char>(a[1])) &&
               a[1] != '.' && a[1] != ',';
    };
    // The index also moves inside the loop, whenever an option takes the next argument as its
    // value.
    for (std::size_t at = 0; at < arguments.size() && line.error.empty(); ++at) {
        const std::string_view a = arguments[at];
        // No argument stands on its own here. After "--" the message names the argument that
        // follows, as that is the one out of place; a "--" at the end is named itself.
        if (a == "--" || !startsOption(a)) {
            line.error =
                "argomento inatteso: " +
                printable(a == "--" && at + 1 < arguments.size() ? std::string_view(arguments[at + 1]) : a);
            break;
        }
        // One dash or two make no difference: "-help" and "--help" give the same name.
        std::string_view name = a.substr(a[1] == '-' ? 2 : 1);
        std::optional<std::string> value;
        // Only the first '=' splits, so "--esporta=a=b.csv" gives the value "a=b.csv". With
        // nothing after the '=' the value is present but empty, which is not the same as no value.
        if (const std::size_t eq = name.find('='); eq != std::string_view::npos) {
            value = std::string(name.substr(eq + 1));
            name = name.substr(0, eq);
        }
        // The option with its dashes but without its value, for the messages.
        const std::string typed = std::string(a.substr(0, a[1] == '-' ? 2 : 1)) + std::string(name);
        // A value joined by '=' comes first; otherwise the next argument is used, unless it looks
        // like an option. Taking it moves `at` on, so call this once per option: a second call
        // would swallow another argument.
        const auto nextValue = [&]() -> std::optional<std::string> {
            if (value) return value;
            if (at + 1 < arguments.size() && !startsOption(arguments[at + 1])) return arguments[++at];
            return std::nullopt;
        };
        // For options that are only on or off: any value joined by '=' is an error, even an empty
        // one, and the flag then stays as it was.
        const auto noValue = [&](bool& flag) {
            if (value)
                line.error = printable(typed) + " non vuole un valore (\"" + printable(*value) + "\")";
            else
                flag = true;
        };
        if (name == "h" || name == "help") {
            noValue(line.help);
        } else if (name == "v" || name == "version") {
            noValue(line.version);
        } else if (name == "impostazioni") {
            noValue(line.showSettings);
        } else if (name == "insegnante") {
            noValue(line.teacher);
        } else if (name == "con-nomi") {
            noValue(line.withNames);
        } else if (name == "resoconto" || name == "esporta" || name == "dal" || name == "al") {
            // The four options differ only in where the text goes and in the hint of the message,
            // so one branch serves them by reference. The day or file name is not checked here
            // beyond being non-empty.
            std::optional<std::string>& slot = name == "resoconto" ? line.reportPdf
                                               : name == "esporta" ? line.reportCsv
                                               : name == "dal"     ? line.fromDay
                                                                   : line.toDay;
            if (const auto given = nextValue(); !given || given->empty())
                line.error = "manca il valore dopo " + printable(typed) +
                             (name == "dal" || name == "al" ? ": serve un giorno come 2026-03-02 o 2/3/2026"
                                                            : ": serve il nome di un file");
            else
                slot = *given;
        } else if (name == "cancella-alunno" || name == "cancella-anno") {
            std::optional<std::string>& slot = name == "cancella-alunno" ? line.erasePupil : line.eraseYear;
            // A name may begin with '-': it is taken as the value all the same.
            std::optional<std::string> given = value;
            // nextValue would refuse a name such as "-Anna", hence the direct step. The price is
            // that an option written right after this one is taken as its value too.
            if (!given && at + 1 < arguments.size()) given = arguments[++at];
            if (!given || given->empty())
                line.error = "manca il valore dopo " + printable(typed) +
                             (name == "cancella-anno" ? ": serve un anno scolastico come 2025/26"
                                                      : ": serve il nome dell'alunno");
            else
                slot = *given;
        } else if (const Choice* row = findChoice(name)) {
            // A yes/no choice with no value means "sì", while a following argument that is no
            // option is taken as its value, so "no" may stand apart. Other choices must have a
            // value.
            std::optional<std::string> given = row->isYesNo() ? nextValue().value_or("s\u00ec") : nextValue();
            // Whether the value is one the choice takes; where a folder's "sì"
            // or "~/" leads is settled with the files.
            TeacherChoices scratch;
            const Places anywhere{"/", "/"};
            if (!given)
                line.error = "manca il valore dopo " + printable(typed) + ": " + whatItNeeds(*row);
            else if (const std::string wrong = takeValue(*row, *given, scratch, anywhere); !wrong.empty())
                line.error = printable(typed) + " " + wrong;
            else
                line.given.emplace_back(row->key, *given);
        } else if (contains(qtOptionsWithValue, name)) {
            // The value has to be consumed even when nothing is kept of it, or the next round
            // would report it as an unexpected argument.
            const auto given = nextValue();
            if (!given)
                line.error = "manca il valore dopo " + printable(typed);
            else if (name == "platform")
                line.platform = *given;
            else if (name == "display")
                line.display = *given;
        } else if (contains(qtSwitches, name)) {
            // The flag is thrown away; the call is there to refuse a value.
            bool ignored = false;
            noValue(ignored);
        } else {
            line.error = "opzione sconosciuta: " + printable(typed);
        }
    }
    // No choice is passed on from a line with an error, not even those accepted before it.
    if (!line.error.empty()) line.given.clear();
    return line;
}

// The order of `files` matters: the first is labelled as the user's and the others as the
// system's, and the text tells the reader that earlier files win.
std::string helpText(const std::vector<std::string>& files) {
    std::string text =
        "Uso: melvora [opzioni]\n"
        "Esercizi sulle frazioni di una quantit\u00e0 continua per la scuola primaria.\n"
        "\n"
        "Opzioni:\n";
    const auto row = [&text](const std::string& left, std::string_view help) {
        text += column("  " + left, 34, help);
    };
    row("-h, --help", "Mostra questo aiuto ed esce.");
    row("-v, --version", "Mostra la versione del programma ed esce.");
    row("--impostazioni",
        "Mostra le scelte in uso, da dove viene ciascuna e ogni problema trovato nei file, ed esce.");
    row("--insegnante",
        "Apre la finestra dell'insegnante: gli alunni della classe (la cartella di --registro), le scelte di "
        "ciascuno da cambiare e provare, e l'icona che avvia i suoi esercizi.");
    // A yes/no choice is shown with an optional value, as the parser accepts it bare; the others
    // show the name of the value they need.
    for (const Choice& c : choiceRows()) {
        std::string left = "--" + std::string(c.key);
        left += c.isYesNo() ? "[=s\u00ec|no]" : " " + std::string(c.valueName);
        row(left, c.explanation);
    }
    row("--resoconto FILE.pdf",
        "Scrive il resoconto da stampare (PDF) del registro, alunno per alunno, ed esce (senza schermo).");
    row("--esporta FILE.csv|.xlsx",
        "Scrive le risposte del registro in un foglio di calcolo, una riga per risposta, ed esce: CSV, "
        "oppure, "
        "se il nome finisce in .xlsx, una cartella di lavoro con le risposte e gli errori ricorrenti.");
    row("--con-nomi",
        "Con --resoconto o --esporta: i nomi degli alunni al posto dei loro codici (codice= nel profilo), "
        "per "
        "la copia dell'insegnante.");
    row("--dal DATA", "Con --resoconto o --esporta: dal giorno DATA (2026-03-02 o 2/3/2026).");
    row("--al DATA", "Con --resoconto o --esporta: fino al giorno DATA compreso.");
    row("--cancella-alunno NOME",
        "Con --registro: cancella le risposte dell'alunno NOME (i file di ogni computer), il suo profilo, le "
        "sue "
        "icone e le copie in attesa su questo computer; scrive ogni file cancellato ed esce.");
    row("--cancella-anno 2025/26",
        "Con --registro: cancella le risposte di un anno scolastico finito (dal 1\u00b0 settembre al 31 "
        "agosto) "
        "ed esce.");
    text +=
        "\nFile delle impostazioni, letti in quest'ordine (il primo che d\u00e0 un valore vince, e la riga "
        "di comando vince su tutti):\n";
    for (std::size_t i = 0; i < files.size(); ++i)
        text += "  " + printable(files[i], 200) + (i == 0 ? "   (dell'utente)\n" : "   (del sistema)\n");
    text += "Sotto [Generale] (o [General]), una chiave per riga, con gli stessi valori delle opzioni:\n";
    text += "  [Generale]\n";
    // The example lines come from the table as well, one for each choice, and so follow it when it
    // changes.
    for (const Choice& c : choiceRows()) text += "  " + std::string(c.example) + "\n";
    text += "Per s\u00ec e no valgono anche si, vero, falso, 1 e 0.\n";
    text +=
        "\nI profili degli alunni: nella cartella della classe (--registro), alunni/NOME.conf tiene\n"
        "le scelte di ciascun alunno, con le stesse chiavi. Senza --alunno, se la classe ha dei profili,\n"
        "il programma si apre con \"Chi sei?\": l'alunno sceglie il suo nome e comincia con le sue scelte.\n";
    return text;
}

}  // namespace melvora::settings
