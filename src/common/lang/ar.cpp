// العربية, written with its vowel marks, so that the voice reads every vowel.
// reviewed: no (written by the program's developers, not yet read by a native speaker)
#include <array>

#include "common/catalogue.h"

namespace melvora::lang {

namespace {

using P = Phrase;

// The array has phraseCount places: an entry too many does not compile, while places after the
// last entry written are value-initialised. That happens here, as fewer phrases are listed than in
// the English table of the same size. The Square texts are worded as "parts, their number {1}", so
// that the noun keeps one form whatever the number. IdleFractionDone repeats the label of
// KeyNewFraction, and IdleAnswerHelpFirst the question of HelpQuestion: change them together.
constexpr std::array<Entry, phraseCount> phrases{{
    {P::Right, "صَحِيحٌ"},
    {P::Wrong, "خَطَأٌ"},
    {P::HelpQuestion, "هَلْ أُسَاعِدُكَ؟"},
    {P::HelpYes, "نَعَمْ"},
    {P::HelpNo, "لَا"},
    {P::HelpYesSaid, "نَعَمْ"},
    {P::HelpNoSaid, "لَا"},
    {P::HelpTitle, "مُسَاعَدَةٌ"},
    {P::ThreeRefusals, "لَقَدْ حَاوَلْتَ ثَلَاثَ مَرَّاتٍ. \rالْآنَ سَأُسَاعِدُكَ أَنَا. "},
    {P::ThreeRefusalsTitle, "اِنْتِبَاهٌ"},
    {P::IdleAnswerHelpFirst, "أَجِبْ أَوَّلًا عَنِ السُّؤَالِ: هَلْ أُسَاعِدُكَ؟"},
    {P::IdleNewWhenDone, "تَنْتَقِلُ إِلَى كَسْرٍ جَدِيدٍ عِنْدَمَا يَنْتَهِي هَذَا الْكَسْرُ"},
    {P::IdleExitWhenDone, "تَخْرُجُ عِنْدَمَا يَنْتَهِي الْكَسْرُ"},
    {P::IdleFractionDone, "اِنْتَهَى الْكَسْرُ: اِضْغَطْ كَسْرٌ جَدِيدٌ"},
    {P::IdleDenominatorTwoDigits, "فِي الْمَقَامِ رَقْمَانِ مِنْ قَبْلُ"},
    {P::IdleNumeratorTwoDigits, "فِي الْبَسْطِ رَقْمَانِ مِنْ قَبْلُ"},
    {P::IdleNumeratorNoZero, "لَا يَبْدَأُ الْبَسْطُ بِصِفْرٍ"},
    {P::IdleNumeratorFirst, "اُكْتُبِ الْبَسْطَ أَوَّلًا"},
    {P::IdleLineThere, "خَطُّ الْكَسْرِ مَوْجُودٌ"},
    {P::IdleNothingToClear, "لَا يُوجَدُ شَيْءٌ لِلْمَسْحِ"},
    {P::IdleDenominatorFirst, "اُكْتُبِ الْمَقَامَ أَوَّلًا"},
    {P::IdleFractionFirst, "اُكْتُبِ الْكَسْرَ أَوَّلًا"},
    {P::IdleNotDivided, "الْمُرَبَّعُ غَيْرُ مُقَسَّمٍ بَعْدُ: قَسِّمْهُ أَوَّلًا بِالصَّفِّ السُّفْلِيِّ"},
    {P::IdleAllColoured, "كُلُّ الْأَجْزَاءِ مُلَوَّنَةٌ"},
    {P::IdleNoMoreThanDenominator, "لَا نُلَوِّنُ أَجْزَاءً أَكْثَرَ مِمَّا يَقُولُ الْمَقَامُ"},
    {P::IdleOnePartOnly, "جُزْءٌ وَاحِدٌ فَقَطْ مُلَوَّنٌ: لَا يُمْكِنُ أَقَلُّ مِنْ ذَلِكَ"},
    {P::IdleCountPastParts, "عَدَدُ الْأَجْزَاءِ الْمُلَوَّنَةِ أَكْثَرُ مِنْ أَجْزَاءِ الْمُرَبَّعِ: اِضْغَطْ مَرَّةً أُخْرَى لِتُنْقِصَهَا"},
    {P::IdleTwoPartsAtLeast, "لِلْمُرَبَّعِ أَقَلُّ عَدَدٍ مِنَ الْأَجْزَاءِ، جُزْآنِ"},
    {P::IdleColourOneFirst, "لَوِّنْ جُزْءًا وَاحِدًا عَلَى الْأَقَلِّ أَوَّلًا"},
    {P::Bar, "عَلَى"},
    {P::FractionCleared, "مُسِحَ الْكَسْرُ"},
    {P::DenominatorCleared, "مُسِحَ الْمَقَامُ"},
    {P::NumeratorCleared, "مُسِحَ الْبَسْطُ"},
    {P::NumeratorIs, "الْبَسْطُ {1}"},
    {P::FractionBeyondWords, "{1} عَلَى {2}"},
    {P::FractionSaid, "الْكَسْرُ: {1}"},
    {P::OutcomeAndScore, "{1}. الْإِجَابَاتُ الصَّحِيحَةُ {2}، الْخَاطِئَةُ {3}"},
    {P::SquareSaid, "الْمُرَبَّعُ: {1}"},
    {P::IdleNotice, "لَا يَفْعَلُ شَيْئًا الْآنَ: {1}"},
    {P::RowSaid, "الصَّفُّ: {1}"},
    {P::ScanResting, "يَتَوَقَّفُ التَّنَقُّلُ. اِضْغَطْ لِيَبْدَأَ مِنْ جَدِيدٍ."},
    {P::SquareNotDivided, "غَيْرُ مُقَسَّمٍ إِلَى أَجْزَاءٍ"},
    {P::SquareNoneColoured, "مُقَسَّمٌ إِلَى أَجْزَاءٍ عَدَدُهَا {1}، وَلَا شَيْءَ مِنْهَا مُلَوَّنٌ"},
    {P::SquareOneColoured, "مُقَسَّمٌ إِلَى أَجْزَاءٍ عَدَدُهَا {1}، وَاحِدٌ مِنْهَا مُلَوَّنٌ"},
    {P::SquareColoured, "مُقَسَّمٌ إِلَى أَجْزَاءٍ عَدَدُهَا {1}، الْمُلَوَّنُ مِنْهَا {2}"},
    {P::ScoreOperation, "التَّمْرِينُ {1}"},
    {P::ScoreRight, "الْإِجَابَاتُ الصَّحِيحَةُ {1}"},
    {P::ScoreWrong, "الْإِجَابَاتُ الْخَاطِئَةُ {1}"},
    {P::ScorePartial, "زَمَنُ الْإِجَابَةِ بِالثَّوَانِي {1}"},
    {P::ScoreTotal, "الزَّمَنُ الْكُلِّيُّ بِالثَّوَانِي {1}"},
    {P::KeyLine, "خَطُّ الْكَسْرِ"},
    {P::KeyClear, "اِمْسَحْ"},
    {P::KeyCheck, "تَحَقَّقْ"},
    {P::KeyNewFraction, "كَسْرٌ جَدِيدٌ"},
    {P::KeyDone, "خُرُوجٌ"},
    {P::KeyExit, "خُرُوجٌ"},
    {P::KeyNumeratorRow, "الْبَسْطُ"},
    {P::KeyDenominatorRow, "الْمَقَامُ"},
    {P::KeyPlus, "زَائِدٌ"},
    {P::KeyMinus, "نَاقِصٌ"},
    {P::KeyInRow, "{1} {2}"},
    {P::Subject, "الْمَوْضُوعُ:  كُسُورُ الْكُلِّ"},
    {P::Task1, "الْمُهِمَّةُ:  اُكْتُبْ قِيمَةَ الْأَجْزَاءِ الْمُلَوَّنَةِ"},
    {P::Task2, "الْمُهِمَّةُ:  اِرْسُمِ الشَّكْلَ"},
    {P::StartWrite, "اُكْتُبْ قِيمَةَ الْأَجْزَاءِ الْمُلَوَّنَةِ"},
    {P::StartBuild, "اِرْسُمِ الشَّكْلَ"},
    {P::StartExit, "خُرُوجٌ"},
    {P::StartAuthor, "الْمُؤَلِّفُ"},
    {P::StartInstructions, "التَّعْلِيمَاتُ"},
    {P::StartWriteSaid, "اُكْتُبِ الْقِيمَةَ"},
    {P::StartBuildSaid, "اِرْسُمِ الشَّكْلَ"},
    {P::KeyClose, "أَغْلِقْ"},
    {P::WhoAreYou, "مَنْ أَنْتَ؟"},
    {P::WhoAreYouSaid, "مَنْ أَنْتَ؟ {1}"},
    {P::MoreNames, "أَسْمَاءٌ أُخْرَى"},
    {P::MoreNamesSaid, "أَسْمَاءٌ أُخْرَى"},
    {P::PageOf, "الصَّفْحَةُ {1} مِنْ {2}"},
    {P::InstructionsPage,
     " يُمْكِنُ إِدْخَالُ الْأَرْقَامِ بِوَاسِطَةِ: \r"
     "\r"
     " - لَوْحَةِ الْأَرْقَامِ\r"
     " - لَوْحَةِ الْمَفَاتِيحِ\r"
     " - الْفَأْرَةِ\r"
     " - الْمَسْحِ الْيَدَوِيِّ\r"
     "\r"
     " لِاسْتِعْمَالِ الْفَأْرَةِ\r"
     " اُنْقُرْ عَلَى لَوْحَةِ الْمَفَاتِيحِ الَّتِي عَلَى الشَّاشَةِ.\r"
     "\r"
     " لِاسْتِعْمَالِ لَوْحَةِ الْمَفَاتِيحِ\r"
     " اِضْغَطْ رَقْمَ الزِّرِّ.\r"
     " بَعْدَ الرَّقْمِ تِسْعَةٍ اِضْغَطِ الْحَرْفَ الْأَوَّلَ مِنِ اسْمِ الزِّرِّ.\r"
     "\r"
     " لِاسْتِعْمَالِ الْمَسْحِ الْيَدَوِيِّ \r"
     " اِضْغَطْ مِفْتَاحَ الْمَسَافَةِ لِلِاخْتِيَارِ، وَاضْغَطْ مِفْتَاحَ الْإِدْخَالِ لِلتَّأْكِيدِ.\r"
     "\r"
     " اِنْتِبَاهٌ\r"
     " تُقْبَلُ الْأَعْدَادُ الَّتِي لَا تَزِيدُ عَلَى رَقْمَيْنِ.\r"
     "\r"},
    {P::AuthorPage,
     "فِي مَوْقِعِ الْمُؤَلِّفِ تَجِدُ بَرَامِجَ أُخْرَى\r"
     "لِلرِّيَاضِيَّاتِ فِي الْمَدْرَسَةِ الِابْتِدَائِيَّةِ:\r"
     "\r"
     " - الْأَعْدَادُ الطَّبِيعِيَّةُ وَالْقِيمَةُ الْمَنْزِلِيَّةُ\r"
     " - الْعَمَلِيَّاتُ الْأَرْبَعُ وَجَدَاوِلُ الضَّرْبِ\r"
     " - الْكُسُورُ وَالْأَعْدَادُ الْعَشْرِيَّةُ\r"
     " - الْقِيَاسُ وَالْهَنْدَسَةُ\r"
     " - الْمَسَائِلُ"},
}};

// The place in the list is the number itself, 0 to 20, so the order is fixed: numbers[10] is
// "عَشَرَةٌ". These are the forms of a number said alone; those that stand before a noun are in
// numerators below.
constexpr std::array<std::string_view, 21> numbers{
    "صِفْرٌ",       "وَاحِدٌ",     "اِثْنَانِ",   "ثَلَاثَةٌ",    "أَرْبَعَةٌ",      "خَمْسَةٌ",     "سِتَّةٌ",
    "سَبْعَةٌ",      "ثَمَانِيَةٌ",   "تِسْعَةٌ",    "عَشَرَةٌ",     "أَحَدَ عَشَرَ",    "اِثْنَا عَشَرَ", "ثَلَاثَةَ عَشَرَ",
    "أَرْبَعَةَ عَشَرَ", "خَمْسَةَ عَشَرَ", "سِتَّةَ عَشَرَ", "سَبْعَةَ عَشَرَ", "ثَمَانِيَةَ عَشَرَ", "تِسْعَةَ عَشَرَ", "عِشْرُونَ"};

// One part, two (the dual) and three to ten (the plural, after a numeral
// that takes the feminine form before these masculine nouns).
constexpr std::array<std::string_view, 11> one{"",    "",    "نِصْفٌ", "ثُلُثٌ", "رُبُعٌ", "خُمُسٌ",
                                               "سُدُسٌ", "سُبُعٌ", "ثُمُنٌ", "تُسُعٌ", "عُشْرٌ"};
// The dual holds the number and the noun in one word, so no numeral goes in front: two[3] is
// "ثُلُثَانِ", two thirds. Places 0 and 1 are empty fillers that keep the denominators 2 to 10 at
// their own index.
constexpr std::array<std::string_view, 11> two{"",      "",      "نِصْفَانِ", "ثُلُثَانِ", "رُبُعَانِ", "خُمُسَانِ",
                                               "سُدُسَانِ", "سُبُعَانِ", "ثُمُنَانِ", "تُسُعَانِ", "عُشْرَانِ"};
// The plural carries the genitive ending that a numeral before it asks for, so these words are not
// fit to be said alone.
constexpr std::array<std::string_view, 11> many{"",      "",      "أَنْصَافٍ", "أَثْلَاثٍ", "أَرْبَاعٍ", "أَخْمَاسٍ",
                                                "أَسْدَاسٍ", "أَسْبَاعٍ", "أَثْمَانٍ", "أَتْسَاعٍ", "أَعْشَارٍ"};
// Numerals as they stand before their noun, with a single final vowel where numbers has the
// doubled one: "ثَلَاثَةُ" here, "ثَلَاثَةٌ" there. Places 0 to 2 are empty because fraction
// returns before it would read them. The list ends at 9, which sets the largest numerator that can
// be said.
constexpr std::array<std::string_view, 10> numerators{"",     "",    "",     "ثَلَاثَةُ",  "أَرْبَعَةُ",
                                                      "خَمْسَةُ", "سِتَّةُ", "سَبْعَةُ", "ثَمَانِيَةُ", "تِسْعَةُ"};

// "خُمُسٌ", "خُمُسَانِ", "ثَلَاثَةُ أَخْمَاسٍ"; none as "صِفْرٌ عَلَى خَمْسَةٍ".
std::string fraction(int n, int d) {
    // d must be 2 to 10 and n 0 to 9, the ranges the lists cover, as both are used directly as
    // indexes. The conversion is done once here because each branch below looks up by denominator.
    const auto i = static_cast<std::size_t>(d);
    // Zero takes the denominator from the plain numbers instead of the names of parts. The joining
    // word is the one in the Bar and FractionBeyondWords phrases, so a change to it belongs in all
    // three places.
    if (n == 0) return "صِفْرٌ عَلَى " + std::string(numbers[i]);
    // One part is the noun alone, without a numeral: 1/4 gives "رُبُعٌ".
    if (n == 1) return std::string(one[i]);
    // Has to come before the general case, since numerators[2] is empty: 2/6 gives "سُدُسَانِ".
    if (n == 2) return std::string(two[i]);
    // 4/6 joins numerators[4] and many[6] into "أَرْبَعَةُ أَسْدَاسٍ". The fraction is said as
    // given and not reduced to 2/3.
    return std::string(numerators[static_cast<std::size_t>(n)]) + " " + std::string(many[i]);
}

// The values fill the members of Table by position, so their order must follow its declaration.
// The "no" repeats the reviewed line at the top and changes with it. Unlike English and Italian,
// no square function is given here, so that member keeps its default.
constexpr Table table{Language::ar, "no", phrases, numbers, fraction};

}  // namespace

// The table is a constant that lasts as long as the program, so the reference stays valid and the
// caller has nothing to free.
const Table& arabic() {
    return table;
}

}  // namespace melvora::lang
