/*
 * Chooses the next denominator from the progress kept for each one. takeHistory rebuilds that
 * progress by replaying past questions through add, which also takes each new answer;
 * nextDenominator then sorts the denominators into reached, due and still to aim at. Days are
 * compared as text, which follows the calendar because they are YYYY-MM-DD.
 */
#include "exercise2/adaptivedraw.h"

#include <algorithm>

#include "figure/figura.h"
#include "record/storedrecord.h"

namespace melvora {

using record::ObjectiveState;

int daysBetween(const std::string& from, const std::string& to) {
    // Noon UTC on both days keeps the difference a multiple of 86400: a week is 604800 seconds, so
    // 7. It is negative when the second day is earlier.
    const auto a = record::secondsOf(from + "T12:00:00Z");
    const auto b = record::secondsOf(to + "T12:00:00Z");
    if (!a || !b) return 0;
    return static_cast<int>((*b - *a) / 86400);
}

void AdaptiveDraw::takeHistory(std::vector<record::WorkedQuestion> questions,
                               const std::array<std::string, largest + 1>& reopenedOn) {
    progress_ = {};
    reopenedOn_ = reopenedOn;
    // The replay depends on order, so the oldest question goes first; questions with equal times
    // keep the order they came in.
    std::stable_sort(
        questions.begin(), questions.end(),
        [](const record::WorkedQuestion& a, const record::WorkedQuestion& b) { return a.time < b.time; });
    for (const record::WorkedQuestion& q : questions)
        if (q.objective.exercise == 2) add(q.objective.which, q.rightFirstTry, record::dayText(q.day));
}

void AdaptiveDraw::add(int d, bool rightFirstTry, const std::string& day) {
    if (d < smallest || d > largest) return;
    record::ObjectiveProgress& p = progress_[static_cast<std::size_t>(d)];
    // Reopened by the teacher: its questions before then no longer count
    // towards needing help.
    const std::string& reopened = reopenedOn_[static_cast<std::size_t>(d)];
    // Only progress last touched before the reopening is reset, so help needed again since then
    // still stands.
    if (!reopened.empty() && day >= reopened && p.state == ObjectiveState::NeedsHelp &&
        p.lastDay < reopened) {
        p.state = ObjectiveState::InProgress;
        p.withoutReaching = 0;
    }
    p.add(rightFirstTry, day);
}

void AdaptiveDraw::reopen(int d, const std::string& day) {
    if (d >= smallest && d <= largest) reopenedOn_[static_cast<std::size_t>(d)] = day;
}

bool AdaptiveDraw::waitsForTeacher(int d) const {
    if (d < smallest || d > largest) return false;
    const record::ObjectiveProgress& p = progress_[static_cast<std::size_t>(d)];
    const std::string& reopened = reopenedOn_[static_cast<std::size_t>(d)];
    return p.state == ObjectiveState::NeedsHelp && (reopened.empty() || p.lastDay >= reopened);
}

int AdaptiveDraw::nextDenominator(Random& random, const std::string& today) {
    std::vector<int> aim, reached, due;
    for (int d = smallest; d <= largest; ++d) {
        const record::ObjectiveProgress& p = progress_[static_cast<std::size_t>(d)];
        if (p.state == ObjectiveState::Reached) {
            reached.push_back(d);
            // An unreadable day counts as 0 days, so that denominator stays among the reached but
            // is not due.
            if (daysBetween(p.lastDay, today) >= reviewAfterDays) due.push_back(d);
        } else if (!waitsForTeacher(d)) {
            aim.push_back(d);
        }
    }
    // drawn_ starts at 0, so remainder 3 makes the fourth, eighth and twelfth questions reviews.
    // With nothing left to aim at, any reached denominator makes every question a review.
    const bool review = !reached.empty() && (aim.empty() || drawn_ % reviewEvery == reviewEvery - 1);
    ++drawn_;
    if (review) {
        const std::vector<int>& from = due.empty() ? reached : due;
        return from[static_cast<std::size_t>(chooseCase(random, static_cast<int>(from.size())) - 1)];
    }
    if (!aim.empty()) {
        // The smallest not reached, most often; now and then the next one,
        // so that two kinds of question mix.
        if (aim.size() == 1 || random.draw() < 2.0 / 3.0) return aim[0];
        // The loop filled aim in ascending order: with 4, 5 and 7 left, a draw below 2/3 gives 4,
        // any other gives 5, and 7 has to wait.
        return aim[1];
    }
    // Nothing to aim at and nothing reached: every denominator waits for
    // the teacher. The usual draw, rather than no question.
    return smallest + chooseCase(random, largest - smallest + 1) - 1;
}

}  // namespace melvora
