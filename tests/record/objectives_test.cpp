// What each objective's state is after a pupil's questions: the one rule,
// as a table of question sequences ('+' right at the first try, '-' not).
#include "record/objectives.h"

#include <gtest/gtest.h>

namespace melvora::record {
namespace {

using S = ObjectiveState;

TEST(Objectives, StateAfterEachRunOfQuestions) {
    struct Case {
        const char* questions;  // one character a question, one day each
        S state;
        int reachedOnDay;  // 1-based day it was reached; 0: not reached
        int questionsToReach;
    };
    const std::vector<Case> cases = {
        {"", S::NotTried, 0, 0},
        {"-", S::InProgress, 0, 0},
        {"+", S::InProgress, 0, 0},
        {"++", S::InProgress, 0, 0},
        {"+++", S::Reached, 3, 3},
        {"-+++", S::Reached, 4, 4},
        {"++-++", S::InProgress, 0, 0},  // the three in a row start again after a miss
        {"++-+++", S::Reached, 6, 6},
        {"+++-", S::InProgress, 0, 0},          // reached, then missed: back to work
        {"+++++++", S::Reached, 3, 3},          // more right ones keep the day it was reached
        {"+++-+++", S::Reached, 7, 7},          // reached again: the new day
        {"---------", S::InProgress, 0, 0},     // nine without reaching it
        {"----------", S::NeedsHelp, 0, 0},     // the tenth
        {"++-++-++-+", S::NeedsHelp, 0, 0},     // right ones, never three in a row
        {"----------+++", S::Reached, 13, 13},  // a pupil helped reaches it after all
        {"+++---------", S::InProgress, 0, 0},  // nine since it was lost
        {"+++----------", S::NeedsHelp, 0, 0},  // ten since it was lost
    };
    for (const Case& c : cases) {
        ObjectiveProgress p;
        int day = 0;
        for (const char* q = c.questions; *q; ++q) {
            ++day;
            p.add(*q == '+', "2026-03-" + std::string(day < 10 ? "0" : "") + std::to_string(day));
        }
        SCOPED_TRACE(c.questions);
        EXPECT_EQ(p.state, c.state);
        EXPECT_EQ(p.questions, day);
        if (c.reachedOnDay > 0) {
            EXPECT_EQ(p.reachedOn, "2026-03-" + std::string(c.reachedOnDay < 10 ? "0" : "") +
                                       std::to_string(c.reachedOnDay));
            EXPECT_EQ(p.questionsToReach, c.questionsToReach);
        } else {
            EXPECT_EQ(p.reachedOn, "");
        }
    }
}

TEST(Objectives, EachQuestionBelongsToOneObjective) {
    struct Case {
        int exercise;
        const char* asked;
        std::optional<Objective> objective;
    };
    const std::vector<Case> cases = {
        {2, "3/5", Objective{2, 5}}, {2, "1/2", Objective{2, 2}}, {2, "8/9", Objective{2, 9}},
        {1, "1/4", Objective{1, 1}}, {1, "3/4", Objective{1, 3}}, {1, "4/4", std::nullopt},
        {2, "5/5", std::nullopt},    {2, "1/10", std::nullopt},   {2, "", std::nullopt},
        {2, "1/ 3", std::nullopt},   {3, "1/4", std::nullopt},    {1, "2/5", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(objectiveOf(c.exercise, c.asked), c.objective) << c.asked;
    EXPECT_EQ(allObjectives().size(), 11u);
    EXPECT_EQ(objectiveName({2, 7}), "Esercizio 2, denominatore 7");
    EXPECT_EQ(objectiveName({1, 2}), "Esercizio 1, 2/4");
    EXPECT_EQ(stateText(S::NotTried), "non ancora provato");
    EXPECT_EQ(stateText(S::NeedsHelp), "da aiutare");
}

}  // namespace
}  // namespace melvora::record
