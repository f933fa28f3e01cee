/*
 * Holds the constant rows that drive the reading, refusing and showing of the teacher's values. A
 * row carries its Italian texts together with a kind, a range where the kind uses one, and a
 * pointer to the TeacherChoices member it fills; the code in choicetable.cpp switches on the kind
 * and reaches the value through that pointer. So the kind and the member's type must agree in a
 * row, or std::get throws when the value is read or written. The table is built at compile time
 * and nothing here changes it; other code reaches it through choiceRows().
 */
#include <array>

#include "app/choicetable.h"
#include "app/valuetext.h"

// The teacher's choices, one row each: what each is called, what it says
// to the teacher, what it takes and the member it sets.

namespace melvora::settings {

namespace {

using C = TeacherChoices;
using K = ChoiceKind;

// The place of a word here is what gets stored: takeValue writes 0 for "casuale" and 1 for
// "adattiva" into the int member, and shownValue turns the number back into the word. Swapping the
// two would therefore change the meaning of every stored number, and a new word belongs at the
// end. The first word must also stay the one named by the row's defaultValue. The array sits at
// namespace scope because the row keeps a span over it, not a copy, so the words have to live as
// long as the table.
constexpr std::array<std::string_view, 2> practiceWords{"casuale", "adattiva"};

// Shared by the rows of kind YesNo, so that their refusals read alike. Those rows set acceptsMany
// to false, which makes whatItNeeds put "serve " in front: "serve sì oppure no (anche vero o
// falso, 1 o 0)". A change of wording has to read well after that verb. The words in brackets are
// a promise about what parseYesNo takes, so the two have to change together.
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

}  // namespace

// Hands out the table as a view whose length follows the number of rows, so a new row reaches
// findChoice and indexOf with no count to adjust. The order of the rows counts: it is the order
// the teacher reads, and indexOf derives a row's number from it, so a row put in the middle shifts
// the numbers of those after it. The unit of min and max depends on the kind: milliseconds for
// Seconds, hundredths for Scale, a length in characters for Code. Milliseconds rows give no min,
// as their range starts at 0.
std::span<const Choice> choiceRows() {
    // The span owns nothing, but the table has static storage, so the view and pointers to its
    // rows stay valid for the whole run; a table local to this function would leave them dangling.
    // The kind says how a value is parsed, not what it measures: "giri=3" belongs to a
    // Milliseconds row since that kind reads a whole number from 0 to max, and the 3 is stored in
    // restAfterRounds as a count of rounds.
    return table;
}

}  // namespace melvora::settings
