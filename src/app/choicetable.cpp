#include "app/choicetable.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <utility>

#include "app/valuetext.h"
#include "common/languages.h"
#include "common/pupilname.h"
#include "record/recordreport.h"

namespace melvora::settings {

namespace {

using C = TeacherChoices;
using K = ChoiceKind;

constexpr std::array<std::string_view, 2> practiceWords{"casuale", "adattiva"};

constexpr std::string_view yesOrNo = "s\u00ec oppure no (anche vero o falso, 1 o 0)";

// The teacher's choices, one row each.
constexpr std::array table{
    Choice{
        .key = scanKey,
        .label = "Scansione automatica",
        .explanation =
            "Scansione automatica: il tasto evidenziato avanza da solo ogni SECONDI secondi (da 0,5 a 10, "
            "per esempio 1,5); SPAZIO o INVIO premono il tasto evidenziato. Con no resta spenta.",
        .valueName = "SECONDI",
        .accepts = "i secondi tra un passo e l'altro, da 0,5 a 10 (per esempio 1,5 oppure 1.5), oppure no",
        .acceptsMany = true,
        .example = "scansione-automatica=1,5",
        .defaultValue = "no",
        .kind = K::Seconds,
        .min = minScanMs,
        .max = maxScanMs,
        .member = &C::scanStepMs,
    },
    Choice{
        .key = voiceKey,
        .label = "Voce",
        .explanation = "Voce: legge ad alta voce il tasto evidenziato, la frazione da costruire e gli esiti "
                       "(--voce=no la spegne).",
        .valueName = "",
        .accepts = yesOrNo,
        .acceptsMany = false,
        .example = "voce=s\u00ec",
        .defaultValue = "no",
        .kind = K::YesNo,
        .member = &C::voice,
    },
    Choice{
        .key = scaleKey,
        .label = "Grandezza delle finestre",
        .explanation =
            "Grandezza delle finestre e dei testi, da 1 a 3 (per esempio 1,5); le finestre restano "
            "comunque dentro lo schermo.",
        .valueName = "FATTORE",
        .accepts = "un numero da 1 a 3 (per esempio 1,5 oppure 1.5)",
        .acceptsMany = false,
        .example = "scala=1,5",
        .defaultValue = "1",
        .kind = K::Scale,
        .min = minScale,
        .max = maxScale,
        .member = &C::scalePercent,
    },
    Choice{
        .key = highContrastKey,
        .label = "Alto contrasto",
        .explanation =
            "Alto contrasto: le parti colorate del quadrato in colori forti, con un bordo scuro e un "
            "tratteggio, per chi vede poco o confonde i colori (--alto-contrasto=no lo spegne).",
        .valueName = "",
        .accepts = yesOrNo,
        .acceptsMany = false,
        .example = "alto-contrasto=s\u00ec",
        .defaultValue = "no",
        .kind = K::YesNo,
        .member = &C::highContrast,
    },
    Choice{
        .key = recordKey,
        .label = "Registro",
        .explanation =
            "Registro: ogni risposta dell'alunno \u00e8 salvata nella CARTELLA (anche condivisa in rete "
            "da pi\u00f9 computer); s\u00ec \u00e8 la cartella predefinita ~/.local/share/melvora, no "
            "nessun registro.",
        .valueName = "CARTELLA",
        .accepts =
            "s\u00ec, no oppure il percorso completo di una cartella (per esempio /srv/classe/registro)",
        .acceptsMany = false,
        .example = "registro=s\u00ec",
        .defaultValue = "no",
        .kind = K::Folder,
        .member = &C::recordFolder,
    },
    Choice{
        .key = pupilKey,
        .label = "Alunno",
        .explanation = "Il nome dell'alunno nel registro (se manca, il nome di accesso); con --resoconto o "
                       "--esporta, l'alunno di cui si vogliono le risposte.",
        .valueName = "NOME",
        .accepts = "il nome dell'alunno",
        .acceptsMany = false,
        .example = "alunno=Luca Bianchi",
        .defaultValue = loginNameMark,
        .kind = K::Name,
        .member = &C::pupil,
    },
    Choice{
        .key = dwellKey,
        .label = "Sosta",
        .explanation =
            "Sosta: un tasto agisce quando il puntatore resta fermo su di esso per SECONDI secondi (da "
            "0,5 a 5), per chi usa un puntatore oculare o a testa. Con no resta spenta.",
        .valueName = "SECONDI",
        .accepts = "i secondi di sosta sul tasto, da 0,5 a 5 (per esempio 1,5 oppure 1.5), oppure no",
        .acceptsMany = true,
        .example = "sosta=1,5",
        .defaultValue = "no",
        .kind = K::Seconds,
        .min = minDwellMs,
        .max = maxDwellMs,
        .member = &C::dwellMs,
    },
    Choice{
        .key = switchKey,
        .label = "Interruttore",
        .explanation =
            "Interruttore: uno o due tasti (per esempio F7, oppure 1,2) o clic (il tasto sinistro del "
            "mouse); con la scansione automatica premono il tasto evidenziato, altrimenti il primo sposta "
            "l'evidenziazione e il secondo preme. Con no, SPAZIO e INVIO come sempre.",
        .valueName = "TASTO[,TASTO]",
        .accepts =
            "uno o due nomi separati da una virgola, tra F1...F12, Space, Return, Enter, Tab, Backspace, "
            "0...9, A...Z e clic (il tasto sinistro del mouse), oppure no",
        .acceptsMany = true,
        .example = "interruttore=F7",
        .defaultValue = "no",
        .kind = K::Switches,
        .member = &C::switches,
    },
    Choice{
        .key = acceptanceKey,
        .label = "Tempo di accettazione",
        .explanation =
            "Tempo di accettazione: una pressione conta solo se dura almeno MS millisecondi (da 0 a "
            "2000).",
        .valueName = "MS",
        .accepts = "i millisecondi, da 0 a 2000",
        .acceptsMany = true,
        .example = "tempo-accettazione=300",
        .defaultValue = "0",
        .kind = K::Milliseconds,
        .max = maxAcceptanceMs,
        .member = &C::acceptanceMs,
    },
    Choice{
        .key = pauseKey,
        .label = "Pausa dopo una pressione",
        .explanation =
            "Pausa dopo una pressione: per MS millisecondi (da 0 a 3000) le altre pressioni non contano.",
        .valueName = "MS",
        .accepts = "i millisecondi, da 0 a 3000",
        .acceptsMany = true,
        .example = "pausa-dopo=800",
        .defaultValue = "0",
        .kind = K::Milliseconds,
        .max = maxPauseMs,
        .member = &C::pauseAfterMs,
    },
    Choice{
        .key = scanRowsKey,
        .label = "Scansione per righe",
        .explanation =
            "Scansione per righe, con la scansione automatica o con due interruttori: prima si sceglie la "
            "riga di tasti, poi il tasto (--scansione-righe=no la spegne).",
        .valueName = "",
        .accepts = yesOrNo,
        .acceptsMany = false,
        .example = "scansione-righe=s\u00ec",
        .defaultValue = "no",
        .kind = K::YesNo,
        .member = &C::scanRows,
    },
    Choice{
        .key = roundsKey,
        .label = "Giri della scansione",
        .explanation = "Giri: dopo N giri (da 1 a 20) senza pressioni la scansione automatica si ferma; la "
                       "pressione seguente la fa ripartire. Con 0 non si ferma mai.",
        .valueName = "N",
        .accepts = "il numero di giri, da 0 a 20",
        .acceptsMany = false,
        .example = "giri=3",
        .defaultValue = "0",
        .kind = K::Milliseconds,
        .max = maxRounds,
        .member = &C::restAfterRounds,
    },
    Choice{
        .key = firstStepKey,
        .label = "Attesa sul primo tasto",
        .explanation = "Attesa sul primo tasto: a ogni giro della scansione automatica il primo tasto resta "
                       "evidenziato MS millisecondi in pi\u00f9 (da 0 a 5000).",
        .valueName = "MS",
        .accepts = "i millisecondi, da 0 a 5000",
        .acceptsMany = true,
        .example = "attesa-primo=1000",
        .defaultValue = "0",
        .kind = K::Milliseconds,
        .max = maxFirstStepMs,
        .member = &C::firstStepExtraMs,
    },
    Choice{
        .key = stepSoundKey,
        .label = "Suono del passo",
        .explanation =
            "Suono del passo: un breve tic, pi\u00f9 piano della voce, a ogni passo "
            "dell'evidenziazione, e un suono diverso quando l'evidenziazione torna al primo tasto, "
            "per chi segue la scansione con l'udito (--suono-passo=no lo spegne).",
        .valueName = "",
        .accepts = yesOrNo,
        .acceptsMany = false,
        .example = "suono-passo=s\u00ec",
        .defaultValue = "no",
        .kind = K::YesNo,
        .member = &C::stepSound,
    },
    Choice{
        .key = languageKey,
        .label = "Lingua dell'alunno",
        .explanation =
            "Lingua dell'alunno: le finestre dell'alunno, la voce e le frazioni in parole in CODICE: it "
            "italiano, en inglese, ro rumeno, sq albanese, ar arabo, zh cinese, uk ucraino. La finestra "
            "dell'insegnante, il registro e i resoconti restano in italiano.",
        .valueName = "CODICE",
        .accepts = "il codice di una lingua tra it, en, ro, sq, ar, zh e uk",
        .acceptsMany = false,
        .example = "lingua=en",
        .defaultValue = "it",
        .kind = K::Language,
        .member = &C::language,
    },
    Choice{
        .key = checkDaysKey,
        .label = "Giorni delle verifiche",
        .explanation =
            "Giorni delle verifiche del piano dell'alunno (per esempio 31/10/2026,15/02/2027,30/06/2027): "
            "il resoconto dice a che punto era ogni obiettivo in ciascuno di quei giorni.",
        .valueName = "GG/MM/AAAA,\u2026",
        .accepts = "uno o pi\u00f9 giorni come 31/10/2026 o 2026-10-31, separati da virgole, oppure no",
        .acceptsMany = false,
        .example = "verifiche=31/10/2026,15/02/2027,30/06/2027",
        .defaultValue = "no",
        .kind = K::Days,
        .member = &C::checkDays,
    },
    Choice{
        .key = explainKey,
        .label = "Spiega gli errori",
        .explanation =
            "Dopo \"Errato\", una breve frase dice che tipo di errore \u00e8 (per esempio \"Hai contato "
            "le parti bianche.\"), prima della domanda \"Ti aiuto ?\" (--spiega-errori=no la toglie).",
        .valueName = "",
        .accepts = yesOrNo,
        .acceptsMany = false,
        .example = "spiega-errori=s\u00ec",
        .defaultValue = "no",
        .kind = K::YesNo,
        .member = &C::explainMistakes,
    },
    Choice{
        .key = practiceKey,
        .label = "Pratica",
        .explanation =
            "Come l'esercizio 2 sceglie la frazione: casuale (come sempre) oppure adattiva (soprattutto i "
            "denominatori non ancora raggiunti, dai pi\u00f9 piccoli, e ogni tanto un ripasso; un obiettivo "
            "da "
            "aiutare non torna finch\u00e9 l'insegnante non lo riapre).",
        .valueName = "casuale|adattiva",
        .accepts = "casuale oppure adattiva",
        .acceptsMany = false,
        .example = "pratica=adattiva",
        .defaultValue = "casuale",
        .kind = K::Word,
        .member = &C::practice,
        .words = practiceWords,
    },
    Choice{
        .key = reopenedKey,
        .label = "Obiettivi riaperti",
        .explanation =
            "I denominatori che la pratica adattiva propone di nuovo dopo che l'alunno \u00e8 stato "
            "aiutato, ciascuno con il giorno (per esempio 7:20/03/2026); si aggiungono dal quadro della "
            "classe.",
        .valueName = "DEN:GG/MM/AAAA,\u2026",
        .accepts = "denominatori da 2 a 9 con il giorno, come 7:20/03/2026, separati da virgole, oppure no",
        .acceptsMany = false,
        .example = "riaperti=7:20/03/2026",
        .defaultValue = "no",
        .kind = K::Reopened,
        .member = &C::reopened,
    },
    Choice{
        .key = codeKey,
        .label = "Codice dell'alunno",
        .explanation =
            "Il codice che nei resoconti, nelle esportazioni e nei fogli di calcolo sta al posto del "
            "nome dell'alunno, come il codice sostitutivo del PEI (--con-nomi rimette i nomi nella "
            "copia dell'insegnante).",
        .valueName = "CODICE",
        .accepts = "da 1 a 20 lettere senza accenti, cifre, \"-\", \"_\" o \".\", oppure no (il nome)",
        .acceptsMany = true,
        .example = "codice=A07",
        .defaultValue = "no",
        .kind = K::Code,
        .min = 1,
        .max = 20,
        .member = &C::code,
    },
};

template <class T>
T& field(const Choice& row, TeacherChoices& c) {
    return c.*std::get<T TeacherChoices::*>(row.member);
}
template <class T>
const T& field(const Choice& row, const TeacherChoices& c) {
    return c.*std::get<T TeacherChoices::*>(row.member);
}

// Printable text only: a name or a path holds no control byte.
bool plain(std::string_view text) {
    return printable(text, text.size() + 1) == text;
}

std::string refused(const Choice& row, std::string_view text) {
    return "\"" + printable(text) + "\" non va bene: " + whatItNeeds(row);
}

// A folder's value: "sì", "no", or a full path; a folder relative to wherever
// the program happens to start would scatter the record.
std::string takeFolder(const Choice& row, std::string_view text, std::string& folder, const Places& places) {
    text = trimmed(text);
    if (const auto on = parseYesNo(text)) {
        if (*on && places.recordFolder.empty())
            return "\"" + printable(text) +
                   "\" non va bene: la cartella predefinita non si conosce (manca HOME)";
        folder = *on ? places.recordFolder : std::string();
        return {};
    }
    if (!plain(text) || !(text.starts_with("/") || text.starts_with("~/"))) return refused(row, text);
    if (text.starts_with("~/")) {
        if (places.home.empty())
            return "\"" + printable(text) +
                   "\" non va bene: la cartella personale non si conosce (manca HOME)";
        folder = places.home + std::string(text.substr(1));
        return {};
    }
    folder = std::string(text);
    return {};
}

// Days separated by commas, each as record::parseDay takes it; in order,
// each once. Nothing when one of them is not a day.
std::optional<std::vector<std::string>> parseDays(std::string_view text) {
    std::vector<std::string> days;
    text = trimmed(text);
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const auto day = record::parseDay(trimmed(text.substr(0, comma)));
        if (!day) return std::nullopt;
        if (std::find(days.begin(), days.end(), *day) == days.end()) days.push_back(*day);
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
        if (comma != std::string_view::npos && trimmed(text).empty()) return std::nullopt;
    }
    if (days.empty()) return std::nullopt;
    std::sort(days.begin(), days.end());
    return days;
}

// "7:20/03/2026,4:2026-03-18": each denominator once, with its latest day,
// kept as "7:2026-03-20", in the denominators' order.
std::optional<std::vector<std::string>> parseReopened(std::string_view text) {
    std::map<int, std::string> days;
    text = trimmed(text);
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = trimmed(text.substr(0, comma));
        text.remove_prefix(comma == std::string_view::npos ? text.size() : comma + 1);
        if (comma != std::string_view::npos && trimmed(text).empty()) return std::nullopt;
        const std::size_t colon = item.find(':');
        if (colon != 1 || item[0] < '2' || item[0] > '9') return std::nullopt;
        const auto day = record::parseDay(trimmed(item.substr(2)));
        if (!day) return std::nullopt;
        std::string& kept = days[item[0] - '0'];
        kept = std::max(kept, *day);
    }
    if (days.empty()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& [d, day] : days) out.push_back(std::to_string(d) + ":" + day);
    return out;
}

}  // namespace

std::span<const Choice> choiceRows() {
    return table;
}

const Choice* findChoice(std::string_view key) {
    for (const Choice& row : table)
        if (row.key == key) return &row;
    return nullptr;
}

std::size_t indexOf(const Choice& row) {
    return static_cast<std::size_t>(&row - table.data());
}

std::string whatItNeeds(const Choice& row) {
    return (row.acceptsMany ? "servono " : "serve ") + std::string(row.accepts);
}

std::string shownValue(const Choice& row, const TeacherChoices& c) {
    switch (row.kind) {
        case K::YesNo:
            return yesNoText(field<bool>(row, c));
        case K::Seconds: {
            const int ms = field<int>(row, c);
            return ms ? decimalText(ms, 1000) : "no";
        }
        case K::Scale:
            return decimalText(field<int>(row, c), 100);
        case K::Milliseconds:
            return std::to_string(field<int>(row, c));
        case K::Switches: {
            std::string text;
            for (const std::string& n : field<std::vector<std::string>>(row, c))
                text += (text.empty() ? "" : ",") + n;
            return text.empty() ? std::string("no") : text;
        }
        case K::Name: {
            const std::string& name = field<std::string>(row, c);
            return name.empty() ? std::string(loginNameMark) : name;
        }
        case K::Folder: {
            const std::string& folder = field<std::string>(row, c);
            return folder.empty() ? std::string("no") : folder;
        }
        case K::Language:
            return field<std::string>(row, c);
        case K::Word: {
            const int at = field<int>(row, c);
            return at >= 0 && static_cast<std::size_t>(at) < row.words.size()
                       ? std::string(row.words[static_cast<std::size_t>(at)])
                       : std::string();
        }
        case K::Reopened: {
            std::string text;
            for (const std::string& r : field<std::vector<std::string>>(row, c))
                if (r.size() == 12)
                    text += (text.empty() ? "" : ",") + r.substr(0, 2) + r.substr(10, 2) + "/" +
                            r.substr(7, 2) + "/" + r.substr(2, 4);
            return text.empty() ? std::string("no") : text;
        }
        case K::Days: {
            std::string text;
            for (const std::string& d : field<std::vector<std::string>>(row, c))
                if (d.size() == 10)
                    text += (text.empty() ? "" : ",") + d.substr(8, 2) + "/" + d.substr(5, 2) + "/" +
                            d.substr(0, 4);
            return text.empty() ? std::string("no") : text;
        }
        case K::Code: {
            const std::string& code = field<std::string>(row, c);
            return code.empty() ? std::string("no") : code;
        }
    }
    return {};
}

std::string takeValue(const Choice& row, std::string_view text, TeacherChoices& c, const Places& places) {
    switch (row.kind) {
        case K::YesNo:
            if (const auto on = parseYesNo(text)) {
                field<bool>(row, c) = *on;
                return {};
            }
            break;
        case K::Seconds:
            if (const auto ms = parseSeconds(text, row.min, row.max)) {
                field<int>(row, c) = *ms;
                return {};
            }
            if (parseYesNo(text) == false) {
                field<int>(row, c) = 0;
                return {};
            }
            break;
        case K::Scale:
            if (const auto hundredths = parseHundredths(text, row.min, row.max)) {
                field<int>(row, c) = *hundredths;
                return {};
            }
            break;
        case K::Milliseconds:
            if (const auto ms = parseMilliseconds(text, row.max)) {
                field<int>(row, c) = *ms;
                return {};
            }
            break;
        case K::Switches:
            if (auto names = parseSwitches(text)) {
                field<std::vector<std::string>>(row, c) = std::move(*names);
                return {};
            }
            if (parseYesNo(text) == false) {
                field<std::vector<std::string>>(row, c).clear();
                return {};
            }
            break;
        case K::Name: {
            const std::string_view name = trimmed(text);
            if (const std::string problem = names::problemWithName(name); !problem.empty())
                return "\"" + printable(text) + "\" non va bene: " + problem;
            // What --impostazioni shows when no pupil is named means the same in a file.
            field<std::string>(row, c) = name == loginNameMark ? std::string() : std::string(name);
            return {};
        }
        case K::Folder:
            return takeFolder(row, text, field<std::string>(row, c), places);
        case K::Language:
            if (const auto language = languageOfCode(text)) {
                field<std::string>(row, c) = std::string(infoOf(*language).code);
                return {};
            }
            break;
        case K::Word: {
            const std::string_view word = trimmed(text);
            for (std::size_t i = 0; i < row.words.size(); ++i)
                if (row.words[i] == word) {
                    field<int>(row, c) = static_cast<int>(i);
                    return {};
                }
            break;
        }
        case K::Reopened:
            if (auto reopened = parseReopened(text)) {
                field<std::vector<std::string>>(row, c) = std::move(*reopened);
                return {};
            }
            if (parseYesNo(text) == false) {
                field<std::vector<std::string>>(row, c).clear();
                return {};
            }
            break;
        case K::Days:
            if (auto days = parseDays(text)) {
                field<std::vector<std::string>>(row, c) = std::move(*days);
                return {};
            }
            if (parseYesNo(text) == false) {
                field<std::vector<std::string>>(row, c).clear();
                return {};
            }
            break;
        case K::Code: {
            const std::string_view code = trimmed(text);
            if (parseYesNo(code) == false) {
                field<std::string>(row, c).clear();
                return {};
            }
            const auto fits = [](char ch) {
                return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                       ch == '-' || ch == '_' || ch == '.';
            };
            // A code stands for a name where anyone may read it: it says
            // nothing but itself, and reads as no option.
            if (code.size() < static_cast<std::size_t>(row.min) ||
                code.size() > static_cast<std::size_t>(row.max) || code.front() == '-' ||
                !std::all_of(code.begin(), code.end(), fits) || parseYesNo(code))
                break;
            field<std::string>(row, c) = std::string(code);
            return {};
        }
    }
    return refused(row, text);
}

}  // namespace melvora::settings
