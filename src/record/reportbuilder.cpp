/*
 * Turns records, fed one at a time, into figures for each pupil. add() holds a run's latest check
 * as pending, since a help reply may still complete it; the next check, a window event or
 * endOfFile() settles it. A settled answer that passes the filter goes to count(), which adds it
 * to the figures and to the run's current question. closeQuestion() adds that question's ending
 * once no more tries can come. finish() or finishQuestions() comes last, and each empties what the
 * other would need.
 */
#include "record/reportbuilder.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "common/nameorder.h"

namespace melvora::record {

namespace {

// Reads the digits after the bar: "3/8" gives 8. No bar, or anything but digits after it, gives 0.
int denominatorOf(const std::string& fraction) {
    const std::size_t bar = fraction.find('/');
    if (bar == std::string::npos) return 0;
    int d = 0;
    for (std::size_t i = bar + 1; i < fraction.size(); ++i) {
        // Checked before the next digit goes in, so d never passes 10009 and cannot overflow.
        if (fraction[i] < '0' || fraction[i] > '9' || d > 1000) return 0;
        d = d * 10 + (fraction[i] - '0');
    }
    return d;
}

}  // namespace

// The map runs from the smallest value up, so a running count finds the middle places. Two answers
// of 20 tenths and two of 31 give places 1 and 2, low 20 and high 31, and 51 / 20 = 2.55 seconds.
double medianOf(const std::map<std::int64_t, std::int64_t>& tenths) {
    std::int64_t n = 0;
    for (const auto& [t, count] : tenths) n += count;
    if (n == 0) return 0;
    // The values at places (n-1)/2 and n/2, counted from the smallest.
    const std::int64_t lowAt = (n - 1) / 2, highAt = n / 2;
    std::int64_t seen = 0, low = 0, high = 0;
    bool lowFound = false;
    for (const auto& [t, count] : tenths) {
        seen += count;
        if (!lowFound && seen > lowAt) {
            low = t;
            lowFound = true;
        }
        if (seen > highAt) {
            high = t;
            break;
        }
    }
    // Divided by 2 for the mean of the two and by 10 for tenths; with an odd count both are the
    // same value.
    return static_cast<double>(low + high) / 20.0;
}

ReportBuilder::ReportBuilder(Filter filter, std::vector<std::string> checkDays)
    : filter_(std::move(filter)), checkDays_(std::move(checkDays)) {}

bool ReportBuilder::wanted(const StoredRecord& r) const {
    return !filter_.pupil || r.pupil == *filter_.pupil;
}

void ReportBuilder::add(const StoredRecord& r) {
    if (!wanted(r)) return;
    RunState& run = runs_[{r.pupil, r.machine, r.session}];
    switch (r.event.kind) {
        case RecordEvent::Kind::Opened:
        case RecordEvent::Kind::Closed:
            // Settling leaves nothing pending, so the next check counts as a first try even on the
            // same operation.
            settle(run);
            run.attempts = 0;
            break;
        case RecordEvent::Kind::Check: {
            // Worked out before settle(), which clears `pending`.
            const bool sameQuestion = run.pending && run.last.check.event.exercise == r.event.exercise &&
                                      run.last.check.event.operation == r.event.operation;
            settle(run);
            Answer a{r};
            // A right answer is marked NotOffered, so a Help record that follows cannot change it.
            a.help = r.event.right ? Answer::Help::NotOffered : Answer::Help::Unanswered;
            a.attempt = sameQuestion ? run.attempts + 1 : 1;
            run.attempts = a.attempt;
            run.last = std::move(a);
            run.pending = true;
            break;
        }
        case RecordEvent::Kind::Help:
            if (!run.pending) break;
            // Only the first reply to a wrong answer of the same operation is taken.
            if (run.last.help != Answer::Help::Unanswered ||
                run.last.check.event.operation != r.event.operation)
                break;
            run.last.help = r.event.helpTaken ? Answer::Help::Taken : Answer::Help::Refused;
            run.last.threeRefusals = r.event.threeRefusals;
            break;
    }
}

void ReportBuilder::settle(RunState& run) {
    if (!run.pending) return;
    // Cleared first, so an answer is counted at most once.
    run.pending = false;
    // The filter is applied only here: an answer it leaves out has still moved the run's attempt
    // number.
    if (filter_.admits(run.last.check)) count(run.last, run);
}

void ReportBuilder::count(const Answer& a, RunState& run) {
    const StoredRecord& c = a.check;
    PupilReport& p = reports_[c.pupil];
    p.pupil = c.pupil;
    // Answers are counted here, one per check; endings are added in closeQuestion(), one per
    // question.
    ++p.total.answers;
    ++p.byExercise[c.event.exercise].answers;
    ++p.byDenominator[denominatorOf(c.event.asked)].answers;
    if (c.event.exercise == 1 && c.event.layout > 0) ++p.byLayout[c.event.layout].answers;
    // Rounded to whole tenths, so that equal times share one count: 2.34 seconds goes under 23.
    const auto tenths = static_cast<std::int64_t>(std::llround(c.event.seconds * 10));
    ++seconds_[c.pupil][tenths];
    ++daySeconds_[{c.pupil, c.day()}][tenths];
    DayFigures& d = days_[c.pupil][c.day()];
    d.day = c.day();
    ++d.answers;
    if (c.event.right) ++d.right;
    // An answer with two bits set adds one to each of the two ways.
    for (unsigned bit = 1; bit <= ways::all; bit <<= 1)
        if (c.event.ways & bit) ++p.ways[bit];
    if (std::find(p.machines.begin(), p.machines.end(), c.machine) == p.machines.end()) {
        p.machines.push_back(c.machine);
        std::sort(p.machines.begin(), p.machines.end());
    }
    if (const auto kind = mistakeOf(c.event)) ++p.mistakes[*kind];

    Question& q = run.question;
    // The attempt number alone is not enough: when the filter leaves out the first try, the second
    // is the first one counted and must open the question.
    if (a.attempt == 1 || !q.open || q.exercise != c.event.exercise || q.operation != c.event.operation) {
        // Must come before `q` is overwritten, or the earlier question's ending would be lost.
        closeQuestion(c.pupil, q);
        q = {.open = true,
             .exercise = c.event.exercise,
             .operation = c.event.operation,
             .firstExercise = c.event.exercise,
             .denominator = denominatorOf(c.event.asked),
             .ending = Ending::Open,
             .asked = c.event.asked,
             .time = c.time,
             .voice = c.event.voice,
             .paceMs = c.event.paceMs,
             .layout = c.event.layout};
    }
    q.ways |= c.event.ways;
    // Later tries overwrite the ending: a wrong answer with help taken makes it Shown, and a right
    // second try then makes it RightWithHelp. A wrong answer with help merely refused leaves it as
    // it was.
    if (c.event.right)
        q.ending = a.attempt == 1 ? Ending::RightFirstTry : Ending::RightWithHelp;
    else if (a.help == Answer::Help::Taken || a.threeRefusals)
        q.ending = Ending::Shown;
}

void ReportBuilder::closeQuestion(const std::string& pupil, Question& q) {
    if (!q.open) return;
    q.open = false;
    PupilReport& p = reports_[pupil];
    p.total.add(q.ending);
    p.byExercise[q.firstExercise].add(q.ending);
    p.byDenominator[q.denominator].add(q.ending);
    if (q.firstExercise == 1 && q.layout > 0) p.byLayout[q.layout].add(q.ending);
    if (q.ending == Ending::RightWithHelp) ++p.mistakes[Mistake::RightOnlyAfterHelp];
    // Only a question that belongs to an objective is kept for judging.
    if (const auto objective = objectiveOf(q.firstExercise, q.asked))
        worked_[pupil].push_back({.time = secondsOf(q.time).value_or(0),
                                  .day = dayNumber(q.time.substr(0, 10)),
                                  .objective = *objective,
                                  .rightFirstTry = q.ending == Ending::RightFirstTry,
                                  .ways = q.ways,
                                  .helpTaken = q.ending == Ending::Shown,
                                  .voice = q.voice,
                                  .paceMs = q.paceMs,
                                  .layout = q.layout});
}

void ReportBuilder::endOfFile() {
    for (auto& [key, run] : runs_) {
        // Settled first, since the last answer may still change the question or open a new one.
        settle(run);
        closeQuestion(std::get<0>(key), run.question);
    }
    // Without this, a later file's records with the same key would continue an old run.
    runs_.clear();
}

std::map<std::string, std::vector<WorkedQuestion>> ReportBuilder::finishQuestions() {
    endOfFile();
    reports_.clear();
    return std::move(worked_);
}

std::vector<PupilReport> ReportBuilder::finish() {
    endOfFile();
    std::vector<PupilReport> out;
    for (auto& [name, p] : reports_) {
        p.medianSeconds = medianOf(seconds_[name]);
        // The days come in the order of their YYYY-MM-DD keys, so perDay is in date order.
        for (auto& [day, d] : days_[name]) {
            d.medianSeconds = medianOf(daySeconds_[{name, day}]);
            p.perDay.push_back(d);
        }
        p.days = static_cast<int>(p.perDay.size());
        p.objectives = judgeObjectives(std::move(worked_[name]), checkDays_);
        p.checkDays = checkDays_;
        out.push_back(std::move(p));
    }
    reports_.clear();
    worked_.clear();
    // Names that compare equal keep the map's order.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return names::comesBefore(a.pupil, b.pupil); });
    return out;
}

}  // namespace melvora::record
