#pragma once
#include <compare>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace melvora::record {

// What a pupil is working towards: one exercise with one kind of question.
// Exercise 2: building a fraction of one denominator, 2 to 9. Exercise 1:
// writing one number of quarters, 1/4, 2/4 or 3/4, whichever of the three
// layouts shows them (the layout is kept beside each answer, and the report
// tells the mistakes of one layout apart).
struct Objective {
    int exercise = 0;
    int which = 0;  // exercise 2: the denominator; exercise 1: the coloured quarters
    auto operator<=>(const Objective&) const = default;
};

// Every objective, in the order a teacher reads them.
std::vector<Objective> allObjectives();
// The objective a question belongs to, from its exercise and the fraction
// asked or shown; nothing for a fraction that belongs to none.
std::optional<Objective> objectiveOf(int exercise, const std::string& asked);
// "Esercizio 2, denominatore 5", "Esercizio 1, 3/4".
std::string objectiveName(const Objective& objective);

enum class ObjectiveState { NotTried, InProgress, Reached, NeedsHelp };
// "non ancora provato", "in corso", "raggiunto", "da aiutare".
std::string stateText(ObjectiveState state);

// Each state's colour, as 0xRRGGBB, beside its word wherever it is shown:
// grey, blue, green and red, told apart by their lightness too.
unsigned stateColour(ObjectiveState state);

// Reached once the last this many questions were each right at the first
// try (with no help: help is offered only after a wrong try).
inline constexpr int reachedAfter = 3;
// After this many questions without reaching it, the pupil needs the teacher.
inline constexpr int needsHelpAfter = 10;

// The one rule that judges an objective, question by question in time order.
struct ObjectiveProgress {
    ObjectiveState state = ObjectiveState::NotTried;
    int questions = 0;         // every question of it
    int rightInARow = 0;       // right at the first try, the latest ones
    int withoutReaching = 0;   // since it was begun or lost again
    std::string reachedOn;     // YYYY-MM-DD it was reached; empty while it is not
    int questionsToReach = 0;  // the questions it had taken when it was reached
    std::string lastDay;       // of its latest question

    // One more question of this objective, ended right at the first try or not.
    void add(bool rightFirstTry, const std::string& day);
    bool operator==(const ObjectiveProgress&) const = default;
};

// One question of a pupil, as the objectives read it: when it was asked,
// how it ended, and what it was worked with.
struct WorkedQuestion {
    std::int64_t time = 0;  // of its first check, seconds since the epoch
    std::uint32_t day =
        0;  // the classroom's date as YYYYMMDD (dayNumber), small: a year's questions are kept
    Objective objective;
    bool rightFirstTry = false;
    unsigned ways = 0;       // ways::… of its answers
    bool helpTaken = false;  // its answer shown by the help (taken, or the third refusal)
    bool voice = false;
    int paceMs = 0;
    int layout = 0;  // exercise 1's layout, 0 for none
};

// YYYY-MM-DD as the number YYYYMMDD, and back; 0 for a text that is not a day.
std::uint32_t dayNumber(const std::string& day);
std::string dayText(std::uint32_t day);

// An objective judged over a pupil's questions, with the conditions it was
// worked under and its state as of each day asked for.
struct ObjectiveReport {
    Objective objective;
    ObjectiveProgress progress;
    unsigned ways = 0;
    int helpTaken = 0;                 // questions whose answer the help showed
    int withVoice = 0;                 // questions asked with the voice on
    std::vector<int> paces;            // automatic scanning's steps used, in ms, smallest first
    std::vector<ObjectiveState> asOf;  // one per day asked for: its state at that day's end
};

// Every objective (allObjectives() order), judged over the questions in
// time order; `days` (YYYY-MM-DD) are the days of the checks asked for.
std::vector<ObjectiveReport> judgeObjectives(std::vector<WorkedQuestion> questions,
                                             const std::vector<std::string>& days = {});

}  // namespace melvora::record
