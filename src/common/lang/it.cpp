// Italiano: la lingua del programma, da cui vengono tutte le altre.
// reviewed: the program's own Italian (the source of every other catalogue)
#include <array>

#include "common/catalogue.h"

namespace melvora::lang {

namespace {

using P = Phrase;

constexpr std::array<Entry, phraseCount> phrases{{
    {P::Right, "Esatto"},
    {P::Wrong, "Errato"},
    {P::HelpQuestion, "Ti aiuto ?"},
    {P::HelpYes, "SI"},
    {P::HelpNo, "NO"},
    {P::HelpYesSaid, "s\u00ec"},
    {P::HelpNoSaid, "no"},
    {P::HelpTitle, "AIUTO"},
    {P::ThreeRefusals, "Hai gi\u00e0 fatto 3 tentativi. \rOra intervengo io. "},
    {P::ThreeRefusalsTitle, "Attenzione"},
    {P::OutcomeThenHelp, "{1}. {2}"},
    {P::OutcomeExplainedThenHelp, "{1}. {2} {3}"},
    {P::IdleAnswerHelpFirst, "prima rispondi alla domanda: Ti aiuto?"},
    {P::IdleNewWhenDone, "si passa a una nuova frazione quando questa \u00e8 finita"},
    {P::IdleExitWhenDone, "si esce quando la frazione \u00e8 finita"},
    {P::IdleFractionDone, "la frazione \u00e8 finita: premi Nuova frazione"},
    {P::IdleDenominatorTwoDigits, "il denominatore ha gi\u00e0 due cifre"},
    {P::IdleNumeratorTwoDigits, "il numeratore ha gi\u00e0 due cifre"},
    {P::IdleNumeratorNoZero, "il numeratore non comincia con zero"},
    {P::IdleNumeratorFirst, "prima scrivi il numeratore"},
    {P::IdleLineThere, "la linea c'\u00e8 gi\u00e0"},
    {P::IdleNothingToClear, "non c'\u00e8 niente da cancellare"},
    {P::IdleDenominatorFirst, "prima scrivi il denominatore"},
    {P::IdleFractionFirst, "prima scrivi la frazione"},
    {P::IdleNotDivided, "il quadrato non \u00e8 ancora diviso in parti: prima dividilo con la riga in basso"},
    {P::IdleAllColoured, "tutte le parti sono gi\u00e0 colorate"},
    {P::IdleNoMoreThanDenominator, "non si colorano pi\u00f9 parti di quante ne dice il denominatore"},
    {P::IdleOnePartOnly, "\u00e8 colorata una parte sola: meno non si pu\u00f2"},
    {P::IdleCountPastParts,
     "il conto delle parti colorate supera le parti del quadrato: premi ancora per toglierne"},
    {P::IdleTwoPartsAtLeast, "il quadrato ha gi\u00e0 il minimo di due parti"},
    {P::IdleColourOneFirst, "prima colora almeno una parte"},
    {P::Bar, "fratto"},
    {P::FractionCleared, "cancellata la frazione"},
    {P::DenominatorCleared, "cancellato il denominatore"},
    {P::NumeratorCleared, "cancellato il numeratore"},
    {P::NumeratorIs, "numeratore {1}"},
    {P::FractionBeyondWords, "{1} fratto {2}"},
    {P::FractionSaid, "Frazione: {1}"},
    {P::OutcomeAndScore, "{1}. Risposte esatte {2}, errate {3}"},
    {P::SquareSaid, "Il quadrato: {1}"},
    {P::IdleNotice, "Ora non fa niente: {1}"},
    {P::RowSaid, "riga: {1}"},
    {P::ScanResting, "La scansione si ferma. Premi per ripartire."},
    {P::MistakeWhiteParts, "Hai contato le parti bianche."},
    {P::MistakeSwapped, "Hai scambiato numeratore\re denominatore."},
    {P::MistakeColouredAsDenominator, "Sotto la linea va il numero\rdi tutte le parti."},
    {P::MistakePartsAndColouredSwapped, "Hai diviso il quadrato nel numero\rdelle parti da colorare."},
    {P::MistakePartToPart, "Hai confrontato le parti colorate\rcon quelle bianche."},
    {P::MistakeEquivalent, "Vale lo stesso, ma conta le parti\rcome sono divise."},
    {P::SquareNotDivided, "non diviso in parti"},
    {P::SquareNoneColoured, "diviso in {1} parti, nessuna colorata"},
    {P::SquareOneColoured, "diviso in {1} parti, una colorata"},
    {P::SquareColoured, "diviso in {1} parti, {2} colorate"},
    {P::ScoreOperation, "Operazione {1}"},
    {P::ScoreRight, "Risposte esatte {1}"},
    {P::ScoreWrong, "Risposte errate {1}"},
    {P::ScorePartial, "Tempo parziale {1} secondi"},
    {P::ScoreTotal, "Tempo totale {1} secondi"},
    {P::ScoreColumnsTop, "Oper.    Risp.       Risp.    Tempo      Tempo "},
    {P::ScoreColumnsBottom, "        esatte      errate   parziale     totale"},
    {P::KeyLine, "Linea"},
    {P::KeyClear, "Cancella"},
    {P::KeyCheck, "Verifica"},
    {P::KeyNewFraction, "Nuova frazione"},
    {P::KeyDone, "Esco"},
    {P::KeyExit, "Esci"},
    {P::KeyNumeratorRow, "Numeratore -->  "},
    {P::KeyDenominatorRow, "Denominatore-->"},
    {P::KeyPlus, "pi\u00f9"},
    {P::KeyMinus, "meno"},
    {P::KeyInRow, "{1} {2}"},
    {P::KeyColourMoreDoes, "colora una parte in pi\u00f9; riga in alto, del numeratore"},
    {P::KeyColourLessDoes, "colora una parte in meno; riga in alto, del numeratore"},
    {P::KeyPartsMoreDoes, "divide il quadrato in una parte in pi\u00f9; riga in basso, del denominatore"},
    {P::KeyPartsLessDoes, "divide il quadrato in una parte in meno; riga in basso, del denominatore"},
    {P::Subject, "Oggetto:      LE FRAZIONI DI QUANTITA' CONTINUE"},
    {P::Task1, "Compito:     SCRIVI IL VALORE DELLE PARTI COLORATE"},
    {P::Task2, "Compito:  COSTRUISCI LA RAPPRESENTAZIONE GRAFICA"},
    {P::StartWrite, "SCRIVERE IL VALORE DELLE PARTI COLORATE"},
    {P::StartBuild, "COSTRUIRE LA  RAPPRESENTAZIONE  GRAFICA"},
    {P::StartExit, "E S C I "},
    {P::StartAuthor, "Autore"},
    {P::StartInstructions, "Istruzioni"},
    {P::StartWriteSaid, "scrivere il valore"},
    {P::StartBuildSaid, "costruire la figura"},
    {P::StartWaysIn, "Mouse \rTastiera, Tastierino\rScansione manuale"},
    {P::KeyClose, "C h i u d i"},
    {P::WhoAreYou, "Chi sei?"},
    {P::WhoAreYouSaid, "chi sei? {1}"},
    {P::MoreNames, "Altri nomi"},
    {P::MoreNamesSaid, "altri nomi"},
    {P::PageOf, "pagina {1} di {2}"},
    {P::InstructionsPage,
     " I dati possono essere immessi con: \r"
     "\r"
     " - il tastierino\r"
     " - la tastiera\r"
     " - il mouse\r"
     " - la scansione manuale\r"
     "\r"
     " PER UTILIZZARE IL MOUSE\r"
     " Clicca sul tastierino virtuale.\r"
     "\r"
     " PER UTILIZZARE LA TASTIERA\r"
     " Premere il numero ordinale del pulsante.\r"
     " Oltre il numero 9 premere la lettera iniziale dei pulsanti.\r"
     "\r"
     " PER UTILIZZARE LA SCANSIONE MANUALE \r"
     " Premere la BARRA-SPAZIO per scegliere, premere INVIO per confermare il dato.\r"
     "\r"
     " ATTENZIONE\r"
     " Vengono accettati numeri con non più di 2 cifre.\r"
     "\r"},
    {P::AuthorPage,
     "Nel sito dell'autore puoi trovare altri programmi\r"
     "di matematica per la scuola primaria:\r"
     "\r"
     " - i numeri naturali e il valore posizionale\r"
     " - le quattro operazioni e le tabelline\r"
     " - le frazioni e i numeri decimali\r"
     " - le misure e la geometria\r"
     " - i problemi"},
}};

// The index is the number, 0 to 20. These are the forms used in counting, with "uno" for 1;
// fraction and square do not read them, because before a noun Italian says "un" or "una". This
// list is handed over through the table only.
constexpr std::array<std::string_view, 21> numbers{
    "zero",        "uno",      "due",    "tre",         "quattro",  "cinque",     "sei",
    "sette",       "otto",     "nove",   "dieci",       "undici",   "dodici",     "tredici",
    "quattordici", "quindici", "sedici", "diciassette", "diciotto", "diciannove", "venti"};

// The numerator: "un" before a masculine singular ("un quinto").
constexpr std::array<std::string_view, 10> numerators{"zero",   "un",  "due",   "tre",  "quattro",
                                                      "cinque", "sei", "sette", "otto", "nove"};
// Each denominator, one part and many: "un quinto", "tre quinti".
constexpr std::array<std::string_view, 11> one{"",      "",        "mezzo",  "terzo", "quarto", "quinto",
                                               "sesto", "settimo", "ottavo", "nono",  "decimo"};
// Same index as the singular list above, the denominator itself, with two empty fillers in front:
// many[2] is "mezzi", many[10] "decimi". A new denominator has to be added to both lists, at the
// same place.
constexpr std::array<std::string_view, 11> many{"",      "",        "mezzi",  "terzi", "quarti", "quinti",
                                                "sesti", "settimi", "ottavi", "noni",  "decimi"};

// Says a fraction in words by looking up the numerator and the name of the part, each in its own
// list. n must be 0 to 9 and d 2 to 10. The upper limit for n is lower than in English, because
// numerators ends at "nove".
std::string fraction(int n, int d) {
    // The lists are indexed by an unsigned type, so a negative d would become a huge index; the
    // range has to hold before the call.
    const auto i = static_cast<std::size_t>(d);
    // 1/2 gives "un mezzo", 3/4 "tre quarti" and 0/5 "zero quinti": any numerator but one takes
    // the plural. 2/4 is said "due quarti", as it is divided, and not as a half.
    return std::string(numerators[static_cast<std::size_t>(n)]) + " " +
           std::string(n == 1 ? one[i] : many[i]);
}

// Parts are feminine: "una parte", "due parti", "una colorata".
std::string square(int parts, int coloured) {
    // A third set of numerals, with the feminine "una" where numerators has "un" and numbers has
    // "uno". Being static, it is built once and the lambda below can read it without a capture.
    static constexpr std::array<std::string_view, 10> count{"zero",   "una", "due",   "tre",  "quattro",
                                                            "cinque", "sei", "sette", "otto", "nove"};
    // Serves both the parts and the coloured parts, which is possible because both counts refer to
    // the same feminine noun.
    const auto said = [](int n) {
        // Words stop at nine here, so ten and more come out in digits: 9 gives "nove" and 12 gives
        // "12". The test comes before the cast, which keeps negative numbers away from the list.
        return n >= 0 && n <= 9 ? std::string(count[static_cast<std::size_t>(n)]) : std::to_string(n);
    };
    // With no parts the coloured count has no meaning and is not looked at. The same words stand
    // in the SquareNotDivided phrase, so change both.
    if (parts <= 0) return "non diviso in parti";
    // The noun agrees with the number of parts: 1 gives "diviso in una parte, " and 4 gives
    // "diviso in quattro parti, ". The ending after the comma is chosen separately, since the
    // coloured parts have a number of their own.
    std::string text = "diviso in " + said(parts) + (parts == 1 ? " parte, " : " parti, ");
    // None has its own word, in the singular: without this return, zero would come out as "zero
    // colorate".
    if (coloured <= 0) return text + "nessuna colorata";
    // The adjective agrees with the coloured count and not with the parts. square(4, 1) gives
    // "diviso in quattro parti, una colorata"; square(12, 3) gives "diviso in 12 parti, tre
    // colorate".
    return text + said(coloured) + (coloured == 1 ? " colorata" : " colorate");
}

// The second value is the review state as text, here a phrase of its own where the translations
// have "no"; it has to agree with the reviewed line at the top of the file. The last two values
// are the functions themselves, not results, so the words are put together at each call.
constexpr Table table{Language::it, "the program's own", phrases, numbers, fraction, square};

}  // namespace

// Returns a reference to the constant table, without building or copying anything. As the table is
// computed at compile time, it is ready even for code that runs before main.
const Table& italian() {
    return table;
}

}  // namespace melvora::lang
