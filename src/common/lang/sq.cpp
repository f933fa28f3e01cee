// Shqip.
// reviewed: no (written by the program's developers, not yet read by a native speaker)
#include <array>

#include "common/catalogue.h"

namespace melvora::lang {

namespace {

using P = Phrase;

// The outer braces belong to std::array and the inner pair to the plain array inside it; with a
// single pair the first entry would be taken for that whole array. An entry beyond phraseCount
// fails to compile, but a list that is too short need not, so a new Phrase needs its line here.
// SquareOneColoured is separate from SquareColoured because one part takes the singular "një e
// ngjyrosur" and more take the plural "të ngjyrosura". The last two pages hold their letters
// unescaped, so the file must stay in UTF-8 even though the other texts use escapes.
constexpr std::array<Entry, phraseCount> phrases{{
    {P::Right, "Sakt\u00eb"},
    {P::Wrong, "Gabim"},
    {P::HelpQuestion, "T\u00eb ndihmoj?"},
    {P::HelpYes, "PO"},
    {P::HelpNo, "JO"},
    {P::HelpYesSaid, "po"},
    {P::HelpNoSaid, "jo"},
    {P::HelpTitle, "NDIHM\u00cb"},
    {P::ThreeRefusals, "Ke provuar tashm\u00eb tri her\u00eb. \rTani t\u00eb ndihmoj un\u00eb. "},
    {P::ThreeRefusalsTitle, "Kujdes"},
    {P::OutcomeThenHelp, "{1}. {2}"},
    {P::OutcomeExplainedThenHelp, "{1}. {2} {3}"},
    {P::IdleAnswerHelpFirst, "m\u00eb par\u00eb p\u00ebrgjigju pyetjes: T\u00eb ndihmoj?"},
    {P::IdleNewWhenDone, "kalon te nj\u00eb thyes\u00eb e re kur kjo t\u00eb mbaroj\u00eb"},
    {P::IdleExitWhenDone, "del kur thyesa t\u00eb mbaroj\u00eb"},
    {P::IdleFractionDone, "thyesa mbaroi: shtyp Thyes\u00eb e re"},
    {P::IdleDenominatorTwoDigits, "em\u00ebruesi ka tashm\u00eb dy shifra"},
    {P::IdleNumeratorTwoDigits, "num\u00ebruesi ka tashm\u00eb dy shifra"},
    {P::IdleNumeratorNoZero, "num\u00ebruesi nuk fillon me zero"},
    {P::IdleNumeratorFirst, "m\u00eb par\u00eb shkruaj num\u00ebruesin"},
    {P::IdleLineThere, "vija \u00ebsht\u00eb tashm\u00eb"},
    {P::IdleNothingToClear, "nuk ka asgj\u00eb p\u00ebr t\u00eb fshir\u00eb"},
    {P::IdleDenominatorFirst, "m\u00eb par\u00eb shkruaj em\u00ebruesin"},
    {P::IdleFractionFirst, "m\u00eb par\u00eb shkruaj thyes\u00ebn"},
    {P::IdleNotDivided,
     "katrori nuk \u00ebsht\u00eb ende i ndar\u00eb n\u00eb pjes\u00eb: m\u00eb par\u00eb ndaje me rreshtin "
     "posht\u00eb"},
    {P::IdleAllColoured, "t\u00eb gjitha pjes\u00ebt jan\u00eb tashm\u00eb t\u00eb ngjyrosura"},
    {P::IdleNoMoreThanDenominator,
     "nuk ngjyrosen m\u00eb shum\u00eb pjes\u00eb se sa thot\u00eb em\u00ebruesi"},
    {P::IdleOnePartOnly,
     "\u00ebsht\u00eb ngjyrosur vet\u00ebm nj\u00eb pjes\u00eb: m\u00eb pak nuk b\u00ebhet"},
    {P::IdleCountPastParts,
     "num\u00ebri i pjes\u00ebve t\u00eb ngjyrosura kalon pjes\u00ebt e katrorit: shtyp p\u00ebrs\u00ebri "
     "p\u00ebr t\u00eb hequr"},
    {P::IdleTwoPartsAtLeast,
     "katrori ka tashm\u00eb m\u00eb pak pjes\u00eb q\u00eb mund t\u00eb ket\u00eb, dy"},
    {P::IdleColourOneFirst, "m\u00eb par\u00eb ngjyros t\u00eb pakt\u00ebn nj\u00eb pjes\u00eb"},
    {P::Bar, "mbi"},
    {P::FractionCleared, "thyesa u fshi"},
    {P::DenominatorCleared, "em\u00ebruesi u fshi"},
    {P::NumeratorCleared, "num\u00ebruesi u fshi"},
    {P::NumeratorIs, "num\u00ebruesi {1}"},
    {P::FractionBeyondWords, "{1} mbi {2}"},
    {P::FractionSaid, "Thyesa: {1}"},
    {P::OutcomeAndScore, "{1}. P\u00ebrgjigje t\u00eb sakta {2}, t\u00eb gabuara {3}"},
    {P::SquareSaid, "Katrori: {1}"},
    {P::IdleNotice, "Tani nuk b\u00ebn asgj\u00eb: {1}"},
    {P::RowSaid, "rreshti: {1}"},
    {P::ScanResting, "Skanimi ndalon. Shtyp q\u00eb t\u00eb nis\u00eb p\u00ebrs\u00ebri."},
    {P::MistakeWhiteParts, "Ke num\u00ebruar pjes\u00ebt e bardha."},
    {P::MistakeSwapped, "Ke ngat\u00ebrruar num\u00ebruesin\rme em\u00ebruesin."},
    {P::MistakeColouredAsDenominator, "N\u00ebn vij\u00eb shkruhet numri\ri t\u00eb gjitha pjes\u00ebve."},
    {P::MistakePartsAndColouredSwapped,
     "E ndave katrorin n\u00eb numrin\re pjes\u00ebve p\u00ebr t'u ngjyrosur."},
    {P::MistakePartToPart, "Ke krahasuar pjes\u00ebt e ngjyrosura\rme ato t\u00eb bardha."},
    {P::MistakeEquivalent,
     "Ka t\u00eb nj\u00ebjt\u00ebn vler\u00eb, por num\u00ebro pjes\u00ebt\rsi\u00e7 jan\u00eb ndar\u00eb."},
    {P::SquareNotDivided, "i pandar\u00eb n\u00eb pjes\u00eb"},
    {P::SquareNoneColoured, "i ndar\u00eb n\u00eb {1} pjes\u00eb, asnj\u00eb e ngjyrosur"},
    {P::SquareOneColoured, "i ndar\u00eb n\u00eb {1} pjes\u00eb, nj\u00eb e ngjyrosur"},
    {P::SquareColoured, "i ndar\u00eb n\u00eb {1} pjes\u00eb, {2} t\u00eb ngjyrosura"},
    {P::ScoreOperation, "Ushtrimi {1}"},
    {P::ScoreRight, "P\u00ebrgjigje t\u00eb sakta {1}"},
    {P::ScoreWrong, "P\u00ebrgjigje t\u00eb gabuara {1}"},
    {P::ScorePartial, "Koha e p\u00ebrgjigjes {1} sekonda"},
    {P::ScoreTotal, "Koha gjithsej {1} sekonda"},
    {P::ScoreColumnsTop, "Nr.    P\u00ebrgj.       P\u00ebrgj.    Koha      Koha "},
    {P::ScoreColumnsBottom, "        sakta      gabim   pjesore     gjithsej"},
    {P::KeyLine, "Vija"},
    {P::KeyClear, "Fshi"},
    {P::KeyCheck, "Kontrollo"},
    {P::KeyNewFraction, "Thyes\u00eb e re"},
    {P::KeyDone, "Dil"},
    {P::KeyExit, "Dil"},
    {P::KeyNumeratorRow, "Num\u00ebruesi -->  "},
    {P::KeyDenominatorRow, "Em\u00ebruesi-->"},
    {P::KeyPlus, "plus"},
    {P::KeyMinus, "minus"},
    {P::KeyInRow, "{1} {2}"},
    {P::KeyColourMoreDoes, "ngjyros nj\u00eb pjes\u00eb m\u00eb shum\u00eb; rreshti lart, i num\u00ebruesit"},
    {P::KeyColourLessDoes, "ngjyros nj\u00eb pjes\u00eb m\u00eb pak; rreshti lart, i num\u00ebruesit"},
    {P::KeyPartsMoreDoes, "e ndan katrorin n\u00eb nj\u00eb pjes\u00eb m\u00eb shum\u00eb; rreshti posht\u00eb, i em\u00ebruesit"},
    {P::KeyPartsLessDoes, "e ndan katrorin n\u00eb nj\u00eb pjes\u00eb m\u00eb pak; rreshti posht\u00eb, i em\u00ebruesit"},
    {P::Subject, "Tema:      THYESAT E NJ\u00cb T\u00cb T\u00cbR\u00cb"},
    {P::Task1, "Detyra:     SHKRUAJ VLER\u00cbN E PJES\u00cbVE T\u00cb NGJYROSURA"},
    {P::Task2, "Detyra:  ND\u00cbRTO VIZATIMIN"},
    {P::StartWrite, "SHKRUAJ VLER\u00cbN E PJES\u00cbVE T\u00cb NGJYROSURA"},
    {P::StartBuild, "ND\u00cbRTO VIZATIMIN"},
    {P::StartExit, "D I L "},
    {P::StartAuthor, "Autori"},
    {P::StartInstructions, "Udh\u00ebzime"},
    {P::StartWriteSaid, "shkruaj vler\u00ebn"},
    {P::StartBuildSaid, "nd\u00ebrto vizatimin"},
    {P::StartWaysIn, "Maus \rTastier\u00eb, butona\rSkanim manual"},
    {P::KeyClose, "M b y l l"},
    {P::WhoAreYou, "Kush je?"},
    {P::WhoAreYouSaid, "kush je? {1}"},
    {P::MoreNames, "Em\u00ebra t\u00eb tjer\u00eb"},
    {P::MoreNamesSaid, "em\u00ebra t\u00eb tjer\u00eb"},
    {P::PageOf, "faqja {1} nga {2}"},
    {P::InstructionsPage,
     " Të dhënat mund të futen me: \r"
     "\r"
     " - tastierën numerike\r"
     " - tastierën\r"
     " - miun\r"
     " - skanimin me dorë\r"
     "\r"
     " PËR TË PËRDORUR MIUN\r"
     " Kliko mbi tastierën në ekran.\r"
     "\r"
     " PËR TË PËRDORUR TASTIERËN\r"
     " Shtyp numrin rendor të butonit.\r"
     " Pas numrit 9 shtyp shkronjën e parë të butonit.\r"
     "\r"
     " PËR TË PËRDORUR SKANIMIN ME DORË \r"
     " Shtyp SHIRITIN E HAPËSIRËS për të zgjedhur, shtyp tastin e konfirmimit për të konfirmuar.\r"
     "\r"
     " KUJDES\r"
     " Pranohen numra me jo më shumë se 2 shifra.\r"
     "\r"},
    {P::AuthorPage,
     "Në faqen e autorit mund të gjesh programe të tjera\r"
     "matematike për shkollën fillore:\r"
     "\r"
     " - numrat natyrorë dhe vlera vendore\r"
     " - katër veprimet dhe tabela e shumëzimit\r"
     " - thyesat dhe numrat dhjetorë\r"
     " - matjet dhe gjeometria\r"
     " - problemat"},
}};

constexpr std::array<std::string_view, 21> numbers{"zero",
                                                   "nj\u00eb",
                                                   "dy",
                                                   "tre",
                                                   "kat\u00ebr",
                                                   "pes\u00eb",
                                                   "gjasht\u00eb",
                                                   "shtat\u00eb",
                                                   "tet\u00eb",
                                                   "n\u00ebnt\u00eb",
                                                   "dhjet\u00eb",
                                                   "nj\u00ebmb\u00ebdhjet\u00eb",
                                                   "dymb\u00ebdhjet\u00eb",
                                                   "tremb\u00ebdhjet\u00eb",
                                                   "kat\u00ebrmb\u00ebdhjet\u00eb",
                                                   "pes\u00ebmb\u00ebdhjet\u00eb",
                                                   "gjasht\u00ebmb\u00ebdhjet\u00eb",
                                                   "shtat\u00ebmb\u00ebdhjet\u00eb",
                                                   "tet\u00ebmb\u00ebdhjet\u00eb",
                                                   "n\u00ebnt\u00ebmb\u00ebdhjet\u00eb",
                                                   "nj\u00ebzet"};

// One part: "nj\u00eb e pesta"; many: "tre t\u00eb pestat".
constexpr std::array<std::string_view, 11> one{
    "",          "",         "e dyta", "e treta",      "e kat\u00ebrta", "e pesta",
    "e gjashta", "e shtata", "e teta", "e n\u00ebnta", "e dhjeta"};
// The form for each numerator but 1, in step with one: the same denominator has the same index, 2
// to 10, and the first two slots only keep that count. Each name carries its linking word, "e" in
// one and "të" here, so fraction adds nothing but a space. Without it in these lists, fraction(3,
// 4) would give "tre katërtat" in place of "tre të katërtat".
constexpr std::array<std::string_view, 11> many{"",
                                                "",
                                                "t\u00eb dytat",
                                                "t\u00eb tretat",
                                                "t\u00eb kat\u00ebrtat",
                                                "t\u00eb pestat",
                                                "t\u00eb gjashtat",
                                                "t\u00eb shtatat",
                                                "t\u00eb tetat",
                                                "t\u00eb n\u00ebntat",
                                                "t\u00eb dhjetat"};

// Builds the spoken fraction from two lookups, the numerator as a number word and the denominator
// as an ordinal. The caller keeps n within 0 to 20 and d within 2 to 10, since neither is tested
// here. Numerators larger than the denominator work as well: fraction(12, 10) gives "dymbëdhjetë
// të dhjetat". The parameters and return type must stay as they are in the other languages,
// because the function goes into a Table, a type they all share.
std::string fraction(int n, int d) {
    // Converted once, because one and many are read at the same place. A d below zero would become
    // a very large unsigned index, so the range has to hold before the call; the cast does not
    // enforce it.
    const auto i = static_cast<std::size_t>(d);
    // The choice between singular and plural rests on the numerator alone, and just the value 1
    // takes the singular: fraction(1, 6) gives "një e gjashta", fraction(0, 6) gives "zero të
    // gjashtat", and 11 takes the plural too. The first std::string is what makes + work here, for
    // a std::string_view and a literal cannot be added. The result is a new string that owns its
    // text.
    return std::string(numbers[static_cast<std::size_t>(n)]) + " " + std::string(n == 1 ? one[i] : many[i]);
}

// The values are matched to Table by position, so their order matters. No sixth value is given,
// unlike in the Chinese table, so no function here words the square. The Square phrases carry that
// wording instead: SquareColoured with 6 and 2 put in reads "i ndarë në 6 pjesë, 2 të ngjyrosura".
constexpr Table table{Language::sq, "no", phrases, numbers, fraction};

}  // namespace

// Stands outside the unnamed namespace so that other source files can link to it, while phrases,
// numbers, one, many and fraction stay private to this one. That privacy is what lets each
// language reuse the same short names; a fraction moved out of there would clash with any namesake
// that has external linkage and the same parameters.
const Table& albanian() {
    // The same const object comes back on each call, so two references from here compare equal by
    // address. It has static storage, and nothing needs to be freed or kept alive by the caller.
    return table;
}

}  // namespace melvora::lang
