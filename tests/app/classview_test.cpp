// The class at a glance from the reports of a class's record: the pupils
// who need help first, each state by word, colour and spoken name, the last
// day of practice, and the pupils with a profile and no answer yet.
#include "app/classview.h"

#include <gtest/gtest.h>

namespace melvora {
namespace {

using record::ObjectiveState;

// Each character of a results string becomes one question on that objective: '+' is right at the
// first try, anything else is wrong. All the questions share lastDay, and judgeObjectives decides
// the states, so the tests choose answers and not states.
record::PupilReport reportOf(const std::string& pupil, const std::string& lastDay,
                             std::vector<std::pair<record::Objective, std::string>> answers) {
    std::vector<record::WorkedQuestion> questions;
    for (auto& [objective, results] : answers)
        for (char c : results) {
            record::WorkedQuestion q;
            // The count so far serves as the time, running 0, 1, 2 across all the objectives, so
            // the answers keep the order they are written in.
            q.time = static_cast<std::int64_t>(questions.size());
            q.day = record::dayNumber(lastDay);
            q.objective = objective;
            q.rightFirstTry = c == '+';
            questions.push_back(q);
        }
    record::PupilReport r;
    r.pupil = pupil;
    r.perDay.push_back({.day = lastDay});
    r.objectives = record::judgeObjectives(questions);
    return r;
}

TEST(ClassView, ThePupilsWhoNeedHelpFirst) {
    const std::vector<record::PupilReport> reports = {
        reportOf("Anna", "2026-03-02", {{{2, 2}, "+++"}}),
        reportOf("Bruno", "2026-03-03", {{{2, 7}, "----------"}}),
        reportOf("Dario", "2026-03-01", {{{1, 3}, "--"}, {{2, 4}, "-+-+-+-+-+-"}}),
    };
    // Dario has a report but is not among the names, and Carla is named without a report. Both
    // must get a row, which makes four rows from three reports and three names.
    const ClassGlance g = classGlanceOf(reports, {"Anna", "Carla", "Bruno"});
    ASSERT_EQ(g.objectives.size(), 11u);
    EXPECT_EQ(g.objectives[3], "Esercizio 2, denominatore 2");
    std::vector<std::string> order;
    for (const ClassRow& r : g.rows) order.push_back(r.pupil);
    EXPECT_EQ(order, (std::vector<std::string>{"Bruno", "Dario", "Anna", "Carla"}));
    EXPECT_EQ(g.summary, "4 alunni, 2 da aiutare");
    const ClassRow& bruno = g.rows[0];
    EXPECT_TRUE(bruno.needsHelp);
    EXPECT_EQ(bruno.lastDay, "03/03/2026");
    // Index 3 is denominator 2 of exercise 2, so five further on, index 8, is denominator 7, where
    // Bruno's ten wrong answers are.
    const ClassCell& sevenths = bruno.cells[3 + 5];
    EXPECT_EQ(sevenths.state, ObjectiveState::NeedsHelp);
    EXPECT_EQ(sevenths.text, "da aiutare");
    EXPECT_EQ(sevenths.colour, record::stateColour(ObjectiveState::NeedsHelp));
    EXPECT_EQ(sevenths.spokenName, "Bruno, Esercizio 2, denominatore 7: da aiutare");
    EXPECT_EQ(g.rows[1].cells[2].text, "in corso");  // Dario's 3/4
    const ClassRow& anna = g.rows[2];
    EXPECT_FALSE(anna.needsHelp);
    EXPECT_EQ(anna.cells[3].spokenName, "Anna, Esercizio 2, denominatore 2: raggiunto il 02/03/2026");
    const ClassRow& carla = g.rows[3];
    EXPECT_EQ(carla.lastDay, "mai");
    // An ASSERT, because the loop below would pass without checking anything if Carla's row came
    // without cells.
    ASSERT_EQ(carla.cells.size(), 11u);
    for (const ClassCell& c : carla.cells) EXPECT_EQ(c.text, "non ancora provato");
}

}  // namespace
}  // namespace melvora
