// The input model's timings at their edges: a press held exactly the
// acceptance time counts, one a millisecond shorter does not, whether the
// time is reached by a tick or only seen at the release; and the pause runs
// from the moment a press acted, however long the key was held after that.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "common/keycodes.h"
#include "input/inputmodel.h"

namespace melvora {
namespace {

using Kind = InputModel::Action::Kind;
using Ms = InputModel::Ms;

constexpr int F7 = 1000;  // a window system's number for the switch; the model knows none

// How many times the switch acted (a key-down handed to the window).
int acts(InputModel& m) {
    int n = 0;
    for (const InputModel::Action& a : m.take())
        if (a.kind == Kind::KeyDown) ++n;
    return n;
}

struct Boundary {
    const char* name;
    Ms heldMs;    // from the press to the release
    bool ticked;  // the window's tick came at the time the model asked for
    bool acts;
};

void PrintTo(const Boundary& b, std::ostream* os) {
    *os << b.name;
}

class AcceptanceBoundary : public ::testing::TestWithParam<Boundary> {};

TEST_P(AcceptanceBoundary, HeldExactlyTheTimeCountsAMillisecondLessDoesNot) {
    const Boundary& c = GetParam();
    constexpr Ms acceptance = 300;
    constexpr Ms down = 5000;
    InputModel m({0, {F7}, true, acceptance, 0});
    m.keyDown(F7, keys::other, 0, down);
    ASSERT_TRUE(m.nextWake());
    EXPECT_EQ(*m.nextWake(), down + acceptance) << "the tick is asked for at the acceptance time itself";
    if (c.ticked) {
        // The window ticks a moment before the release, and at the time asked for when it comes first.
        m.tick(down + c.heldMs - 1);
        if (m.nextWake() && *m.nextWake() <= down + c.heldMs) m.tick(*m.nextWake());
    }
    m.keyUp(F7, keys::other, down + c.heldMs);
    EXPECT_EQ(acts(m), c.acts ? 1 : 0);
    EXPECT_FALSE(m.nextWake());
}

INSTANTIATE_TEST_SUITE_P(Table, AcceptanceBoundary,
                         ::testing::Values(Boundary{"ReleasedAtTheTimeNoTickInBetween", 300, false, true},
                                           Boundary{"ReleasedAMillisecondEarlyNoTick", 299, false, false},
                                           Boundary{"ReleasedAtTheTimeAfterItsTick", 300, true, true},
                                           Boundary{"ReleasedAMillisecondEarlyTickedJustBefore", 299, true,
                                                    false},
                                           Boundary{"ReleasedAMillisecondLateNoTick", 301, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AcceptanceBoundary, ATickAtTheTimeActsAndOneJustBeforeDoesNot) {
    InputModel m({0, {F7}, true, 300, 0});
    m.keyDown(F7, keys::other, 0, 0);
    m.tick(299);
    EXPECT_EQ(acts(m), 0);
    m.tick(300);
    EXPECT_EQ(acts(m), 1) << "held for the whole acceptance time, the switch acts while still held";
    m.tick(900);
    m.keyUp(F7, keys::other, 1000);
    EXPECT_EQ(acts(m), 0) << "and only once";
}

// The pause: presses within it of the last act are ignored. It runs from the
// act, not from the release, so a pupil who holds the switch long gets no
// longer wait than one who lets it go at once.
struct Paused {
    const char* name;
    int acceptanceMs;
    std::vector<std::pair<Ms, Ms>> presses;  // down, up
    int acted;
};

void PrintTo(const Paused& p, std::ostream* os) {
    *os << p.name;
}

class PauseFromTheAct : public ::testing::TestWithParam<Paused> {};

TEST_P(PauseFromTheAct, CountsFromTheActNotFromTheRelease) {
    const Paused& c = GetParam();
    InputModel m({0, {F7}, true, c.acceptanceMs, 500});
    int acted = 0;
    for (const auto& [down, up] : c.presses) {
        m.keyDown(F7, keys::other, 0, down);
        while (m.nextWake() && *m.nextWake() <= up) m.tick(*m.nextWake());
        m.keyUp(F7, keys::other, up);
        acted += acts(m);
    }
    EXPECT_EQ(acted, c.acted);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PauseFromTheAct,
    ::testing::Values(
        // Acts at 0; held till 400; the next press at 600 is 600 after the act.
        Paused{"AHeldPressThenOneAfterThePauseFromItsAct", 0, {{0, 400}, {600, 650}}, 2},
        // Acts at 0, held two seconds: the pause ended long before the release.
        Paused{"ALongHoldLeavesNoPauseAfterItsRelease", 0, {{0, 2000}, {2050, 2100}}, 2},
        // Acts at 200 (its acceptance time), let go at 900; the next acts at 1000 + 200.
        Paused{"WithAcceptanceThePauseRunsFromTheTimeItActed", 200, {{0, 900}, {1000, 1300}}, 2},
        // Still within the pause of the act: ignored, however short the hold was.
        Paused{"APressWithinThePauseOfTheActIsIgnored", 0, {{0, 100}, {499, 520}}, 1},
        Paused{"APressAtTheEndOfThePauseActs", 0, {{0, 100}, {500, 520}}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace melvora
