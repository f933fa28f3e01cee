// English.
// reviewed: no (written by the program's developers, not yet read by a native speaker)
#include <array>

#include "common/catalogue.h"

namespace melvora::lang {

namespace {

using P = Phrase;

// Each text stands beside its key, which is how a line is matched with its counterpart in another
// language; the marks {1} and {2} keep their numbers in translation. IdleFractionDone quotes the
// label of KeyNewFraction, and IdleAnswerHelpFirst the question of HelpQuestion, so they change
// together. The two ScoreColumns texts are lined up by runs of spaces: a longer or shorter word
// moves the columns after it. KeyDone and KeyExit read alike here but differ in Italian, so they
// cannot be merged.
constexpr std::array<Entry, phraseCount> phrases{{
    {P::Right, "Right"},
    {P::Wrong, "Wrong"},
    {P::HelpQuestion, "Need help?"},
    {P::HelpYes, "YES"},
    {P::HelpNo, "NO"},
    {P::HelpYesSaid, "yes"},
    {P::HelpNoSaid, "no"},
    {P::HelpTitle, "HELP"},
    {P::ThreeRefusals, "You have already tried three times. \rNow I will help. "},
    {P::ThreeRefusalsTitle, "Attention"},
    {P::OutcomeThenHelp, "{1}. {2}"},
    {P::OutcomeExplainedThenHelp, "{1}. {2} {3}"},
    {P::IdleAnswerHelpFirst, "first answer the question: Need help?"},
    {P::IdleNewWhenDone, "you go on to a new fraction when this one is finished"},
    {P::IdleExitWhenDone, "you can leave when the fraction is finished"},
    {P::IdleFractionDone, "the fraction is finished: press New fraction"},
    {P::IdleDenominatorTwoDigits, "the denominator already has two digits"},
    {P::IdleNumeratorTwoDigits, "the numerator already has two digits"},
    {P::IdleNumeratorNoZero, "the numerator does not begin with zero"},
    {P::IdleNumeratorFirst, "first write the numerator"},
    {P::IdleLineThere, "the line is already there"},
    {P::IdleNothingToClear, "there is nothing to delete"},
    {P::IdleDenominatorFirst, "first write the denominator"},
    {P::IdleFractionFirst, "first write the fraction"},
    {P::IdleNotDivided, "the square is not divided into parts yet: first divide it with the lower row"},
    {P::IdleAllColoured, "all the parts are already coloured"},
    {P::IdleNoMoreThanDenominator, "you cannot colour more parts than the denominator says"},
    {P::IdleOnePartOnly, "only one part is coloured: there cannot be fewer"},
    {P::IdleCountPastParts,
     "the count of coloured parts is more than the parts of the square: press again to take some away"},
    {P::IdleTwoPartsAtLeast, "the square already has the fewest parts, two"},
    {P::IdleColourOneFirst, "first colour at least one part"},
    {P::Bar, "over"},
    {P::FractionCleared, "the fraction is deleted"},
    {P::DenominatorCleared, "the denominator is deleted"},
    {P::NumeratorCleared, "the numerator is deleted"},
    {P::NumeratorIs, "numerator {1}"},
    {P::FractionBeyondWords, "{1} over {2}"},
    {P::FractionSaid, "Fraction: {1}"},
    {P::OutcomeAndScore, "{1}. Right answers {2}, wrong {3}"},
    {P::SquareSaid, "The square: {1}"},
    {P::IdleNotice, "This does nothing now: {1}"},
    {P::RowSaid, "row: {1}"},
    {P::ScanResting, "The scanning stops. Press to start it again."},
    {P::MistakeWhiteParts, "You counted the white parts."},
    {P::MistakeSwapped, "You swapped the numerator\rand the denominator."},
    {P::MistakeColouredAsDenominator, "Under the line goes the number\rof all the parts."},
    {P::MistakePartsAndColouredSwapped, "You divided the square into the number\rof parts to colour."},
    {P::MistakePartToPart, "You compared the coloured parts\rwith the white ones."},
    {P::MistakeEquivalent, "It is worth the same, but count the parts\ras they are divided."},
    {P::SquareNotDivided, "not divided into parts"},
    {P::SquareNoneColoured, "divided into {1} parts, none coloured"},
    {P::SquareOneColoured, "divided into {1} parts, one coloured"},
    {P::SquareColoured, "divided into {1} parts, {2} coloured"},
    {P::ScoreOperation, "Question {1}"},
    {P::ScoreRight, "Right answers {1}"},
    {P::ScoreWrong, "Wrong answers {1}"},
    {P::ScorePartial, "Time for this answer {1} seconds"},
    {P::ScoreTotal, "Total time {1} seconds"},
    {P::ScoreColumnsTop, "No.    Right       Wrong    Time      Time "},
    {P::ScoreColumnsBottom, "        answers      answers   partial     total"},
    {P::KeyLine, "Line"},
    {P::KeyClear, "Delete"},
    {P::KeyCheck, "Check"},
    {P::KeyNewFraction, "New fraction"},
    {P::KeyDone, "Exit"},
    {P::KeyExit, "Exit"},
    {P::KeyNumeratorRow, "Numerator -->  "},
    {P::KeyDenominatorRow, "Denominator-->"},
    {P::KeyPlus, "plus"},
    {P::KeyMinus, "minus"},
    {P::KeyInRow, "{1} {2}"},
    {P::KeyColourMoreDoes, "colours one part more; top row, the numerator's"},
    {P::KeyColourLessDoes, "colours one part less; top row, the numerator's"},
    {P::KeyPartsMoreDoes, "divides the square into one part more; bottom row, the denominator's"},
    {P::KeyPartsLessDoes, "divides the square into one part less; bottom row, the denominator's"},
    {P::Subject, "Subject:      FRACTIONS OF A WHOLE"},
    {P::Task1, "Task:     WRITE THE VALUE OF THE COLOURED PARTS"},
    {P::Task2, "Task:  BUILD THE PICTURE"},
    {P::StartWrite, "WRITE THE VALUE OF THE COLOURED PARTS"},
    {P::StartBuild, "BUILD THE PICTURE"},
    {P::StartExit, "E X I T "},
    {P::StartAuthor, "Author"},
    {P::StartInstructions, "Instructions"},
    {P::StartWriteSaid, "write the value"},
    {P::StartBuildSaid, "build the picture"},
    {P::StartWaysIn, "Mouse \rKeyboard, keypad\rManual scanning"},
    {P::KeyClose, "C l o s e"},
    {P::WhoAreYou, "Who are you?"},
    {P::WhoAreYouSaid, "who are you? {1}"},
    {P::MoreNames, "More names"},
    {P::MoreNamesSaid, "more names"},
    {P::PageOf, "page {1} of {2}"},
    {P::InstructionsPage,
     " Data can be entered with: \r"
     "\r"
     " - the keypad\r"
     " - the keyboard\r"
     " - the mouse\r"
     " - manual scanning\r"
     "\r"
     " TO USE THE MOUSE\r"
     " Click on the keypad on the screen.\r"
     "\r"
     " TO USE THE KEYBOARD\r"
     " Press the number of the button.\r"
     " Beyond number 9 press the first letter of the button.\r"
     "\r"
     " TO USE MANUAL SCANNING \r"
     " Press the SPACE BAR to choose, press ENTER to confirm.\r"
     "\r"
     " ATTENTION\r"
     " Numbers of no more than 2 digits are accepted.\r"
     "\r"},
    {P::AuthorPage,
     "On the author's website you can find other\r"
     "mathematics programs for primary school:\r"
     "\r"
     " - natural numbers and place value\r"
     " - the four operations and the times tables\r"
     " - fractions and decimal numbers\r"
     " - measures and geometry\r"
     " - word problems"},
}};

// The index is the number itself, 0 to 20. fraction takes its numerators from here and square its
// counts, so a changed word shows in both. English can share one list because its numerals do not
// bend with the noun.
constexpr std::array<std::string_view, 21> numbers{
    "zero",     "one",     "two",     "three",     "four",     "five",     "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};

// The name of a single part, looked up by denominator: one[4] is "quarter". Places 0 and 1 are
// empty so that the index needs no shift.
constexpr std::array<std::string_view, 11> one{"",      "",        "half",   "third", "quarter", "fifth",
                                               "sixth", "seventh", "eighth", "ninth", "tenth"};
// Plurals are written out because adding an s does not serve them all: "half" becomes "halves".
// Both lists must keep the same order, since fraction uses one index for either.
constexpr std::array<std::string_view, 11> many{
    "", "", "halves", "thirds", "quarters", "fifths", "sixths", "sevenths", "eighths", "ninths", "tenths"};

// "one fifth", "three fifths", "zero fifths".
std::string fraction(int n, int d) {
    // d must be 2 to 10 and n 0 to 20, the ranges of the lists, as both are used directly as
    // indexes.
    const auto i = static_cast<std::size_t>(d);
    // Exactly one takes the singular, and zero goes with the plural. 1/2 gives "one half" and 3/4
    // "three quarters"; 2/4 stays "two quarters", since nothing is reduced.
    return std::string(numbers[static_cast<std::size_t>(n)]) + " " + std::string(n == 1 ? one[i] : many[i]);
}

// "one part" but "five parts".
std::string square(int parts, int coloured) {
    // Counts may go past the word list, and are then written in digits: 12 gives "twelve" but 25
    // gives "25".
    const auto said = [](int n) {
        // The range is tested before the cast, so a negative number goes to to_string and does not
        // become a huge index.
        return n >= 0 && n <= 20 ? std::string(numbers[static_cast<std::size_t>(n)]) : std::to_string(n);
    };
    // Zero parts or fewer means there is no division to describe, and coloured is then ignored.
    // The wording is that of SquareNotDivided above; keep the two in step.
    if (parts <= 0) return "not divided into parts";
    // A single part needs the singular noun, which the fixed "{1} parts" of the Square phrases
    // cannot give. The comma and space are added here so that either ending below can follow
    // directly.
    std::string text = "divided into " + said(parts) + (parts == 1 ? " part, " : " parts, ");
    // Catches zero before it could be said as a number: square(4, 0) gives "divided into four
    // parts, none coloured".
    if (coloured <= 0) return text + "none coloured";
    // The count is not held to the number of parts: square(2, 3) gives "divided into two parts,
    // three coloured". The last word has one form for one and for many.
    return text + said(coloured) + " coloured";
}

// Members are filled by position. The phrases are fixed texts with marks, while fraction and
// square are functions because their wording depends on the numbers.
constexpr Table table{Language::en, "no", phrases, numbers, fraction, square};

}  // namespace

// The one way to the table from outside: the rest sits in an unnamed namespace, so every language
// can call its own lists phrases, numbers and table without a clash.
const Table& english() {
    return table;
}

}  // namespace melvora::lang
