// 中文（简体）.
// reviewed: no (written by the program's developers, not yet read by a native speaker)
#include <array>

#include "common/catalogue.h"

namespace melvora::lang {

namespace {

using P = Phrase;

// Placeholders go by number, not by place: FractionBeyondWords puts {2} first, because Chinese
// says the denominator before the numerator, so 3 and 25 read "25分之3". The templates use
// full-width marks and no spaces between values, as in KeyInRow. IdleFractionDone quotes the label
// of KeyNewFraction, and the two must change together. The Square phrases and the function square
// below share their wording, so a change in one belongs in the other.
constexpr std::array<Entry, phraseCount> phrases{{
    {P::Right, "正确"},
    {P::Wrong, "错误"},
    {P::HelpQuestion, "要帮忙吗？"},
    {P::HelpYes, "要"},
    {P::HelpNo, "不要"},
    {P::HelpYesSaid, "要"},
    {P::HelpNoSaid, "不要"},
    {P::HelpTitle, "帮助"},
    {P::ThreeRefusals, "你已经试了三次。\r现在我来帮你。"},
    {P::ThreeRefusalsTitle, "注意"},
    {P::OutcomeThenHelp, "{1}。{2}"},
    {P::OutcomeExplainedThenHelp, "{1}。{2}{3}"},
    {P::IdleAnswerHelpFirst, "先回答问题：要帮忙吗？"},
    {P::IdleNewWhenDone, "这个分数完成以后才换新的分数"},
    {P::IdleExitWhenDone, "分数完成以后才能退出"},
    {P::IdleFractionDone, "分数已经完成：请按新分数"},
    {P::IdleDenominatorTwoDigits, "分母已经有两位了"},
    {P::IdleNumeratorTwoDigits, "分子已经有两位了"},
    {P::IdleNumeratorNoZero, "分子不能从零开始"},
    {P::IdleNumeratorFirst, "先写分子"},
    {P::IdleLineThere, "分数线已经有了"},
    {P::IdleNothingToClear, "没有可以删除的"},
    {P::IdleDenominatorFirst, "先写分母"},
    {P::IdleFractionFirst, "先写分数"},
    {P::IdleNotDivided, "正方形还没有分成几份：先用下面一行来分"},
    {P::IdleAllColoured, "所有的部分都已经涂色了"},
    {P::IdleNoMoreThanDenominator, "涂色的部分不能比分母说的多"},
    {P::IdleOnePartOnly, "只涂了一份：不能再少了"},
    {P::IdleCountPastParts, "涂色的份数超过了正方形的份数：再按一次来减少"},
    {P::IdleTwoPartsAtLeast, "正方形最少要分成两份，已经是两份了"},
    {P::IdleColourOneFirst, "先至少涂一份"},
    {P::Bar, "分数线"},
    {P::FractionCleared, "分数已删除"},
    {P::DenominatorCleared, "分母已删除"},
    {P::NumeratorCleared, "分子已删除"},
    {P::NumeratorIs, "分子{1}"},
    {P::FractionBeyondWords, "{2}分之{1}"},
    {P::FractionSaid, "分数：{1}"},
    {P::OutcomeAndScore, "{1}。答对：{2}，答错：{3}"},
    {P::SquareSaid, "正方形：{1}"},
    {P::IdleNotice, "现在不起作用：{1}"},
    {P::RowSaid, "这一行：{1}"},
    {P::ScanResting, "扫描停下了。按一下重新开始。"},
    {P::MistakeWhiteParts, "你数的是白色的部分。"},
    {P::MistakeSwapped, "你把分子和分母\r弄反了。"},
    {P::MistakeColouredAsDenominator, "分数线下面写的是\r所有部分的个数。"},
    {P::MistakePartsAndColouredSwapped, "你把正方形分成了\r要涂色的部分的个数。"},
    {P::MistakePartToPart, "你把涂色的部分\r和白色的部分相比了。"},
    {P::MistakeEquivalent, "分数的值一样，但要按照\r正方形分成的部分来数。"},
    {P::SquareNotDivided, "没有分成几份"},
    {P::SquareNoneColoured, "平均分成{1}份，没有涂色"},
    {P::SquareOneColoured, "平均分成{1}份，涂了一份"},
    {P::SquareColoured, "平均分成{1}份，涂了{2}份"},
    {P::ScoreOperation, "题号：{1}"},
    {P::ScoreRight, "答对：{1}"},
    {P::ScoreWrong, "答错：{1}"},
    {P::ScorePartial, "这题用时，秒数：{1}"},
    {P::ScoreTotal, "一共用时，秒数：{1}"},
    {P::ScoreColumnsTop, "题号    答对       答错    本题      总共 "},
    {P::ScoreColumnsBottom, "        题数      题数   用时     用时"},
    {P::KeyLine, "分数线"},
    {P::KeyClear, "删除"},
    {P::KeyCheck, "检查"},
    {P::KeyNewFraction, "新分数"},
    {P::KeyDone, "退出"},
    {P::KeyExit, "退出"},
    {P::KeyNumeratorRow, "分子 -->  "},
    {P::KeyDenominatorRow, "分母-->"},
    {P::KeyPlus, "加"},
    {P::KeyMinus, "减"},
    {P::KeyInRow, "{1}{2}"},
    {P::KeyColourMoreDoes, "多涂一份；上面一行，分子的一行"},
    {P::KeyColourLessDoes, "少涂一份；上面一行，分子的一行"},
    {P::KeyPartsMoreDoes, "把正方形多分一份；下面一行，分母的一行"},
    {P::KeyPartsLessDoes, "把正方形少分一份；下面一行，分母的一行"},
    {P::Subject, "内容：  整体的分数"},
    {P::Task1, "任务：  写出涂色部分的分数"},
    {P::Task2, "任务：  画出这个分数"},
    {P::StartWrite, "写出涂色部分的分数"},
    {P::StartBuild, "画出这个分数"},
    {P::StartExit, "退出"},
    {P::StartAuthor, "作者"},
    {P::StartInstructions, "说明"},
    {P::StartWriteSaid, "写出分数"},
    {P::StartBuildSaid, "画出分数"},
    {P::StartWaysIn, "鼠标\r键盘、按键\r手动扫描"},
    {P::KeyClose, "关闭"},
    {P::WhoAreYou, "你是谁？"},
    {P::WhoAreYouSaid, "你是谁？{1}"},
    {P::MoreNames, "更多名字"},
    {P::MoreNamesSaid, "更多名字"},
    {P::PageOf, "页码：{1}，总页数：{2}"},
    {P::InstructionsPage,
     " 可以用以下方式输入：\r"
     "\r"
     " - 数字小键盘\r"
     " - 键盘\r"
     " - 鼠标\r"
     " - 手动扫描\r"
     "\r"
     " 使用鼠标\r"
     " 点击屏幕上的键盘。\r"
     "\r"
     " 使用键盘\r"
     " 按按钮的序号。\r"
     " 九以后的按钮，按按钮名称的第一个字。\r"
     "\r"
     " 使用手动扫描 \r"
     " 按空格键选择，按回车键确认。\r"
     "\r"
     " 注意\r"
     " 只接受不超过两位的数。\r"
     "\r"},
    {P::AuthorPage,
     "在作者的网站上可以找到其他\r"
     "小学数学程序：\r"
     "\r"
     " - 自然数和数位\r"
     " - 四则运算和乘法表\r"
     " - 分数和小数\r"
     " - 测量和几何\r"
     " - 应用题"},
}};

// The index equals the value, 0 to 20. Both fraction and square read this list, so it keeps 二 for
// two; 两 belongs before a measure word and would be wrong in a fraction.
constexpr std::array<std::string_view, 21> numbers{"零",   "一",   "二",   "三",   "四",   "五",   "六",
                                                   "七",   "八",   "九",   "十",   "十一", "十二", "十三",
                                                   "十四", "十五", "十六", "十七", "十八", "十九", "二十"};

// The denominator first: 五分之三 is three fifths.
std::string fraction(int n, int d) {
    // One list serves both halves, so n and d must both lie within 0 to 20. The words do not
    // change with the number, so no plural list is needed: fraction(7, 12) gives "十二分之七".
    return std::string(numbers[static_cast<std::size_t>(d)]) + "分之" +
           std::string(numbers[static_cast<std::size_t>(n)]);
}

// Parts are counted with 两 for two: 分成两份, 涂了两份.
std::string square(int parts, int coloured) {
    // Needs no capture, since numbers has static storage.
    const auto count = [](int n) {
        // Comes before the lookup, which would give 二. Only 2 itself changes: 12 stays "十二".
        if (n == 2) return std::string("两");
        // The range test protects the index: 20 gives "二十", while 21 is written in digits.
        return n >= 0 && n <= 20 ? std::string(numbers[static_cast<std::size_t>(n)]) : std::to_string(n);
    };
    // Tested first, so coloured is ignored while the square is undivided.
    if (parts <= 0) return "没有分成几份";
    // Ends in a comma because one of the two endings below always follows.
    const std::string divided = "平均分成" + count(parts) + "份，";
    // square(4, 0) gives "平均分成四份，没有涂色", and a negative count is treated as none.
    if (coloured <= 0) return divided + "没有涂色";
    // coloured is not compared with parts and is said as given. square(4, 2) gives "平均分成四份，涂了两份".
    return divided + "涂了" + count(coloured) + "份";
}

// The sixth value, square, is given because a template can only insert a number as it stands,
// whereas square can choose 两 for two.
constexpr Table table{Language::zh, "no", phrases, numbers, fraction, square};

}  // namespace

// Needs external linkage, unlike the helpers above, so that other source files can reach the
// table.
const Table& chinese() {
    // The table is constant and lives as long as the program, so the reference stays valid.
    return table;
}

}  // namespace melvora::lang
