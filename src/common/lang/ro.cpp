// Română.
// reviewed: no (written by the program's developers, not yet read by a native speaker)
#include <array>

#include "common/catalogue.h"

namespace melvora::lang {

namespace {

using P = Phrase;

// Each entry pairs a Phrase with its Romanian wording. {1}, {2} and {3} mark places for values and
// must survive any rewording. Right and Wrong carry no full stop, because templates such as
// OutcomeThenHelp put one after {1}: filled with Wrong and HelpQuestion it reads "Greșit. Te
// ajut?". The Idle reasons start in lower case so that they fit behind the colon of IdleNotice.
// IdleFractionDone quotes the label in KeyNewFraction, and IdleAnswerHelpFirst quotes
// HelpQuestion, so change each pair together. The score times put the count after the noun, as
// Romanian needs "de" before the noun from 20 up.
constexpr std::array<Entry, phraseCount> phrases{{
    {P::Right, "Corect"},
    {P::Wrong, "Gre\u0219it"},
    {P::HelpQuestion, "Te ajut?"},
    {P::HelpYes, "DA"},
    {P::HelpNo, "NU"},
    {P::HelpYesSaid, "da"},
    {P::HelpNoSaid, "nu"},
    {P::HelpTitle, "AJUTOR"},
    {P::ThreeRefusals, "Ai \u00eencercat deja de trei ori. \rAcum te ajut eu. "},
    {P::ThreeRefusalsTitle, "Aten\u021bie"},
    {P::OutcomeThenHelp, "{1}. {2}"},
    {P::OutcomeExplainedThenHelp, "{1}. {2} {3}"},
    {P::IdleAnswerHelpFirst, "mai \u00eent\u00e2i r\u0103spunde la \u00eentrebare: Te ajut?"},
    {P::IdleNewWhenDone, "treci la o frac\u021bie nou\u0103 c\u00e2nd aceasta este gata"},
    {P::IdleExitWhenDone, "ie\u0219i c\u00e2nd frac\u021bia este gata"},
    {P::IdleFractionDone, "frac\u021bia este gata: apas\u0103 Frac\u021bie nou\u0103"},
    {P::IdleDenominatorTwoDigits, "numitorul are deja dou\u0103 cifre"},
    {P::IdleNumeratorTwoDigits, "num\u0103r\u0103torul are deja dou\u0103 cifre"},
    {P::IdleNumeratorNoZero, "num\u0103r\u0103torul nu \u00eencepe cu zero"},
    {P::IdleNumeratorFirst, "mai \u00eent\u00e2i scrie num\u0103r\u0103torul"},
    {P::IdleLineThere, "linia exist\u0103 deja"},
    {P::IdleNothingToClear, "nu este nimic de \u0219ters"},
    {P::IdleDenominatorFirst, "mai \u00eent\u00e2i scrie numitorul"},
    {P::IdleFractionFirst, "mai \u00eent\u00e2i scrie frac\u021bia"},
    {P::IdleNotDivided,
     "p\u0103tratul nu este \u00eenc\u0103 \u00eemp\u0103r\u021bit \u00een p\u0103r\u021bi: mai "
     "\u00eent\u00e2i "
     "\u00eemparte-l cu r\u00e2ndul de jos"},
    {P::IdleAllColoured, "toate p\u0103r\u021bile sunt deja colorate"},
    {P::IdleNoMoreThanDenominator,
     "nu se coloreaz\u0103 mai multe p\u0103r\u021bi dec\u00e2t spune numitorul"},
    {P::IdleOnePartOnly, "este colorat\u0103 o singur\u0103 parte: mai pu\u021bin nu se poate"},
    {P::IdleCountPastParts,
     "num\u0103rul p\u0103r\u021bilor colorate trece de p\u0103r\u021bile p\u0103tratului: apas\u0103 din "
     "nou "
     "ca s\u0103 sco\u021bi din ele"},
    {P::IdleTwoPartsAtLeast, "p\u0103tratul are deja cel mai mic num\u0103r de p\u0103r\u021bi, dou\u0103"},
    {P::IdleColourOneFirst, "mai \u00eent\u00e2i coloreaz\u0103 cel pu\u021bin o parte"},
    {P::Bar, "supra"},
    {P::FractionCleared, "frac\u021bia a fost \u0219tears\u0103"},
    {P::DenominatorCleared, "numitorul a fost \u0219ters"},
    {P::NumeratorCleared, "num\u0103r\u0103torul a fost \u0219ters"},
    {P::NumeratorIs, "num\u0103r\u0103tor {1}"},
    {P::FractionBeyondWords, "{1} supra {2}"},
    {P::FractionSaid, "Frac\u021bia: {1}"},
    {P::OutcomeAndScore, "{1}. R\u0103spunsuri corecte {2}, gre\u0219ite {3}"},
    {P::SquareSaid, "P\u0103tratul: {1}"},
    {P::IdleNotice, "Acum nu face nimic: {1}"},
    {P::RowSaid, "r\u00e2ndul: {1}"},
    {P::ScanResting, "Scanarea se opre\u0219te. Apas\u0103 ca s\u0103 porneasc\u0103 din nou."},
    {P::MistakeWhiteParts, "Ai num\u0103rat p\u0103r\u021bile albe."},
    {P::MistakeSwapped, "Ai inversat num\u0103r\u0103torul\rcu numitorul."},
    {P::MistakeColouredAsDenominator, "Sub linie se scrie num\u0103rul\rtuturor p\u0103r\u021bilor."},
    {P::MistakePartsAndColouredSwapped,
     "Ai \u00eemp\u0103r\u021bit p\u0103tratul \u00een num\u0103rul\rp\u0103r\u021bilor de colorat."},
    {P::MistakePartToPart, "Ai comparat p\u0103r\u021bile colorate\rcu cele albe."},
    {P::MistakeEquivalent,
     "Are aceea\u0219i valoare, dar num\u0103r\u0103 p\u0103r\u021bile\ra\u0219a cum sunt "
     "\u00eemp\u0103r\u021bite."},
    {P::SquareNotDivided, "ne\u00eemp\u0103r\u021bit \u00een p\u0103r\u021bi"},
    {P::SquareNoneColoured, "\u00eemp\u0103r\u021bit \u00een p\u0103r\u021bi: {1}, niciuna colorat\u0103"},
    {P::SquareOneColoured, "\u00eemp\u0103r\u021bit \u00een p\u0103r\u021bi: {1}, una colorat\u0103"},
    {P::SquareColoured, "\u00eemp\u0103r\u021bit \u00een p\u0103r\u021bi: {1}, colorate: {2}"},
    {P::ScoreOperation, "Exerci\u021biul {1}"},
    {P::ScoreRight, "R\u0103spunsuri corecte {1}"},
    {P::ScoreWrong, "R\u0103spunsuri gre\u0219ite {1}"},
    {P::ScorePartial, "Timpul r\u0103spunsului: secunde {1}"},
    {P::ScoreTotal, "Timpul total: secunde {1}"},
    {P::ScoreColumnsTop, "Nr.    R\u0103sp.       R\u0103sp.    Timp      Timp "},
    {P::ScoreColumnsBottom, "        corecte      gre\u0219ite   par\u021bial     total"},
    {P::KeyLine, "Linie"},
    {P::KeyClear, "\u0218terge"},
    {P::KeyCheck, "Verific\u0103"},
    {P::KeyNewFraction, "Frac\u021bie nou\u0103"},
    {P::KeyDone, "Ie\u0219ire"},
    {P::KeyExit, "Ie\u0219ire"},
    {P::KeyNumeratorRow, "Num\u0103r\u0103tor -->  "},
    {P::KeyDenominatorRow, "Numitor-->"},
    {P::KeyPlus, "plus"},
    {P::KeyMinus, "minus"},
    {P::KeyInRow, "{1} {2}"},
    {P::KeyColourMoreDoes, "coloreaz\u0103 \u00eenc\u0103 o parte; r\u00e2ndul de sus, al num\u0103r\u0103torului"},
    {P::KeyColourLessDoes, "coloreaz\u0103 o parte mai pu\u021bin; r\u00e2ndul de sus, al num\u0103r\u0103torului"},
    {P::KeyPartsMoreDoes, "\u00eemparte p\u0103tratul \u00eentr-o parte \u00een plus; r\u00e2ndul de jos, al numitorului"},
    {P::KeyPartsLessDoes, "\u00eemparte p\u0103tratul \u00eentr-o parte mai pu\u021bin; r\u00e2ndul de jos, al numitorului"},
    {P::Subject, "Subiect:      FRAC\u021aIILE UNUI \u00ceNTREG"},
    {P::Task1, "Sarcin\u0103:     SCRIE VALOAREA P\u0102R\u021aILOR COLORATE"},
    {P::Task2, "Sarcin\u0103:  CONSTRUIE\u0218TE DESENUL"},
    {P::StartWrite, "SCRIE VALOAREA P\u0102R\u021aILOR COLORATE"},
    {P::StartBuild, "CONSTRUIE\u0218TE DESENUL"},
    {P::StartExit, "I E \u0218 I R E "},
    {P::StartAuthor, "Autor"},
    {P::StartInstructions, "Instruc\u021biuni"},
    {P::StartWriteSaid, "scrie valoarea"},
    {P::StartBuildSaid, "construie\u0219te desenul"},
    {P::StartWaysIn, "Mouse \rTastatur\u0103, butoane\rScanare manual\u0103"},
    {P::KeyClose, "\u00ce n c h i d e"},
    {P::WhoAreYou, "Cine e\u0219ti?"},
    {P::WhoAreYouSaid, "cine e\u0219ti? {1}"},
    {P::MoreNames, "Alte nume"},
    {P::MoreNamesSaid, "alte nume"},
    {P::PageOf, "pagina {1} din {2}"},
    {P::InstructionsPage,
     " Datele se pot introduce cu: \r"
     "\r"
     " - tastatura numerică\r"
     " - tastatura\r"
     " - mouse-ul\r"
     " - scanarea manuală\r"
     "\r"
     " CA SĂ FOLOSEȘTI MOUSE-UL\r"
     " Fă clic pe tastatura de pe ecran.\r"
     "\r"
     " CA SĂ FOLOSEȘTI TASTATURA\r"
     " Apasă numărul de ordine al butonului.\r"
     " După numărul 9 apasă litera de început a butonului.\r"
     "\r"
     " CA SĂ FOLOSEȘTI SCANAREA MANUALĂ \r"
     " Apasă BARA DE SPAȚIU ca să alegi, apasă tasta de confirmare ca să confirmi.\r"
     "\r"
     " ATENȚIE\r"
     " Se acceptă numere de cel mult 2 cifre.\r"
     "\r"},
    {P::AuthorPage,
     "Pe site-ul autorului găsești și alte programe\r"
     "de matematică pentru școala primară:\r"
     "\r"
     " - numerele naturale și valoarea pozițională\r"
     " - cele patru operații și tabla înmulțirii\r"
     " - fracțiile și numerele zecimale\r"
     " - măsurile și geometria\r"
     " - problemele"},
}};

// The index is the number itself, from 0 to 20: numbers[12] is "doisprezece". Square brackets on
// std::array do no range check, so a reader has to stay below 21. These are the counting forms,
// with "unu" and "doi". fraction does not read them, as it needs the feminine forms in numerators,
// but they go into table. Two words swapped here would still compile and simply name the wrong
// numbers.
constexpr std::array<std::string_view, 21> numbers{"zero",
                                                   "unu",
                                                   "doi",
                                                   "trei",
                                                   "patru",
                                                   "cinci",
                                                   "\u0219ase",
                                                   "\u0219apte",
                                                   "opt",
                                                   "nou\u0103",
                                                   "zece",
                                                   "unsprezece",
                                                   "doisprezece",
                                                   "treisprezece",
                                                   "paisprezece",
                                                   "cincisprezece",
                                                   "\u0219aisprezece",
                                                   "\u0219aptesprezece",
                                                   "optsprezece",
                                                   "nou\u0103sprezece",
                                                   "dou\u0103zeci"};

// The numerator agrees with the feminine fraction: "o doime", "dou\u0103 treimi".
constexpr std::array<std::string_view, 10> numerators{
    "zero", "o", "dou\u0103", "trei", "patru", "cinci", "\u0219ase", "\u0219apte", "opt", "nou\u0103"};
// Names of a single part, indexed by the denominator: one[4] is "pătrime". Slots 0 and 1 only hold
// the place, so that the denominator can be used as the index without a subtraction, and 2 to 10
// are the denominators with a name. The order and length must match those of many, because
// fraction uses one index for both.
constexpr std::array<std::string_view, 11> one{
    "",       "",       "doime", "treime", "p\u0103trime", "cincime", "\u0219esime", "\u0219eptime",
    "optime", "nouime", "zecime"};
// The plural of the same names, used for each numerator except 1, zero included. fraction(2, 7)
// takes many[7] and gives "două șeptimi", while fraction(1, 7) takes one[7] and gives "o șeptime".
constexpr std::array<std::string_view, 11> many{
    "",       "",       "doimi", "treimi", "p\u0103trimi", "cincimi", "\u0219esimi", "\u0219eptimi",
    "optimi", "nouimi", "zecimi"};

// "o cincime", "trei cincimi", "zero cincimi".
std::string fraction(int n, int d) {
    // One index serves both lists of names. The cast changes the type and checks nothing: d has to
    // be 2 to 10 on entry, since a negative value would turn into a huge index and 11 lies past
    // the end of both arrays.
    const auto i = static_cast<std::size_t>(d);
    // n has to be 0 to 9, the range of numerators. Both words are turned into std::string first,
    // since a std::string_view cannot be joined to a literal with +. The test on n picks the list,
    // and only the chosen one is read: fraction(3, 4) gives "trei pătrimi".
    return std::string(numerators[static_cast<std::size_t>(n)]) + " " +
           std::string(n == 1 ? one[i] : many[i]);
}

// Ties the wording, the number words and the fraction builder to Language::ro. A constexpr object
// accepts only constant expressions; fraction does its work at run time, but naming it here gives
// just its address, which is a constant. The Chinese table passes a sixth value, its own square
// function. Here that one is left at its default, so the Romanian wording for a square is what the
// Square phrases hold.
constexpr Table table{Language::ro, "no", phrases, numbers, fraction};

}  // namespace

// The one name here that other source files can link to. The rest sits in the unnamed namespace,
// and fraction has to: the Albanian, Ukrainian and Chinese files also define fraction(int, int) in
// melvora::lang, and with external linkage the linker would meet the same function several times.
const Table& romanian() {
    // Hands out a reference to the one constant object, so the caller may keep it for the life of
    // the program. The object is initialised at compile time and is therefore ready even for code
    // that runs while other static objects are being constructed.
    return table;
}

}  // namespace melvora::lang
