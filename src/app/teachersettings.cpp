#include "app/teachersettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>

#include "record/recordnames.h"

namespace melvora::settings {

namespace {

constexpr int minScanMs = 500;
constexpr int maxScanMs = 10000;
constexpr int minDwellMs = 500;
constexpr int maxDwellMs = 5000;
constexpr int minScale = 100;
constexpr int maxScale = 300;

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

// A decimal number with a point or a comma, in units of 1/10^places: the
// leading zeros a teacher may type do not count, trailing zeros past the
// places neither; anything finer, a sign, an exponent or a letter is no
// number.
std::optional<long> parseDecimal(std::string_view text, int places) {
    text = trimmed(text);
    long whole = 0;
    int significant = 0;
    bool anyWhole = false;
    std::size_t at = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        anyWhole = true;
        if (significant == 0 && text[at] == '0') continue;
        if (++significant > 6) return std::nullopt;
        whole = whole * 10 + (text[at] - '0');
    }
    long fraction = 0;
    int decimals = 0;
    if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
        for (++at; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
            if (++decimals > places) {
                if (text[at] != '0') return std::nullopt;
                continue;
            }
            fraction = fraction * 10 + (text[at] - '0');
        }
    }
    if (at != text.size() || (!anyWhole && decimals == 0)) return std::nullopt;
    for (int d = std::min(decimals, places); d < places; ++d) fraction *= 10;
    long unit = 1;
    for (int d = 0; d < places; ++d) unit *= 10;
    return whole * unit + fraction;
}

// A number in hundredths or thousandths as a teacher writes it: "1,5", "2".
std::string decimalText(long value, long unit) {
    std::string text = std::to_string(value / unit);
    long rest = value % unit;
    if (rest == 0) return text;
    std::string digits = std::to_string(unit + rest).substr(1);
    while (digits.back() == '0') digits.pop_back();
    return text + "," + digits;
}

// Characters, not bytes: for lining up columns of UTF-8 text.
std::size_t widthOf(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// `left` padded to a column, then `text` wrapped to lines of at most `width` characters.
std::string column(std::string left, std::size_t at, std::string_view text, std::size_t width = 100) {
    std::string out = left + std::string(widthOf(left) < at ? at - widthOf(left) : 1, ' ');
    std::size_t used = std::max(widthOf(left) + 1, at);
    bool first = true;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
        if (!first && used + 1 + widthOf(word) > width) {
            out += "\n" + std::string(at, ' ');
            used = at;
        } else if (!first) {
            out += ' ';
            ++used;
        }
        out += word;
        used += widthOf(word);
        first = false;
    }
    return out + "\n";
}

std::string yesNoText(bool on) {
    return on ? "s\u00ec" : "no";
}

// The pupil's name when none is named: the login name.
constexpr std::string_view loginNameMark = "(nome di accesso)";

// The teacher's options, one row each.
constexpr std::array optionTable{
    Option{
        .key = scanKey,
        .valueName = "SECONDI",
        .help =
            "Scansione automatica: il tasto evidenziato avanza da solo ogni SECONDI secondi (da 0,5 a 10, "
            "per esempio 1,5); SPAZIO o INVIO premono il tasto evidenziato. Con no resta spenta.",
        .accepts = "i secondi tra un passo e l'altro, da 0,5 a 10 (per esempio 1,5 oppure 1.5), oppure no",
        .example = "scansione-automatica=1,5",
        .take =
            [](std::string_view value, TeacherChoices& c) {
                if (const auto ms = parseScanSeconds(value)) {
                    c.scanStepMs = *ms;
                    return true;
                }
                if (parseYesNo(value) == false) {
                    c.scanStepMs = 0;
                    return true;
                }
                return false;
            },
        .shown =
            [](const TeacherChoices& c) { return c.scanStepMs ? decimalText(c.scanStepMs, 1000) : "no"; },
    },
    Option{
        .key = voiceKey,
        .valueName = "",
        .help = "Voce: legge ad alta voce il tasto evidenziato, la frazione da costruire e gli esiti "
                "(--voce=no la spegne).",
        .accepts = "s\u00ec oppure no (anche vero o falso, 1 o 0)",
        .example = "voce=s\u00ec",
        .take =
            [](std::string_view value, TeacherChoices& c) {
                const auto on = parseYesNo(value);
                if (!on) return false;
                c.voice = *on;
                return true;
            },
        .shown = [](const TeacherChoices& c) { return yesNoText(c.voice); },
    },
    Option{
        .key = scaleKey,
        .valueName = "FATTORE",
        .help = "Grandezza delle finestre e dei testi, da 1 a 3 (per esempio 1,5); le finestre restano "
                "comunque dentro lo schermo.",
        .accepts = "un numero da 1 a 3 (per esempio 1,5 oppure 1.5)",
        .example = "scala=1,5",
        .take =
            [](std::string_view value, TeacherChoices& c) {
                const auto percent = parseScale(value);
                if (!percent) return false;
                c.scalePercent = *percent;
                return true;
            },
        .shown = [](const TeacherChoices& c) { return decimalText(c.scalePercent, 100); },
    },
    Option{
        .key = highContrastKey,
        .valueName = "",
        .help = "Alto contrasto: le parti colorate del quadrato in colori forti, con un bordo scuro e un "
                "tratteggio, per chi vede poco o confonde i colori (--alto-contrasto=no lo spegne).",
        .accepts = "s\u00ec oppure no (anche vero o falso, 1 o 0)",
        .example = "alto-contrasto=s\u00ec",
        .take =
            [](std::string_view value, TeacherChoices& c) {
                const auto on = parseYesNo(value);
                if (!on) return false;
                c.highContrast = *on;
                return true;
            },
        .shown = [](const TeacherChoices& c) { return yesNoText(c.highContrast); },
    },
    Option{
        .key = recordKey,
        .valueName = "CARTELLA",
        .help = "Registro: ogni risposta dell'alunno \u00e8 salvata nella CARTELLA (anche condivisa in rete "
                "da pi\u00f9 computer); s\u00ec \u00e8 la cartella predefinita ~/.local/share/melvora, no "
                "nessun registro.",
        .accepts =
            "s\u00ec, no oppure il percorso completo di una cartella (per esempio /srv/classe/registro)",
        .example = "registro=s\u00ec",
        .take =
            [](std::string_view value, TeacherChoices& c) {
                const std::string_view text = trimmed(value);
                if (const auto on = parseYesNo(text)) {
                    c.recordFolder.clear();
                    c.recordDefaultFolder = *on;
                    return true;
                }
                // A folder relative to wherever the program happens to start
                // would scatter the record: only a full path is a folder.
                if (!(text.starts_with("/") || text.starts_with("~/"))) return false;
                if (printable(text, text.size() + 1) != text) return false;  // no control bytes in a path
                c.recordFolder = std::string(text);
                c.recordDefaultFolder = false;
                return true;
            },
        .shown =
            [](const TeacherChoices& c) {
                return c.recordDefaultFolder    ? std::string("s\u00ec")
                       : c.recordFolder.empty() ? std::string("no")
                                                : c.recordFolder;
            },
    },
    Option{
        .key = pupilKey,
        .valueName = "NOME",
        .help = "Il nome dell'alunno nel registro (se manca, il nome di accesso); con --resoconto o "
                "--esporta, l'alunno di cui si vogliono le risposte.",
        .accepts = "il nome dell'alunno",
        .example = "alunno=Luca Bianchi",
        .take =
            [](std::string_view value, TeacherChoices& c) {
                const std::string_view name = trimmed(value);
                if (name.empty() || printable(name, name.size() + 1) != name) return false;
                // What --impostazioni shows when no pupil is named means the same in a file.
                c.pupil = name == loginNameMark ? std::string() : std::string(name);
                return true;
            },
        .shown =
            [](const TeacherChoices& c) { return c.pupil.empty() ? std::string(loginNameMark) : c.pupil; },
    },
    Option{
        .key = dwellKey,
        .valueName = "SECONDI",
        .help = "Sosta: un tasto agisce quando il puntatore resta fermo su di esso per SECONDI secondi (da "
                "0,5 a 5), per chi usa un puntatore oculare o a testa. Con no resta spenta.",
        .accepts = "i secondi di sosta sul tasto, da 0,5 a 5 (per esempio 1,5 oppure 1.5), oppure no",
        .example = "sosta=1,5",
        .take =
            [](std::string_view value, TeacherChoices& c) {
                if (const auto ms = parseDwellSeconds(value)) {
                    c.dwellMs = *ms;
                    return true;
                }
                if (parseYesNo(value) == false) {
                    c.dwellMs = 0;
                    return true;
                }
                return false;
            },
        .shown = [](const TeacherChoices& c) { return c.dwellMs ? decimalText(c.dwellMs, 1000) : "no"; },
    },
    Option{
        .key = switchKey,
        .valueName = "TASTO[,TASTO]",
        .help =
            "Interruttore: uno o due tasti (per esempio F7, oppure 1,2) o clic (il tasto sinistro del "
            "mouse); con la scansione automatica premono il tasto evidenziato, altrimenti il primo sposta "
            "l'evidenziazione e il secondo preme. Con no, SPAZIO e INVIO come sempre.",
        .accepts =
            "uno o due nomi separati da una virgola, tra F1...F12, Space, Return, Enter, Tab, Backspace, "
            "0...9, A...Z e clic (il tasto sinistro del mouse), oppure no",
        .example = "interruttore=F7",
        .take =
            [](std::string_view value, TeacherChoices& c) {
                if (auto names = parseSwitches(value)) {
                    c.switches = std::move(*names);
                    return true;
                }
                if (parseYesNo(value) == false) {
                    c.switches.clear();
                    return true;
                }
                return false;
            },
        .shown =
            [](const TeacherChoices& c) {
                std::string text;
                for (const std::string& n : c.switches) text += (text.empty() ? "" : ",") + n;
                return text.empty() ? std::string("no") : text;
            },
    },
    Option{
        .key = acceptanceKey,
        .valueName = "MS",
        .help = "Tempo di accettazione: una pressione conta solo se dura almeno MS millisecondi (da 0 a "
                "2000).",
        .accepts = "i millisecondi, da 0 a 2000",
        .example = "tempo-accettazione=300",
        .take =
            [](std::string_view value, TeacherChoices& c) {
                const auto ms = parseMilliseconds(value, maxAcceptanceMs);
                if (!ms) return false;
                c.acceptanceMs = *ms;
                return true;
            },
        .shown = [](const TeacherChoices& c) { return std::to_string(c.acceptanceMs); },
    },
    Option{
        .key = pauseKey,
        .valueName = "MS",
        .help = "Pausa dopo una pressione: per MS millisecondi (da 0 a 3000) le altre pressioni non contano.",
        .accepts = "i millisecondi, da 0 a 3000",
        .example = "pausa-dopo=800",
        .take =
            [](std::string_view value, TeacherChoices& c) {
                const auto ms = parseMilliseconds(value, maxPauseMs);
                if (!ms) return false;
                c.pauseAfterMs = *ms;
                return true;
            },
        .shown = [](const TeacherChoices& c) { return std::to_string(c.pauseAfterMs); },
    },
};

// Qt reads these itself when the application object is made.
constexpr std::array<std::string_view, 13> qtOptionsWithValue{
    "platform", "platformpluginpath", "platformtheme", "plugin", "display",    "qwindowgeometry",
    "geometry", "qwindowtitle",       "qwindowicon",   "style",  "stylesheet", "session",
    "name"};
constexpr std::array<std::string_view, 4> qtSwitches{"reverse", "nograb", "dograb", "sync"};

bool contains(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string allKeys() {
    std::string keys;
    for (std::size_t i = 0; i < optionTable.size(); ++i) {
        if (i > 0) keys += i + 1 == optionTable.size() ? " e " : ", ";
        keys += optionTable[i].key;
    }
    return keys;
}

std::string badValue(const Option& o, std::string_view value) {
    return "\"" + printable(value) + "\" non va bene: servono " + std::string(o.accepts);
}

// What the system says of a file it would not open, in a few Italian words.
std::string whyNot(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "non si pu\u00f2 leggere (permesso negato)";
        case ELOOP:
            return "non si pu\u00f2 leggere (troppi collegamenti simbolici)";
        case EISDIR:
            return "\u00e8 una cartella, non un file";
        case ENAMETOOLONG:
            return "non si pu\u00f2 leggere (il percorso \u00e8 troppo lungo)";
        case EIO:
            return "non si pu\u00f2 leggere (errore di lettura)";
        default:
            return "non si pu\u00f2 leggere (errore " + std::to_string(error) + ")";
    }
}

std::string tooLarge() {
    return "\u00e8 pi\u00f9 grande di " + std::to_string(maxFileBytes / 1024) +
           " KiB: non \u00e8 stato letto";
}

std::string notAFile() {
    return "non \u00e8 un file normale (una pipe, un dispositivo, una cartella): non \u00e8 stato letto";
}

void readInto(SettingsFile& file) {
    // Looked at before it is opened, so that a device is never opened at all;
    // opened without blocking, and looked at again, since it may have been
    // swapped in between.
    struct stat st {};
    if (::stat(file.path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            file.state = SettingsFile::State::Absent;
            return;
        }
        file.state = SettingsFile::State::Refused;
        file.problem = whyNot(errno);
        return;
    }
    file.state = SettingsFile::State::Refused;
    if (!S_ISREG(st.st_mode)) {
        file.problem = notAFile();
        return;
    }
    if (static_cast<std::size_t>(st.st_size) > maxFileBytes) {
        file.problem = tooLarge();
        return;
    }
    const int fd = ::open(file.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        file.problem = whyNot(errno);
        return;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        file.problem = notAFile();
        ::close(fd);
        return;
    }
    std::string text(maxFileBytes + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            file.problem = whyNot(errno);
            ::close(fd);
            return;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > maxFileBytes) {  // it grew after it was looked at
        file.problem = tooLarge();
        return;
    }
    text.resize(got);
    file.text = std::move(text);
    file.state = SettingsFile::State::Read;
}

std::size_t indexOf(const Option& o) {
    return static_cast<std::size_t>(&o - optionTable.data());
}

// One file's lines, taken in order: the keys of [Generale] (or [General],
// or before any section) go into the outcome, every problem is named.
void takeFile(const SettingsFile& file, Outcome& out, std::vector<bool>& decided) {
    std::string_view text = file.text;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark
    const std::string where = printable(file.path, 200);
    const auto problem = [&](int line, const std::string& what) {
        out.problems.push_back(where + ", riga " + std::to_string(line) + ": " + what + ".");
    };
    std::vector<int> firstGood(optionTable.size(), 0);
    bool inGeneral = true;
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++number;
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            const std::string_view name = trimmed(line.substr(1, line.find(']') - 1));
            const std::string section = lowered(name);
            inGeneral = section == "generale" || section == "general";
            if (!inGeneral)
                problem(number, "la sezione [" + printable(name) +
                                    "] non \u00e8 letta: le impostazioni vanno sotto [Generale]");
            continue;
        }
        if (!inGeneral) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            problem(number, "\"" + printable(line) + "\" ignorata: ogni riga \u00e8 chiave=valore");
            continue;
        }
        const std::string key = lowered(trimmed(line.substr(0, eq)));
        const std::string value = unquoted(line.substr(eq + 1));
        const Option* o = findOption(key);
        if (!o) {
            problem(number, "\"" + printable(key) + "\" ignorata: le impostazioni sono " + allKeys());
            continue;
        }
        const std::size_t i = indexOf(*o);
        const std::string kept =
            firstGood[i] ? "; resta il valore della riga " + std::to_string(firstGood[i]) : std::string();
        TeacherChoices scratch;
        if (!o->take(value, scratch)) {
            problem(number, key + "=" + badValue(*o, value) + kept);
            continue;
        }
        if (firstGood[i]) {
            problem(number, key + " \u00e8 gi\u00e0 alla riga " + std::to_string(firstGood[i]) +
                                ": resta quel valore");
            continue;
        }
        firstGood[i] = number;
        if (decided[i]) continue;
        o->take(value, out.choices);
        decided[i] = true;
        out.origins[i] = {file.path, number};
    }
}

}  // namespace

std::optional<int> parseScanSeconds(std::string_view text) {
    const auto ms = parseDecimal(text, 3);
    if (!ms || *ms < minScanMs || *ms > maxScanMs) return std::nullopt;
    return static_cast<int>(*ms);
}

std::optional<int> parseDwellSeconds(std::string_view text) {
    const auto ms = parseDecimal(text, 3);
    if (!ms || *ms < minDwellMs || *ms > maxDwellMs) return std::nullopt;
    return static_cast<int>(*ms);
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

namespace {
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

std::optional<int> parseScale(std::string_view text) {
    const auto percent = parseDecimal(text, 2);
    if (!percent || *percent < minScale || *percent > maxScale) return std::nullopt;
    return static_cast<int>(*percent);
}

std::optional<bool> parseYesNo(std::string_view text) {
    const std::string t = lowered(trimmed(text));
    for (const char* yes : {"s\u00ec", "s\u00cc", "si", "vero", "1", "true", "on", "yes"})
        if (t == yes) return true;
    for (const char* no : {"no", "falso", "0", "false", "off"})
        if (t == no) return false;
    return std::nullopt;
}

std::span<const Option> options() {
    return optionTable;
}

const Option* findOption(std::string_view key) {
    for (const Option& o : optionTable)
        if (o.key == key) return &o;
    return nullptr;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    const auto startsOption = [](std::string_view a) {
        return a.size() > 1 && a[0] == '-' && !std::isdigit(static_cast<unsigned char>(a[1])) &&
               a[1] != '.' && a[1] != ',';
    };
    for (std::size_t at = 0; at < arguments.size() && line.error.empty(); ++at) {
        const std::string_view a = arguments[at];
        if (a == "--" || !startsOption(a)) {
            line.error =
                "argomento inatteso: " +
                printable(a == "--" && at + 1 < arguments.size() ? std::string_view(arguments[at + 1]) : a);
            break;
        }
        std::string_view name = a.substr(a[1] == '-' ? 2 : 1);
        std::optional<std::string> value;
        if (const std::size_t eq = name.find('='); eq != std::string_view::npos) {
            value = std::string(name.substr(eq + 1));
            name = name.substr(0, eq);
        }
        const std::string typed = std::string(a.substr(0, a[1] == '-' ? 2 : 1)) + std::string(name);
        const auto nextValue = [&]() -> std::optional<std::string> {
            if (value) return value;
            if (at + 1 < arguments.size() && !startsOption(arguments[at + 1])) return arguments[++at];
            return std::nullopt;
        };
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
        } else if (name == "resoconto" || name == "esporta" || name == "dal" || name == "al") {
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
        } else if (const Option* o = findOption(name)) {
            std::optional<std::string> given = o->isYesNo() ? nextValue().value_or("s\u00ec") : nextValue();
            TeacherChoices scratch;
            if (!given)
                line.error =
                    "manca il valore dopo " + printable(typed) + ": servono " + std::string(o->accepts);
            else if (!o->take(*given, scratch))
                line.error = printable(typed) + " " + badValue(*o, *given);
            else
                line.given.emplace_back(o->key, *given);
        } else if (contains(qtOptionsWithValue, name)) {
            const auto given = nextValue();
            if (!given)
                line.error = "manca il valore dopo " + printable(typed);
            else if (name == "platform")
                line.platform = *given;
            else if (name == "display")
                line.display = *given;
        } else if (contains(qtSwitches, name)) {
            bool ignored = false;
            noValue(ignored);
        } else {
            line.error = "opzione sconosciuta: " + printable(typed);
        }
    }
    if (!line.error.empty()) line.given.clear();
    return line;
}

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
    for (const Option& o : optionTable) {
        std::string left = "--" + std::string(o.key);
        left += o.isYesNo() ? "[=s\u00ec|no]" : " " + std::string(o.valueName);
        row(left, o.help);
    }
    row("--resoconto FILE.pdf",
        "Scrive il resoconto da stampare (PDF) del registro, alunno per alunno, ed esce (senza schermo).");
    row("--esporta FILE.csv",
        "Scrive le risposte del registro in un foglio di calcolo (CSV), una riga per risposta, ed esce.");
    row("--dal DATA", "Con --resoconto o --esporta: dal giorno DATA (2026-03-02 o 2/3/2026).");
    row("--al DATA", "Con --resoconto o --esporta: fino al giorno DATA compreso.");
    text +=
        "\nFile delle impostazioni, letti in quest'ordine (il primo che d\u00e0 un valore vince, e la riga "
        "di comando vince su tutti):\n";
    for (std::size_t i = 0; i < files.size(); ++i)
        text += "  " + printable(files[i], 200) + (i == 0 ? "   (dell'utente)\n" : "   (del sistema)\n");
    text += "Sotto [Generale] (o [General]), una chiave per riga, con gli stessi valori delle opzioni:\n";
    text += "  [Generale]\n";
    for (const Option& o : optionTable) text += "  " + std::string(o.example) + "\n";
    text += "Per s\u00ec e no valgono anche si, vero, falso, 1 e 0.\n";
    return text;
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
        SettingsFile file;
        file.path = path;
        readInto(file);
        files.push_back(std::move(file));
    }
    return files;
}

Outcome choose(const std::vector<std::pair<std::string, std::string>>& commandLine,
               const std::vector<SettingsFile>& files) {
    Outcome out;
    out.origins.resize(optionTable.size());
    std::vector<bool> decided(optionTable.size(), false);
    // On the command line the last of the same option counts, as with any program.
    for (const auto& [key, value] : commandLine) {
        const Option* o = findOption(key);
        if (!o) {
            out.error = "opzione sconosciuta: --" + printable(key);
            return out;
        }
        if (!o->take(value, out.choices)) {
            out.error = "--" + std::string(o->key) + " " + badValue(*o, value) + ".";
            return out;
        }
        decided[indexOf(*o)] = true;
        out.origins[indexOf(*o)] = {"riga di comando", 0};
    }
    for (const SettingsFile& file : files) {
        if (file.state == SettingsFile::State::Refused)
            out.problems.push_back(printable(file.path, 200) + ": " + file.problem + ".");
        else if (file.state == SettingsFile::State::Read)
            takeFile(file, out, decided);
    }
    return out;
}

std::vector<std::string> startupProblems(const std::vector<std::string>& problems) {
    std::vector<std::string> lines(
        problems.begin(), problems.begin() + static_cast<long>(std::min(problems.size(), problemsShown)));
    if (problems.size() > problemsShown) {
        const std::size_t more = problems.size() - problemsShown;
        lines.push_back(
            "e " +
            std::string(more == 1 ? "un altro problema" : "altri " + std::to_string(more) + " problemi") +
            " nelle impostazioni (tutti con: melvora --impostazioni).");
    }
    return lines;
}

std::string settingsNote(const std::vector<std::string>& problems) {
    if (problems.empty()) return {};
    const std::size_t n = problems.size();
    return "Impostazioni: " + (n == 1 ? std::string("un problema") : std::to_string(n) + " problemi");
}

std::string settingsReport(const Outcome& outcome, const std::vector<SettingsFile>& files) {
    std::string text = "Scelte in uso:\n";
    for (std::size_t i = 0; i < optionTable.size(); ++i) {
        const Option& o = optionTable[i];
        std::string left = "  " + std::string(o.key) + "=" + o.shown(outcome.choices);
        left += std::string(widthOf(left) < 30 ? 30 - widthOf(left) : 1, ' ');
        const Origin& from = i < outcome.origins.size() ? outcome.origins[i] : Origin{};
        if (from.source.empty())
            text += left + "predefinita\n";
        else if (from.line == 0)
            text += left + "dalla " + from.source + "\n";
        else
            text += left + "dal file " + printable(from.source, 200) + ", riga " + std::to_string(from.line) +
                    "\n";
    }
    text += "File delle impostazioni:\n";
    for (const SettingsFile& f : files) {
        const char* state = f.state == SettingsFile::State::Read     ? "letto"
                            : f.state == SettingsFile::State::Absent ? "non c'\u00e8"
                                                                     : "non letto";
        text += "  " + printable(f.path, 200) + ": " + state + "\n";
    }
    if (outcome.problems.empty()) return text + "Problemi trovati: nessuno.\n";
    text += "Problemi trovati: " + std::to_string(outcome.problems.size()) + "\n";
    for (const std::string& p : outcome.problems) text += "  " + p + "\n";
    return text;
}

std::string printable(std::string_view text, std::size_t maxChars) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t at = 0; at < text.size(); ++chars) {
        if (chars == maxChars) {
            out += "...";
            break;
        }
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
        const unsigned char lead = byte(at);
        const std::size_t length = lead < 0x80         ? 1
                                   : (lead >> 5) == 6  ? 2
                                   : (lead >> 4) == 14 ? 3
                                   : (lead >> 3) == 30 ? 4
                                                       : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        bool good = length > 0 && at + length <= text.size();
        for (std::size_t i = 1; good && i < length; ++i) {
            good = (byte(at + i) & 0xC0) == 0x80;
            code = (code << 6) | (byte(at + i) & 0x3F);
        }
        static constexpr char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        good = good && code >= least[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
        // Control characters (C0, DEL, C1) and the marks that reorder text on
        // the screen are shown by their bytes.
        const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0) ||
                             (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) ||
                             code == 0x2028 || code == 0x2029 || record::invisibleInName(code);
        if (good && !control) {
            out.append(text.substr(at, length));
            at += length;
            continue;
        }
        const std::size_t n = good ? length : 1;
        for (std::size_t i = 0; i < n; ++i) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte(at + i));
            out += hex;
        }
        at += n;
    }
    return out;
}

RecordChoices recordChoicesOf(const TeacherChoices& choices, const std::string& defaultFolder,
                              const char* home, const std::string& loginName) {
    RecordChoices record;
    if (choices.recordDefaultFolder)
        record.folder = defaultFolder;
    else if (choices.recordFolder.starts_with("~/"))
        record.folder = home && home[0] == '/' ? std::string(home) + choices.recordFolder.substr(1) : "";
    else
        record.folder = choices.recordFolder;
    record.pupil = choices.pupil.empty() ? loginName : choices.pupil;
    return record;
}

}  // namespace melvora::settings
