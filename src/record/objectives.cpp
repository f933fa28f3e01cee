/*
 * Turns answered questions into a state for each learning objective, now and as of chosen days.
 * objectiveOf maps an exercise and its fraction to an objective; judgeObjectives replays the
 * questions in time order through ObjectiveProgress::add, which moves the state on one question at
 * a time. The order matters because the state rests on runs of right answers. Days travel as
 * numbers such as 20240305, so that they compare as dates do.
 */
#include "record/objectives.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace melvora::record {

// The order here is the order of the reports: three numerators over 4 for exercise 1, then eight
// denominators for exercise 2.
std::vector<Objective> allObjectives() {
    std::vector<Objective> out;
    for (int q = 1; q <= 3; ++q) out.push_back({1, q});
    for (int d = 2; d <= 9; ++d) out.push_back({2, d});
    return out;
}

std::optional<Objective> objectiveOf(int exercise, const std::string& asked) {
    const std::size_t bar = asked.find('/');
    if (bar == std::string::npos) return std::nullopt;
    int n = 0, d = 0;
    const char* begin = asked.data();
    const char* end = begin + asked.size();
    const auto [a, e1] = std::from_chars(begin, begin + bar, n);
    const auto [b, e2] = std::from_chars(begin + bar + 1, end, d);
    if (e1 != std::errc{} || a != begin + bar || e2 != std::errc{} || b != end) return std::nullopt;
    if (exercise == 1 && d == 4 && n >= 1 && n <= 3) return Objective{1, n};
    // The numerator only has to leave a proper fraction: 1/8 and 3/8 both count towards {2, 8}.
    if (exercise == 2 && d >= 2 && d <= 9 && n >= 1 && n < d) return Objective{2, d};
    return std::nullopt;
}

std::string objectiveName(const Objective& o) {
    if (o.exercise == 1) return "Esercizio 1, " + std::to_string(o.which) + "/4";
    return "Esercizio " + std::to_string(o.exercise) + ", denominatore " + std::to_string(o.which);
}

std::string stateText(ObjectiveState state) {
    switch (state) {
        case ObjectiveState::NotTried:
            return "non ancora provato";
        case ObjectiveState::InProgress:
            return "in corso";
        case ObjectiveState::Reached:
            return "raggiunto";
        case ObjectiveState::NeedsHelp:
            return "da aiutare";
    }
    return {};
}

unsigned stateColour(ObjectiveState state) {
    switch (state) {
        case ObjectiveState::NotTried:
            return 0x9e9e9e;
        case ObjectiveState::InProgress:
            return 0x1565c0;
        case ObjectiveState::Reached:
            return 0x2e7d32;
        case ObjectiveState::NeedsHelp:
            return 0xc62828;
    }
    return 0;
}

void ObjectiveProgress::add(bool rightFirstTry, const std::string& day) {
    ++questions;
    lastDay = day;
    rightInARow = rightFirstTry ? rightInARow + 1 : 0;
    if (state == ObjectiveState::Reached) {
        // Further right answers leave reachedOn and questionsToReach as they were when the
        // objective was reached.
        if (rightFirstTry) return;
        // Reached, then missed: worked at again, the miss its first question.
        state = ObjectiveState::InProgress;
        reachedOn.clear();
        withoutReaching = 1;
        return;
    }
    ++withoutReaching;
    // Tested before the help limit, so a question that completes the run reaches the objective
    // however many came before it.
    if (rightInARow >= reachedAfter) {
        state = ObjectiveState::Reached;
        reachedOn = day;
        // Counts from the first question ever, so after a miss and a second reaching it includes
        // the earlier round.
        questionsToReach = questions;
        withoutReaching = 0;
        return;
    }
    // withoutReaching only grows until the objective is reached, so NeedsHelp lasts until then.
    state = withoutReaching >= needsHelpAfter ? ObjectiveState::NeedsHelp : ObjectiveState::InProgress;
}

// Reads the first ten characters and ignores the rest, so a full timestamp works too. Text of
// another shape gives 0, which dayText turns back into an empty string.
std::uint32_t dayNumber(const std::string& day) {
    if (day.size() < 10 || day[4] != '-' || day[7] != '-') return 0;
    std::uint32_t n = 0;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (day[i] < '0' || day[i] > '9') return 0;
        n = n * 10 + static_cast<std::uint32_t>(day[i] - '0');
    }
    return n;
}

std::string dayText(std::uint32_t day) {
    if (day == 0) return {};
    char buf[16];
    // 20240305 splits into 2024, 03 and 05; the remainders bound each field, so the text fits the
    // buffer.
    std::snprintf(buf, sizeof buf, "%04u-%02u-%02u", day / 10000 % 10000, day / 100 % 100, day % 100);
    return buf;
}

std::vector<ObjectiveReport> judgeObjectives(std::vector<WorkedQuestion> questions,
                                             const std::vector<std::string>& days) {
    // Sorts its own copy; questions with equal times stay in the order given, which keeps the runs
    // repeatable.
    std::stable_sort(questions.begin(), questions.end(),
                     [](const WorkedQuestion& a, const WorkedQuestion& b) { return a.time < b.time; });
    std::vector<ObjectiveReport> out;
    std::map<Objective, std::size_t> at;
    for (const Objective& o : allObjectives()) {
        // An index stays valid when out grows and moves its elements; a pointer would not.
        at[o] = out.size();
        ObjectiveReport r;
        r.objective = o;
        r.asOf.assign(days.size(), ObjectiveState::NotTried);
        out.push_back(std::move(r));
    }
    for (const WorkedQuestion& q : questions) {
        const auto found = at.find(q.objective);
        if (found == at.end()) continue;
        ObjectiveReport& r = out[found->second];
        r.progress.add(q.rightFirstTry, dayText(q.day));
        r.ways |= q.ways;
        r.helpTaken += q.helpTaken;
        r.withVoice += q.voice;
        // Keeps each positive pace once, in rising order.
        if (q.paceMs > 0 && std::find(r.paces.begin(), r.paces.end(), q.paceMs) == r.paces.end()) {
            r.paces.push_back(q.paceMs);
            std::sort(r.paces.begin(), r.paces.end());
        }
        // The state as of a day holds every question up to that day's end.
        for (std::size_t i = 0; i < days.size(); ++i)
            if (q.day <= dayNumber(days[i])) r.asOf[i] = r.progress.state;
    }
    return out;
}

}  // namespace melvora::record
