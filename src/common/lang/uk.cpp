// Українська.
// reviewed: no (written by the program's developers, not yet read by a native speaker)
#include <array>

#include "common/catalogue.h"

namespace melvora::lang {

namespace {

using P = Phrase;

// The texts are written in plain Cyrillic, so the file must be saved and compiled as UTF-8.
// Ukrainian nouns change form with the number before them, as in 1 секунда, 2 секунди, 5 секунд,
// so the score times set the count apart: "Час відповіді, секунд: {1}" reads well with any value.
// The instructions send the user to the first letter of a button, so that letter matters when a
// label is reworded: КeyLine to KeyNewFraction start with Р, С, П and Н, and KeyDone and KeyExit
// share one word with В.
constexpr std::array<Entry, phraseCount> phrases{{
    {P::Right, "Вірно"},
    {P::Wrong, "Хибно"},
    {P::HelpQuestion, "Допомогти?"},
    {P::HelpYes, "ТАК"},
    {P::HelpNo, "НІ"},
    {P::HelpYesSaid, "так"},
    {P::HelpNoSaid, "ні"},
    {P::HelpTitle, "ДОПОМОГА"},
    {P::ThreeRefusals, "Ти вже спробував тричі. \rТепер я допоможу. "},
    {P::ThreeRefusalsTitle, "Увага"},
    {P::OutcomeThenHelp, "{1}. {2}"},
    {P::OutcomeExplainedThenHelp, "{1}. {2} {3}"},
    {P::IdleAnswerHelpFirst, "спочатку дай відповідь на питання: Допомогти?"},
    {P::IdleNewWhenDone, "до нового дробу переходять, коли цей закінчено"},
    {P::IdleExitWhenDone, "вийти можна, коли дріб закінчено"},
    {P::IdleFractionDone, "дріб закінчено: натисни Новий дріб"},
    {P::IdleDenominatorTwoDigits, "у знаменнику вже дві цифри"},
    {P::IdleNumeratorTwoDigits, "у чисельнику вже дві цифри"},
    {P::IdleNumeratorNoZero, "чисельник не починається з нуля"},
    {P::IdleNumeratorFirst, "спочатку напиши чисельник"},
    {P::IdleLineThere, "риска вже є"},
    {P::IdleNothingToClear, "немає чого стирати"},
    {P::IdleDenominatorFirst, "спочатку напиши знаменник"},
    {P::IdleFractionFirst, "спочатку напиши дріб"},
    {P::IdleNotDivided, "квадрат ще не поділений на частини: спочатку поділи його нижнім рядом"},
    {P::IdleAllColoured, "усі частини вже зафарбовані"},
    {P::IdleNoMoreThanDenominator, "не можна зафарбувати більше частин, ніж каже знаменник"},
    {P::IdleOnePartOnly, "зафарбована лише одна частина: менше не можна"},
    {P::IdleCountPastParts, "зафарбованих частин більше, ніж частин квадрата: натисни ще раз, щоб забрати"},
    {P::IdleTwoPartsAtLeast, "у квадраті вже найменше частин, дві"},
    {P::IdleColourOneFirst, "спочатку зафарбуй хоча б одну частину"},
    {P::Bar, "дробова риска"},
    {P::FractionCleared, "дріб стерто"},
    {P::DenominatorCleared, "знаменник стерто"},
    {P::NumeratorCleared, "чисельник стерто"},
    {P::NumeratorIs, "чисельник {1}"},
    {P::FractionBeyondWords, "{1} поділити на {2}"},
    {P::FractionSaid, "Дріб: {1}"},
    {P::OutcomeAndScore, "{1}. Правильних відповідей: {2}, неправильних: {3}"},
    {P::SquareSaid, "Квадрат: {1}"},
    {P::IdleNotice, "Зараз нічого не робить: {1}"},
    {P::RowSaid, "ряд: {1}"},
    {P::ScanResting, "Сканування зупиняється. Натисни, щоб почати знову."},
    {P::MistakeWhiteParts, "Пораховано білі частини."},
    {P::MistakeSwapped, "Чисельник і знаменник\rпереставлено місцями."},
    {P::MistakeColouredAsDenominator, "Під рискою пишуть кількість\rусіх частин."},
    {P::MistakePartsAndColouredSwapped, "Квадрат поділено на стільки частин,\rскільки треба зафарбувати."},
    {P::MistakePartToPart, "Зафарбовані частини порівняно\rз білими."},
    {P::MistakeEquivalent, "Значення те саме, але рахуй частини\rтак, як їх поділено."},
    {P::SquareNotDivided, "не поділений на частини"},
    {P::SquareNoneColoured, "поділений на частини, їх {1}, жодна не зафарбована"},
    {P::SquareOneColoured, "поділений на частини, їх {1}, одна зафарбована"},
    {P::SquareColoured, "поділений на частини, їх {1}, зафарбованих {2}"},
    {P::ScoreOperation, "Завдання {1}"},
    {P::ScoreRight, "Правильних відповідей: {1}"},
    {P::ScoreWrong, "Неправильних відповідей: {1}"},
    {P::ScorePartial, "Час відповіді, секунд: {1}"},
    {P::ScoreTotal, "Загальний час, секунд: {1}"},
    {P::ScoreColumnsTop, "Номер    Відп.       Відп.    Час      Час "},
    {P::ScoreColumnsBottom, "        вірні      хибні   відповіді     загальний"},
    {P::KeyLine, "Риска"},
    {P::KeyClear, "Стерти"},
    {P::KeyCheck, "Перевірити"},
    {P::KeyNewFraction, "Новий дріб"},
    {P::KeyDone, "Вийти"},
    {P::KeyExit, "Вийти"},
    {P::KeyNumeratorRow, "Чисельник -->  "},
    {P::KeyDenominatorRow, "Знаменник-->"},
    {P::KeyPlus, "плюс"},
    {P::KeyMinus, "мінус"},
    {P::KeyInRow, "{1} {2}"},
    {P::KeyColourMoreDoes, "зафарбовує ще одну частину; верхній рядок, рядок чисельника"},
    {P::KeyColourLessDoes, "знімає фарбу з однієї частини; верхній рядок, рядок чисельника"},
    {P::KeyPartsMoreDoes, "ділить квадрат на одну частину більше; нижній рядок, рядок знаменника"},
    {P::KeyPartsLessDoes, "ділить квадрат на одну частину менше; нижній рядок, рядок знаменника"},
    {P::Subject, "Тема:      ДРОБИ ЦІЛОГО"},
    {P::Task1, "Завдання:     НАПИШИ ДРІБ ЗАФАРБОВАНИХ ЧАСТИН"},
    {P::Task2, "Завдання:  ПОБУДУЙ МАЛЮНОК"},
    {P::StartWrite, "НАПИШИ ДРІБ ЗАФАРБОВАНИХ ЧАСТИН"},
    {P::StartBuild, "ПОБУДУЙ МАЛЮНОК"},
    {P::StartExit, "В И Й Т И "},
    {P::StartAuthor, "Автор"},
    {P::StartInstructions, "Інструкції"},
    {P::StartWriteSaid, "напиши дріб"},
    {P::StartBuildSaid, "побудуй малюнок"},
    {P::StartWaysIn, "Миша\rКлавіатура, кнопки\rРучне сканування"},
    {P::KeyClose, "З а к р и т и"},
    {P::WhoAreYou, "Хто ти?"},
    {P::WhoAreYouSaid, "хто ти? {1}"},
    {P::MoreNames, "Інші імена"},
    {P::MoreNamesSaid, "інші імена"},
    {P::PageOf, "сторінка {1} з {2}"},
    {P::InstructionsPage,
     " Дані можна вводити за допомогою: \r"
     "\r"
     " - цифрової клавіатури\r"
     " - клавіатури\r"
     " - миші\r"
     " - ручного сканування\r"
     "\r"
     " ЯК КОРИСТУВАТИСЯ МИШЕЮ\r"
     " Клацни на клавіатурі на екрані.\r"
     "\r"
     " ЯК КОРИСТУВАТИСЯ КЛАВІАТУРОЮ\r"
     " Натисни порядковий номер кнопки.\r"
     " Після числа 9 натисни першу літеру кнопки.\r"
     "\r"
     " ЯК КОРИСТУВАТИСЯ РУЧНИМ СКАНУВАННЯМ \r"
     " Натисни ПРОБІЛ, щоб вибрати, натисни клавішу введення, щоб підтвердити.\r"
     "\r"
     " УВАГА\r"
     " Приймаються числа не більше ніж з 2 цифр.\r"
     "\r"},
    {P::AuthorPage,
     "На сайті автора можна знайти інші програми\r"
     "з математики для початкової школи:\r"
     "\r"
     " - натуральні числа і розрядне значення\r"
     " - чотири дії і таблиця множення\r"
     " - дроби і десяткові числа\r"
     " - вимірювання і геометрія\r"
     " - задачі"},
}};

// Number words by value, 0 to 20, in the masculine counting form: numbers[2] is "два". They cannot
// stand in for numerators, which has the feminine "дві" that a fraction needs. fraction reads only
// numerators, and this list goes to table.
constexpr std::array<std::string_view, 21> numbers{
    "нуль",         "один",        "два",         "три",        "чотири",       "п'ять",         "шість",
    "сім",          "вісім",       "дев'ять",     "десять",     "одинадцять",   "дванадцять",    "тринадцять",
    "чотирнадцять", "п'ятнадцять", "шістнадцять", "сімнадцять", "вісімнадцять", "дев'ятнадцять", "двадцять"};

// The numerator is feminine, agreeing with "частина": "одна п'ята", "дві п'ятих".
constexpr std::array<std::string_view, 10> numerators{"нуль",  "одна",  "дві", "три",   "чотири",
                                                      "п'ять", "шість", "сім", "вісім", "дев'ять"};
// One part takes the feminine ordinal; more, the genitive plural: "три п'ятих".
constexpr std::array<std::string_view, 11> one{"",      "",      "друга",  "третя",   "четверта", "п'ята",
                                               "шоста", "сьома", "восьма", "дев'ята", "десята"};
// Shares its index with one: the denominator, 2 to 10, with two fillers in front. A name added to
// one list needs its partner at the same place in the other. This form also serves zero, so
// fraction(0, 8) gives "нуль восьмих".
constexpr std::array<std::string_view, 11> many{
    "", "", "других", "третіх", "четвертих", "п'ятих", "шостих", "сьомих", "восьмих", "дев'ятих", "десятих"};

// Needs n from 0 to 9 and d from 2 to 10, the reach of numerators and of the two ordinal lists, as
// nothing below tests them. The two words have to agree, so the same n that picks the numerator
// also decides between one and many.
std::string fraction(int n, int d) {
    // Array indexes are of type std::size_t, and the explicit cast avoids an implicit change from
    // signed to unsigned. A negative d would come out as a huge index.
    const auto i = static_cast<std::size_t>(d);
    // fraction(1, 3) reads numerators[1] and one[3] and gives "одна третя"; fraction(2, 3) reads
    // numerators[2] and many[3] and gives "дві третіх". The left word must be a std::string before
    // the space is added, as + does not take a std::string_view and a literal.
    return std::string(numerators[static_cast<std::size_t>(n)]) + " " +
           std::string(n == 1 ? one[i] : many[i]);
}

// Must come after the arrays and the function it names. All the values have to be known at compile
// time, and for fraction that means its address, not a result. The sixth value that the Chinese
// table gives is left at its default, so the wording for a square lies in the Square phrases
// alone.
constexpr Table table{Language::uk, "no", phrases, numbers, fraction};

}  // namespace

// The way in to this language for code elsewhere. The rest has internal linkage through the
// unnamed namespace, so each language can have a fraction and a table of its own.
const Table& ukrainian() {
    // No copy is made and nothing is built on first use: the object is initialised before any code
    // runs, so the order in which source files initialise their static objects does not matter.
    return table;
}

}  // namespace melvora::lang
