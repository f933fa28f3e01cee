// The ways in "Chi sei?" is worked by: those the class's pupils use, from
// their profiles; the machine's only when no profile names any.
#include "app/classwaysin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace melvora {
namespace {

// Left out, the switches stay empty: a pupil who scans without naming a switch. Fields not set
// here keep the defaults of TeacherChoices.
TeacherChoices scanning(int ms, std::vector<std::string> switches = {}) {
    TeacherChoices c;
    c.scanStepMs = ms;
    c.switches = std::move(switches);
    return c;
}
TeacherChoices switches(std::vector<std::string> names) {
    TeacherChoices c;
    c.switches = std::move(names);
    return c;
}
TeacherChoices dwell(int ms) {
    TeacherChoices c;
    c.dwellMs = ms;
    return c;
}

// The part of TeacherChoices that the table compares. The defaulted equality compares the switches
// in order too, so {"F9", "F8"} and {"F8", "F9"} are different results.
struct Ways {
    int scanStepMs = 0;
    std::vector<std::string> switches;
    int dwellMs = 0;
    bool operator==(const Ways&) const = default;
};
Ways waysOf(const TeacherChoices& c) {
    return {c.scanStepMs, c.switches, c.dwellMs};
}

TEST(ClassWaysIn, EveryWayInAPupilUsesAndNoneThatNobodyUses) {
    const TeacherChoices plain;
    const TeacherChoices machineScans = scanning(1500, {"F7"});
    struct Case {
        const char* name;
        TeacherChoices machine;
        std::vector<TeacherChoices> profiles;
        Ways expected;
    };
    // Switches are joined in the order of the profiles, and the slowest pace wins: 1000 with F9
    // and 2500 with F7 the other way round would give {"F9", "F7"} at 2500. Beside a scanning
    // pupil, only the second name of a pair joins, so F9 with the pair F7, F8 gives F9, F8.
    const std::vector<Case> cases = {
        {"no profile names a way in: the machine's stand", machineScans, {plain, plain}, {1500, {"F7"}, 0}},
        {"the machine's scanning is nobody's: it goes", machineScans, {plain, dwell(1200)}, {0, {}, 1200}},
        {"one pupil scans: the class's window scans at their pace, with their switch",
         plain,
         {plain, scanning(2000, {"F9"})},
         {2000, {"F9"}, 0}},
        {"two pupils scan: the slowest pace, both switches",
         plain,
         {scanning(1000, {"F7"}), scanning(2500, {"F9"})},
         {2500, {"F7", "F9"}, 0}},
        {"two switches alone: move and press, as the pupil has them",
         plain,
         {plain, switches({"F7", "F8"})},
         {0, {"F7", "F8"}, 0}},
        {"scanning beside two switches: only the press switch joins, the move switch would press",
         plain,
         {scanning(1000, {"F9"}), switches({"F7", "F8"})},
         {1000, {"F9", "F8"}, 0}},
        {"one switch alone joins no other: it would become a press switch",
         plain,
         {switches({"F7", "F8"}), switches({"F9"})},
         {0, {"F7", "F8"}, 0}},
        {"dwell at the longest time of those who use it",
         plain,
         {dwell(800), dwell(1500), plain},
         {0, {}, 1500}},
    };
    for (const Case& c : cases) {
        // Names the case in a failure message, since every case fails at the same line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(waysOf(classwaysin::forTheClass(c.machine, c.profiles)), c.expected);
    }
}

// The result is not simply the largest number. Rests after 3 and 5 rounds give 5, the later one,
// but 3 beside a pupil who never rests gives 0, which stands for no rest and so outweighs any
// count.
TEST(ClassWaysIn, RoundsRestOnlyWhenEveryScanningPupilsDo) {
    TeacherChoices rests = scanning(1000);
    rests.restAfterRounds = 3;
    TeacherChoices restsLater = scanning(1000);
    restsLater.restAfterRounds = 5;
    const TeacherChoices never = scanning(1000);
    EXPECT_EQ(classwaysin::forTheClass({}, {rests, restsLater}).restAfterRounds, 5);
    EXPECT_EQ(classwaysin::forTheClass({}, {rests, never}).restAfterRounds, 0);
    // The profile handed in leaves voice and scalePercent at their defaults, so the values found
    // in the result can only have come from the machine's choices.
    TeacherChoices machine;
    machine.voice = true;
    machine.scalePercent = 150;
    const TeacherChoices c = classwaysin::forTheClass(machine, {rests});
    EXPECT_TRUE(c.voice) << "what is no way in stays the machine's";
    EXPECT_EQ(c.scalePercent, 150);
}

}  // namespace
}  // namespace melvora
