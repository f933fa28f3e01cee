// The kinds of wrong answer the report names, read from crafted answers, and
// which of them recur in one pupil's answers.
#include "record/mistakes.h"

#include <gtest/gtest.h>

#include "record/recordreport.h"

namespace melvora::record {
namespace {

// A typed answer is exercise 1, and its fraction reaches mistakeOf only as text. The counts parts
// and coloured keep their defaults here.
RecordEvent typed(const std::string& asked, const std::string& answer, bool right = false) {
    RecordEvent e;
    e.kind = RecordEvent::Kind::Check;
    e.exercise = 1;
    e.asked = asked;
    e.answer = answer;
    e.right = right;
    return e;
}

// The answer text is made from the same two counts, so picture and text cannot disagree. The order
// of arguments is parts first, then coloured: built("2/5", 5, 3) answers "3/5".
RecordEvent built(const std::string& asked, int parts, int coloured, bool right = false) {
    RecordEvent e;
    e.kind = RecordEvent::Kind::Check;
    e.exercise = 2;
    e.asked = asked;
    e.parts = parts;
    e.coloured = coloured;
    e.answer = std::to_string(coloured) + "/" + std::to_string(parts);
    e.right = right;
    return e;
}

// Each row holds one answer and the single kind expected for it; std::nullopt means that no kind
// is named, whether the answer is right, unreadable or wrong in another way.
TEST(Mistakes, EachKindFromTheAnswerGiven) {
    struct Case {
        const char* what;
        RecordEvent check;
        std::optional<Mistake> kind;
    };
    // Several rows fit more than one kind and so fix which one wins. For 3/4 the picture has 3
    // coloured and 1 white: "1/3" has the coloured count as denominator, yet must be PartToPart.
    // For 2/4, "1/2" also has denominator 2, yet must be Equivalent.
    const std::vector<Case> cases = {
        {"the white parts typed", typed("3/8", "5/8"), Mistake::WhiteParts},
        {"numerator and denominator swapped", typed("3/4", "4/3"), Mistake::Swapped},
        {"the coloured parts as denominator", typed("3/4", "2/3"), Mistake::ColouredAsDenominator},
        {"coloured over white", typed("1/4", "1/3"), Mistake::PartToPart},
        {"white over coloured", typed("3/4", "1/3"), Mistake::PartToPart},
        {"white over coloured, one coloured", typed("1/4", "3/1"), Mistake::PartToPart},
        {"half, coloured over white", typed("2/4", "2/2"), Mistake::PartToPart},
        {"coloured beside white, built", built("1/3", 4, 1), Mistake::PartToPart},
        {"an equivalent fraction typed", typed("2/4", "1/2"), Mistake::Equivalent},
        {"an equivalent fraction typed, larger", typed("2/4", "4/8"), Mistake::Equivalent},
        {"an equivalent fraction built", built("1/2", 4, 2), Mistake::Equivalent},
        {"an equivalent fraction built, smaller", built("3/9", 3, 1), Mistake::Equivalent},
        {"not equivalent", typed("2/4", "1/3"), std::nullopt},
        {"the white parts built", built("2/5", 5, 3), Mistake::WhiteParts},
        {"the numerator built as the parts", built("2/5", 2, 2), Mistake::PartsAndColouredSwapped},
        {"a right answer is no mistake", typed("3/4", "3/4", true), std::nullopt},
        {"another wrong answer", typed("3/4", "2/4"), std::nullopt},
        {"half: white and coloured are the same", typed("2/4", "2/4"), std::nullopt},
        {"a fraction that cannot be read", typed("3/4", "4/"), std::nullopt},
        {"an empty answer", typed("3/4", ""), std::nullopt},
        {"exercise 2, other wrong picture", built("2/5", 4, 2), std::nullopt},
        {"the whole: nothing to swap", typed("4/4", "4/4"), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(mistakeOf(c.check), c.kind) << c.what;
}

// The operation number ties tries to one question: two records with the same pupil and operation
// are a first and a second try. It also gives the minute, and the remainders keep both time fields
// below 60. Operation 2, second 10 becomes 09:02:10.
StoredRecord answer(const std::string& pupil, int operation, int second, RecordEvent e) {
    e.operation = operation;
    char time[40];
    std::snprintf(time, sizeof time, "2026-03-02T09:%02d:%02d+01:00", operation % 60, second % 60);
    return {time, pupil, "aula-3", "s-" + pupil, e};
}

// One pupil swaps twice and counts the whites once: only the swap recurs;
// a question right at the second try counts as right only after an error;
// another pupil's mistakes are not hers.
TEST(Mistakes, OnlyWhatRecursIsNamedPerPupil) {
    // Anna misses each of three questions at second 0 and gets it right at second 10. Bruno has
    // one miss and one right answer, on different operations.
    const std::vector<StoredRecord> records = {
        answer("Anna", 1, 0, typed("3/4", "4/3")), answer("Anna", 1, 10, typed("3/4", "3/4", true)),
        answer("Anna", 2, 0, typed("2/5", "5/2")), answer("Anna", 2, 10, typed("2/5", "2/5", true)),
        answer("Anna", 3, 0, typed("3/8", "5/8")), answer("Anna", 3, 10, typed("3/8", "3/8", true)),
        answer("Bruno", 1, 0, built("2/5", 5, 3)), answer("Bruno", 2, 0, built("1/3", 3, 1, true)),
    };
    const std::vector<PupilReport> reports = reportsOf(records, {});
    // The size must hold before reports[0] and reports[1] are read, so a failure stops the test
    // here.
    ASSERT_EQ(reports.size(), 2u);
    const PupilReport& anna = reports[0];
    ASSERT_EQ(anna.pupil, "Anna");
    EXPECT_EQ(anna.mistakes.at(Mistake::Swapped), 2);
    EXPECT_EQ(anna.mistakes.at(Mistake::WhiteParts), 1);
    // One for each of operations 1, 2 and 3, counted besides the kind of the wrong answer itself.
    EXPECT_EQ(anna.mistakes.at(Mistake::RightOnlyAfterHelp), 3);
    const auto recurs = recurring(anna.mistakes);
    // WhiteParts, counted once, drops out; counts of 3 and 2 stay, with the 3 first.
    ASSERT_EQ(recurs.size(), 2u);
    EXPECT_EQ(recurs[0], std::make_pair(Mistake::RightOnlyAfterHelp, 3));
    EXPECT_EQ(recurs[1], std::make_pair(Mistake::Swapped, 2));
    const PupilReport& bruno = reports[1];
    EXPECT_EQ(bruno.mistakes.at(Mistake::WhiteParts), 1);
    EXPECT_TRUE(recurring(bruno.mistakes).empty()) << "a single slip is not a habit";
}

}  // namespace
}  // namespace melvora::record
