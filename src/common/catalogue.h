#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/languages.h"

namespace melvora {

// Every phrase of the logic that a pupil sees or hears, by what it says.
// Each language writes each one whole (common/lang/*.cpp); "{1}" and "{2}"
// mark where a number, a fraction or a name goes.
enum class Phrase {
    // The outcome, the help panel, the three refusals
    Right,                     // "Esatto"
    Wrong,                     // "Errato"
    HelpQuestion,              // "Ti aiuto ?"
    HelpYes,                   // "SI"
    HelpNo,                    // "NO"
    HelpYesSaid,               // "sì": the yes key as said (a voice spells a short word in capitals)
    HelpNoSaid,                // "no"
    HelpTitle,                 // "AIUTO"
    ThreeRefusals,             // "Hai già fatto 3 tentativi. \rOra intervengo io. "
    ThreeRefusalsTitle,        // "Attenzione"
    OutcomeThenHelp,           // "{1}. {2}": the outcome, then the offer of help, in one phrase
    OutcomeExplainedThenHelp,  // "{1}. {2} {3}": the outcome, the mistake's sentence, the offer
    // Why a key does nothing now, said as a notice
    IdleAnswerHelpFirst,
    IdleNewWhenDone,
    IdleExitWhenDone,
    IdleFractionDone,
    IdleDenominatorTwoDigits,
    IdleNumeratorTwoDigits,
    IdleNumeratorNoZero,
    IdleNumeratorFirst,
    IdleLineThere,
    IdleNothingToClear,
    IdleDenominatorFirst,
    IdleFractionFirst,
    IdleNotDivided,
    IdleAllColoured,
    IdleNoMoreThanDenominator,
    IdleOnePartOnly,
    IdleCountPastParts,
    IdleTwoPartsAtLeast,
    IdleColourOneFirst,
    // The typing and the window read aloud
    Bar,  // "fratto"
    FractionCleared,
    DenominatorCleared,
    NumeratorCleared,
    NumeratorIs,          // "numeratore {1}"
    FractionBeyondWords,  // "{1} fratto {2}"
    FractionSaid,         // "Frazione: {1}"
    OutcomeAndScore,      // "{1}. Risposte esatte {2}, errate {3}" ({1} the outcome)
    SquareSaid,           // "Il quadrato: {1}"
    IdleNotice,           // "Ora non fa niente: {1}"
    RowSaid,              // "riga: {1}"
    ScanResting,          // "La scansione si ferma. Premi per ripartire."
    // The mistake a wrong answer shows, said after "Errato"
    MistakeWhiteParts,               // "Hai contato le parti bianche."
    MistakeSwapped,                  // "Hai scambiato numeratore\re denominatore."
    MistakeColouredAsDenominator,    // "Sotto la linea va il numero\rdi tutte le parti."
    MistakePartsAndColouredSwapped,  // "Hai diviso il quadrato nel numero\rdelle parti da colorare."
    MistakePartToPart,               // "Hai confrontato le parti colorate\rcon quelle bianche."
    MistakeEquivalent,               // "Vale lo stesso, ma conta le parti\rcome sono divise."
    // The square as a sighted pupil sees it ({1} parts, {2} coloured)
    SquareNotDivided,
    SquareNoneColoured,
    SquareOneColoured,
    SquareColoured,
    // The score panel, as read
    ScoreOperation,
    ScoreRight,
    ScoreWrong,
    ScorePartial,  // "Tempo parziale {1} secondi"
    ScoreTotal,    // "Tempo totale {1} secondi"
    // The score panel's column headings, one word over each column
    ScoreColumnsTop,     // "Oper.    Risp.       Risp.    Tempo      Tempo "
    ScoreColumnsBottom,  // "        esatte      errate   parziale     totale"
    // The keys' captions, as shown (their letter is their caption's first)
    KeyLine,
    KeyClear,
    KeyCheck,
    KeyNewFraction,
    KeyDone,  // exercise 1's "Esco"
    KeyExit,  // exercise 2's "Esci"
    KeyNumeratorRow,
    KeyDenominatorRow,
    KeyPlus,   // "+" as said: "più"
    KeyMinus,  // "-" as said: "meno"
    KeyInRow,  // "{1} {2}": a "+" or "-" key with its row, "numeratore più"
    // What exercise 2's "+" and "-" keys do, for a screen reader
    KeyColourMoreDoes,  // "colora una parte in più; riga in alto, del numeratore"
    KeyColourLessDoes,
    KeyPartsMoreDoes,  // "divide il quadrato in una parte in più; riga in basso, del denominatore"
    KeyPartsLessDoes,
    // The tasks
    Subject,
    Task1,
    Task2,
    // The start window and "Chi sei?"
    StartWrite,
    StartBuild,
    StartExit,
    StartAuthor,
    StartInstructions,
    StartWriteSaid,  // the first key as the voice names it: "scrivere il valore"
    StartBuildSaid,  // "costruire la figura"
    StartWaysIn,     // the ways in, under the version: "Mouse \rTastiera, Tastierino\rScansione manuale"
    KeyClose,        // the instructions' and author's key: "C h i u d i"
    WhoAreYou,       // "Chi sei?"
    WhoAreYouSaid,   // "chi sei? {1}"
    MoreNames,       // "Altri nomi"
    MoreNamesSaid,   // "altri nomi", as said
    PageOf,          // "pagina {1} di {2}"
    // The instructions window's page and the author window's paragraph,
    // each whole, lines broken by "\r"
    InstructionsPage,
    AuthorPage,
    count_
};

inline constexpr std::size_t phraseCount = static_cast<std::size_t>(Phrase::count_);

// The logic's words in one language: the port the logic asks for every
// phrase, number and fraction it shows or says.
class Words {
public:
    virtual ~Words() = default;
    virtual Language language() const = 0;
    // The phrase whole, its slots still marked.
    virtual std::string_view phrase(Phrase which) const = 0;
    // A whole number as it is said, zero to twenty; beyond that its digits,
    // which every voice reads in its own language.
    virtual std::string number(int n) const = 0;
    // A fraction in words with the language's grammar ("tre quinti",
    // "three fifths", 五分之三); numbers beyond 9 over 10 as "{1} fratto {2}".
    virtual std::string fraction(int numerator, int denominator) const = 0;
    // The square: "non diviso in parti", "diviso in cinque parti, due colorate".
    std::string square(int parts, int coloured) const;
    // A text as the voice should read it: line breaks as blanks, a caption
    // spelled out with blanks between its letters closed up ("E S C I "
    // "ESCI"), the arrows that point at a row's keys dropped, whole numbers
    // as words.
    std::string spoken(std::string_view shown) const;
    // A phrase with its slots filled.
    std::string said(Phrase which, std::string_view first = {}, std::string_view second = {},
                     std::string_view third = {}) const;
};

// Everything the logic can say in a language, as said: every phrase with
// sample slots, every fraction of 0 to 9 over 2 to 10, the numbers, the
// squares. What the voice tests read aloud.
std::vector<std::string> everythingSaid(const Words& words);

// The catalogue of a language. Always there: every language has every phrase.
const Words& wordsOf(Language language);

// A window's fixed caption, as its layout table writes it in Italian, in the
// language of `words`: the phrase whose Italian it is (its blanks aside),
// else the caption as written. Italian captions come back as they stand.
std::string_view shownCaption(std::string_view italian, const Words& words);

// "{1}", "{2}", "{3}" in `phrase` replaced by the texts given.
std::string filled(std::string_view phrase, std::string_view first, std::string_view second = {},
                   std::string_view third = {});

namespace lang {

// One language's table as its file writes it: each phrase beside its key, so
// a reviewer reads the pair and a missing key is found by the table test.
struct Entry {
    Phrase key;
    std::string_view text;
};

struct Table {
    Language language;
    std::string_view reviewed;  // "no", or who reviewed it and when
    std::span<const Entry> phrases;
    std::span<const std::string_view> numbers;  // zero to twenty
    std::string (*fraction)(int numerator, int denominator);
    // The square in the language's own grammar, where the four square phrases
    // with their counts do not say it well; null: those phrases.
    std::string (*square)(int parts, int coloured) = nullptr;
};

const Table& italian();
const Table& english();
const Table& romanian();
const Table& albanian();
const Table& arabic();
const Table& chinese();
const Table& ukrainian();

const Table& tableOf(Language language);

}  // namespace lang

}  // namespace melvora
