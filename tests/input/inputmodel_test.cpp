// The input model: which key acts and when, for dwell, the chosen switches,
// the acceptance time and the pause after a press, on a manual clock.
#include "input/inputmodel.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "common/keycodes.h"

namespace melvora {
namespace {

using Action = InputModel::Action;
using Kind = InputModel::Action::Kind;
using Ms = InputModel::Ms;

// Key numbers as a window system might number them; the model knows none.
constexpr int F7 = 1000;
constexpr int F8 = 1001;
constexpr int One = 49;
constexpr int Two = 50;
constexpr int Space = 32;
constexpr int Return = 2000;
constexpr int Letter = 65;

Action down(int code, int character) {
    return {Kind::KeyDown, code, character, -1};
}
Action up(int code) {
    return {Kind::KeyUp, code, 0, -1};
}
Action click(int target) {
    return {Kind::Click, 0, 0, target};
}
const Action press = down(keys::enter, keys::enter);
// The two switches of manual scanning: not SPACE and ENTER, whose scan never
// reaches the exit key.
const Action move = down(keys::scanMove, 0);
const Action switchPress = down(keys::scanPress, 0);

std::string show(const std::vector<Action>& actions) {
    std::string s;
    for (const Action& a : actions) {
        switch (a.kind) {
            case Kind::KeyDown:
                s += "down(" + std::to_string(a.code) + "," + std::to_string(a.character) + ") ";
                break;
            case Kind::KeyUp:
                s += "up(" + std::to_string(a.code) + ") ";
                break;
            case Kind::Click:
                s += "click(" + std::to_string(a.target) + ") ";
                break;
        }
    }
    return s;
}

// ---- nothing chosen ----

TEST(InputModelOff, TakesNoKeyNoButtonAndWaitsOnNothing) {
    InputModel m({});
    EXPECT_FALSE(m.on());
    for (int code : {keys::space, keys::enter, keys::digit(1), keys::other}) {
        EXPECT_FALSE(m.keyDown(code, code, code, 0));
        EXPECT_FALSE(m.keyUp(code, code, 10));
    }
    EXPECT_FALSE(m.buttonDown(20));
    EXPECT_FALSE(m.buttonUp(30));
    m.setTargets({{0, 0, 0, 100, 50}}, 0);
    m.pointerAt(10, 10, 0);
    m.tick(100000);
    EXPECT_TRUE(m.take().empty());
    EXPECT_FALSE(m.nextWake());
}

// ---- which input is the switch, and what it does ----

struct Mapping {
    const char* name;
    std::vector<int> switches;
    bool automatic;
    int key;
    int code;
    int character;
    bool taken;
    std::vector<Action> acts;  // on the press, then on the release
};

void PrintTo(const Mapping& m, std::ostream* os) {
    *os << m.name;
}

class SwitchMapping : public ::testing::TestWithParam<Mapping> {};

TEST_P(SwitchMapping, PressAndRelease) {
    const Mapping& c = GetParam();
    InputModel m({0, c.switches, c.automatic, 0, 0});
    EXPECT_EQ(m.keyDown(c.key, c.code, c.character, 100), c.taken);
    EXPECT_EQ(m.keyUp(c.key, c.code, 150), c.taken);
    EXPECT_EQ(show(m.take()), show(c.acts));
}

const std::vector<Action> pressed = {press, up(keys::enter)};
const std::vector<Action> moved = {move, up(keys::scanMove)};
const std::vector<Action> switchPressed = {switchPress, up(keys::scanPress)};

INSTANTIATE_TEST_SUITE_P(
    Table, SwitchMapping,
    ::testing::Values(
        Mapping{"OneSwitchWithAutomaticScanningPresses", {F7}, true, F7, keys::other, 0, true, pressed},
        Mapping{"EverySwitchPressesWithAutomaticScanning", {F7, F8}, true, F8, keys::other, 0, true, pressed},
        Mapping{"FirstOfTwoMoves", {One, Two}, false, One, keys::digit(1), '1', true, moved},
        Mapping{"SecondOfTwoPresses", {One, Two}, false, Two, keys::digit(2), '2', true, switchPressed},
        Mapping{"OneSwitchAloneMoves", {F7}, false, F7, keys::other, 0, true, moved},
        Mapping{"TheMouseButtonAsTheSwitch",
                {InputModel::leftButton},
                true,
                InputModel::leftButton,
                0,
                0,
                true,
                pressed},
        // SPACE and ENTER keep their meaning unless chosen for another role.
        Mapping{"SpaceNotChosenIsLeftAlone", {F7, F8}, false, Space, keys::space, ' ', false, {}},
        Mapping{"ReturnNotChosenIsLeftAlone", {F7}, true, Return, keys::enter, keys::enter, false, {}},
        Mapping{"ReturnChosenToMove", {Return, Space}, false, Return, keys::enter, keys::enter, true, moved},
        Mapping{"SpaceChosenToPress", {Return, Space}, false, Space, keys::space, ' ', true, switchPressed},
        Mapping{"AnyOtherKeyIsLeftAlone", {F7}, true, Letter, keys::letter('A'), 'a', false, {}},
        Mapping{"NoSwitchNoButton", {F7}, true, InputModel::leftButton, 0, 0, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Switch, AHeldSwitchActsOnceAndEndsOnItsRelease) {
    InputModel m({0, {F7}, true, 0, 0});
    EXPECT_TRUE(m.keyDown(F7, keys::other, 0, 0));
    for (Ms t = 660; t < 1500; t += 40) EXPECT_TRUE(m.keyDown(F7, keys::other, 0, t));
    EXPECT_EQ(show(m.take()), show({press}));
    EXPECT_TRUE(m.keyUp(F7, keys::other, 1500));
    EXPECT_EQ(show(m.take()), show({up(keys::enter)}));
}

TEST(Switch, AReleaseWithoutItsPressIsTakenAndEndsNothing) {
    // The switch that opened this window is let go here.
    InputModel m({0, {F7}, true, 0, 0});
    EXPECT_TRUE(m.keyUp(F7, keys::other, 0));
    EXPECT_TRUE(m.take().empty());
    m.keyStillDown(F7);  // its repeats' halves
    EXPECT_TRUE(m.keyUp(F7, keys::other, 40));
    EXPECT_TRUE(m.take().empty());
}

TEST(Switch, AWindowThatLostTheKeysForgetsTheHeldSwitch) {
    InputModel m({0, {F7}, true, 0, 0});
    m.keyDown(F7, keys::other, 0, 0);
    m.forgetHeld();
    // It ends here at once; next time the window has the keys, a press is a
    // press, not a repeat, and its release there ends nothing here.
    m.keyDown(F7, keys::other, 0, 5000);
    m.forgetHeld();
    m.keyUp(F7, keys::other, 6000);
    EXPECT_EQ(show(m.take()), show({press, up(keys::enter), press, up(keys::enter)}));
}

TEST(Switch, NoMoreThanTwoSwitches) {
    InputModel m({0, {F7, F8, Letter}, false, 0, 0});
    EXPECT_FALSE(m.takes(Letter, keys::letter('A')));
}

// ---- acceptance and pause: timed presses ----

struct Timed {
    const char* name;
    int acceptanceMs;
    int pauseMs;
    std::vector<std::pair<Ms, Ms>> presses;  // down, up
    std::vector<Ms> actsAt;                  // when a press acted
};

void PrintTo(const Timed& t, std::ostream* os) {
    *os << t.name;
}

class AcceptanceAndPause : public ::testing::TestWithParam<Timed> {};

// The presses are fed as the window feeds them, with ticks at every time the
// model asks for; an act shows as a key-down at the time it came.
TEST_P(AcceptanceAndPause, ActsOnlyWhenItShould) {
    const Timed& c = GetParam();
    InputModel m({0, {F7}, true, c.acceptanceMs, c.pauseMs});
    struct Event {
        Ms at;
        bool isDown;
    };
    std::vector<Event> events;
    for (const auto& [d, u] : c.presses) {
        events.push_back({d, true});
        events.push_back({u, false});
    }
    std::vector<Ms> acted;
    Ms now = 0;
    const auto collect = [&] {
        for (const Action& a : m.take())
            if (a.kind == Kind::KeyDown) acted.push_back(now);
    };
    for (const Event& e : events) {
        while (m.nextWake() && *m.nextWake() <= e.at) {
            now = *m.nextWake();
            m.tick(now);
            collect();
        }
        now = e.at;
        if (e.isDown)
            m.keyDown(F7, keys::other, 0, now);
        else
            m.keyUp(F7, keys::other, now);
        collect();
    }
    EXPECT_EQ(acted, c.actsAt);
    EXPECT_FALSE(m.nextWake());
}

INSTANTIATE_TEST_SUITE_P(
    Table, AcceptanceAndPause,
    ::testing::Values(
        Timed{"NoTimingsEveryPressActsAtOnce", 0, 0, {{0, 50}, {100, 130}, {200, 400}}, {0, 100, 200}},
        Timed{"AShortPressDoesNothing", 300, 0, {{0, 299}}, {}},
        Timed{"APressHeldLongEnoughActsWhenItGetsThere", 300, 0, {{0, 1000}}, {300}},
        Timed{"APressJustLongEnough", 300, 0, {{1000, 1300}}, {1300}},
        Timed{"ABrushThenAPress", 300, 0, {{0, 80}, {200, 260}, {500, 900}}, {800}},
        Timed{"ABounceWithinThePauseIsIgnored", 0, 500, {{0, 40}, {100, 140}, {499, 520}}, {0}},
        Timed{"APressAfterThePauseActs",
              0,
              500,
              {{0, 40}, {500, 540}, {600, 640}, {1000, 1040}},
              {0, 500, 1000}},
        Timed{"APressBegunInThePauseStaysIgnoredWhenHeldPastIt", 0, 500, {{0, 40}, {300, 900}}, {0}},
        Timed{"ThePauseCountsFromTheAct",
              300,
              500,
              {{0, 600}, {700, 1200}, {1250, 1500}, {1600, 2000}},
              {300, 1900}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pause, NothingActsWithinThePauseNotEvenTheOtherSwitchPressedBefore) {
    InputModel m({0, {F7, F8}, false, 200, 500});
    m.keyDown(F7, keys::other, 0, 0);
    m.keyDown(F8, keys::other, 0, 50);
    m.tick(200);  // F7 acts
    m.tick(250);  // F8 reaches its time within the pause
    m.keyUp(F7, keys::other, 300);
    m.keyUp(F8, keys::other, 900);
    EXPECT_EQ(show(m.take()), show({move, up(keys::scanMove)}));
}

TEST(Acceptance, AReleaseAfterTheTimeActsEvenWithoutATick) {
    // A busy window may see the release before its tick: held long enough is what counts.
    InputModel m({0, {F7}, true, 300, 0});
    m.keyDown(F7, keys::other, 0, 0);
    m.keyUp(F7, keys::other, 350);
    EXPECT_EQ(show(m.take()), show({press, up(keys::enter)}));
}

TEST(Acceptance, TheKeyboardsScanningKeysForgiveToo) {
    InputModel m({0, {}, false, 200, 0});
    EXPECT_TRUE(m.keyDown(Space, keys::space, ' ', 0));
    EXPECT_TRUE(m.keyUp(Space, keys::space, 100));
    EXPECT_TRUE(m.keyDown(Return, keys::enter, keys::enter, 1000));
    m.tick(1200);
    EXPECT_TRUE(m.keyUp(Return, keys::enter, 1300));
    // Only the scanning keys: a letter or a digit goes as it is.
    EXPECT_FALSE(m.keyDown(Letter, keys::letter('A'), 'a', 2000));
    EXPECT_EQ(show(m.take()), show({press, up(keys::enter)}));
}

TEST(Acceptance, AHeldKeySplitByTheWindowSystemIsStillOnePress) {
    // On a loaded machine a held key can come as a release and a press with
    // one timestamp, unflagged; the press is the same one going on.
    InputModel m({0, {F7}, true, 1000, 0});
    m.keyDown(F7, keys::other, 0, 0);
    m.keyUp(F7, keys::other, 700);
    m.keyStillDown(F7);
    m.tick(1000);
    EXPECT_EQ(show(m.take()), show({press}));
    // And one that had acted before the split does not act again.
    m.keyUp(F7, keys::other, 1100);
    m.keyDown(F7, keys::other, 0, 3000);
    m.tick(4000);
    m.keyUp(F7, keys::other, 4100);
    m.keyStillDown(F7);
    m.tick(9000);
    m.keyUp(F7, keys::other, 9100);
    EXPECT_EQ(show(m.take()), show({up(keys::enter), press, up(keys::enter)}));
}

// ---- dwell ----

// Two keys side by side, 80 wide with a gap of 20, and a disabled one below.
class Dwell : public ::testing::Test {
protected:
    static constexpr int dwellMs = 1000;
    InputModel m{{dwellMs, {}, false, 0, 0}};
    std::vector<InputModel::Target> keys = {
        {0, 0, 0, 80, 60, true, false},
        {1, 100, 0, 80, 60, true, false},
        {2, 0, 100, 40, 60, false, false},
    };
    Ms now = 0;

    void SetUp() override { m.setTargets(keys, 0); }
    void at(int x, int y, Ms t) {
        now = t;
        m.pointerAt(x, y, now);
    }
    // Ticks at every time the model asks for, up to `until`.
    std::vector<Action> runTo(Ms until) {
        while (m.nextWake() && *m.nextWake() <= until) {
            now = *m.nextWake();
            m.tick(now);
        }
        now = until;
        m.tick(now);
        return m.take();
    }
};

TEST_F(Dwell, AKeyActsOnceAfterTheFullTimeAndShowsTheTimeFillingUp) {
    EXPECT_EQ(m.stillRadius(), InputModel::stillPixels);
    at(40, 30, 0);
    EXPECT_EQ(m.fill(0), (InputModel::Fill{0, 0.0}));
    EXPECT_EQ(m.fill(250), (InputModel::Fill{0, 0.25}));
    EXPECT_EQ(*m.nextWake(), 1000);
    EXPECT_TRUE(runTo(999).empty());
    EXPECT_EQ(show(runTo(1000)), show({click(0)}));
    // Resting on it still, it does not act again, and shows no fill.
    EXPECT_TRUE(runTo(10000).empty());
    EXPECT_EQ(m.fill(10000).target, -1);
    EXPECT_FALSE(m.nextWake());
}

// A pointer's path, sampled as the window system reports it, and what acts.
// The keys stand as a pupil meets them: the start window's wide keys, one
// under the other ("COSTRUIRE..." over "Esci", 53 high), and a row of digit
// keys 40 wide with gaps of 10.
struct Path {
    const char* name;
    std::vector<std::array<int, 3>> samples;  // time, x, y
    Ms until;
    std::vector<int> acts;  // the keys that act, in order
    double scale = 1.0;
};

constexpr int costruire = 10, esci = 11;
const std::vector<InputModel::Target> pupilKeys = {
    {costruire, 40, 100, 390, 53, true, false}, {esci, 40, 170, 390, 53, true, false},
    {0, 40, 300, 40, 40, true, false},          {1, 90, 300, 40, 40, true, false},
    {2, 140, 300, 40, 40, true, false},         {3, 190, 300, 40, 40, true, false},
};

// A straight move from (x0, y0) to (x1, y1) at `speed` pixels a second,
// sampled every `every` milliseconds, from time t0.
std::vector<std::array<int, 3>> glide(int t0, int x0, int y0, int x1, int y1, double speed, int every = 50) {
    std::vector<std::array<int, 3>> out;
    const double length = std::hypot(x1 - x0, y1 - y0);
    const int steps = std::max(1, static_cast<int>(length / speed * 1000 / every));
    for (int i = 0; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        out.push_back({t0 + i * every, static_cast<int>(std::lround(x0 + f * (x1 - x0))),
                       static_cast<int>(std::lround(y0 + f * (y1 - y0)))});
    }
    return out;
}

std::vector<std::array<int, 3>> operator+(std::vector<std::array<int, 3>> a,
                                          const std::vector<std::array<int, 3>>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class DwellPath : public ::testing::TestWithParam<Path> {};

TEST_P(DwellPath, OnlyRestActs) {
    const Path& p = GetParam();
    InputModel m{{1000, {}, false, 0, 0}};
    m.setScale(p.scale);
    m.setTargets(pupilKeys, 0);
    std::vector<int> acted;
    const auto runTo = [&](Ms until) {
        while (m.nextWake() && *m.nextWake() <= until) m.tick(*m.nextWake());
        m.tick(until);
        for (const Action& a : m.take()) acted.push_back(a.target);
    };
    for (const auto& [t, x, y] : p.samples) {
        runTo(t);
        m.pointerAt(x, y, t);
        for (const Action& a : m.take()) acted.push_back(a.target);
    }
    runTo(p.until);
    EXPECT_EQ(acted, p.acts);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DwellPath,
    ::testing::Values(
        Path{"RestOnAKey", {{0, 200, 120}}, 5000, {costruire}},
        Path{"JitterOfAFewPixels",
             {{0, 200, 120}, {150, 204, 122}, {300, 197, 118}, {450, 202, 124}, {600, 199, 117}},
             1000,
             {costruire}},
        Path{"UpFromBelowOntoCostruireNotEsci", glide(0, 200, 260, 200, 130, 400), 4000, {costruire}},
        Path{"RestingOnTheEdgeOfTheKeyBelowAndUp",
             // Resting on "Esci"'s top edge, then up onto "COSTRUIRE...": only where it ends.
             glide(0, 200, 260, 200, 172, 400) + glide(500, 200, 172, 200, 140, 400),
             4000,
             {costruire}},
        Path{"AcrossAWideKeyWithoutStopping", glide(0, 20, 190, 460, 190, 200), 5000, {}},
        Path{"DriftAt20PxASecondAcrossTheDigits", glide(0, 30, 320, 240, 320, 20), 12000, {}},
        Path{"DriftAt60PxASecondAcrossTheDigits", glide(0, 30, 320, 240, 320, 60), 5000, {}},
        Path{"DriftAt20PxASecondWithBigSteps", glide(0, 30, 320, 240, 320, 20, 300), 12000, {}},
        Path{"DriftThenRestOnTwo",
             glide(0, 30, 320, 160, 320, 60) + glide(2200, 160, 320, 160, 320, 60),
             5000,
             {2}},
        Path{"RestInTheGapBesideAKeyActsNothing", {{0, 135, 320}, {400, 133, 320}}, 5000, {}},
        Path{"RestBesideAKeyThenWanderingOntoIt", {{0, 88, 320}, {400, 91, 320}}, 1399, {}},
        Path{"RestBesideAKeyThenWanderingOntoItActs", {{0, 88, 320}, {400, 91, 320}}, 1400, {1}},
        Path{"AMoveBeyondTheStillnessStartsTheRestAgain", {{0, 200, 120}, {600, 207, 120}}, 1599, {}},
        Path{"TheRestAfterTheMoveActs", {{0, 200, 120}, {600, 207, 120}}, 1600, {costruire}},
        Path{"TwiceTheScaleForgivesTwiceTheWander",
             {{0, 200, 120}, {300, 209, 120}, {600, 200, 128}},
             1000,
             {costruire},
             2.0},
        Path{"AtItsOwnSizeThatWanderIsAMove",
             {{0, 200, 120}, {300, 209, 120}, {600, 200, 128}},
             1000,
             {},
             1.0}),
    [](const ::testing::TestParamInfo<Path>& info) { return std::string(info.param.name); });

TEST(DwellEntry, AnEntryWithNoMotionAfterItActs) {
    InputModel m{{1000, {}, false, 0, 0}};
    m.setTargets(pupilKeys, 0);
    m.pointerAt(60, 320, 300);  // all the window heard: the pointer came in here
    m.tick(1299);
    EXPECT_TRUE(m.take().empty());
    m.tick(1300);
    EXPECT_EQ(show(m.take()), show({click(0)}));
    // Out and in again at the same place: a new rest, a new act.
    m.pointerGone(2000);
    m.pointerAt(60, 320, 2500);
    m.tick(3500);
    EXPECT_EQ(show(m.take()), show({click(0)}));
}

TEST_F(Dwell, AKeyActsAgainOnlyWhenThePointerHasLeftAndComeBack) {
    at(40, 30, 0);
    EXPECT_EQ(show(runTo(1000)), show({click(0)}));
    at(45, 35, 1100);  // moving on it re-arms nothing
    at(83, 30, 1200);  // nor wandering just over its edge
    EXPECT_TRUE(runTo(5000).empty());
    at(40, 200, 5000);  // away, onto empty space
    at(40, 30, 5100);
    EXPECT_TRUE(runTo(6099).empty());
    EXPECT_EQ(show(runTo(6100)), show({click(0)}));
    // Out of the window and back counts as leaving too.
    m.pointerGone(7000);
    at(40, 30, 8000);
    EXPECT_EQ(show(runTo(9000)), show({click(0)}));
}

TEST_F(Dwell, AClickOfTheMouseIsTheKeysActForTheDwellToo) {
    keys[1].repeats = true;
    m.setTargets(keys, 0);
    at(40, 30, 0);
    m.pressedByHand(500);  // the key acted by the click: no second act by the dwell
    EXPECT_EQ(m.fill(600).target, -1);
    EXPECT_TRUE(runTo(5000).empty());
    at(140, 30, 5000);
    m.pressedByHand(5600);  // a repeating key counts a full dwell from the click
    EXPECT_TRUE(runTo(6599).empty());
    EXPECT_EQ(show(runTo(6600)), show({click(1)}));
}

TEST_F(Dwell, OntoTheNextKeyIsANewDwell) {
    at(40, 30, 0);
    runTo(1000);
    at(140, 30, 1500);
    EXPECT_EQ(m.fill(2000), (InputModel::Fill{1, 0.5}));
    EXPECT_EQ(show(runTo(2500)), show({click(1)}));
}

TEST_F(Dwell, ARepeatingKeyActsAgainAfterEachFullDwell) {
    keys[1].repeats = true;
    m.setTargets(keys, 0);
    at(140, 30, 0);
    EXPECT_EQ(show(runTo(3500)), show({click(1), click(1), click(1)}));
    EXPECT_EQ(m.fill(3500), (InputModel::Fill{1, 0.5}));
    at(10, 30, 3600);  // leaving it stops the count
    EXPECT_EQ(show(runTo(4600)), show({click(0)}));
}

TEST_F(Dwell, DisabledKeysAndEmptySpaceDoNothing) {
    for (const auto& [x, y] : {std::pair{20, 130}, std::pair{90, 30}, std::pair{300, 300}}) {
        at(x, y, now);
        EXPECT_EQ(m.fill(now).target, -1);
        EXPECT_TRUE(runTo(now + 5000).empty());
        EXPECT_FALSE(m.nextWake());
    }
}

TEST_F(Dwell, AKeyThatChangesUnderThePointer) {
    // Disabled while filling: the fill is gone; enabled again: a full dwell from then.
    at(40, 30, 0);
    keys[0].usable = false;
    m.setTargets(keys, 500);
    EXPECT_EQ(m.fill(600).target, -1);
    EXPECT_TRUE(runTo(3000).empty());
    keys[0].usable = true;
    m.setTargets(keys, 3000);
    EXPECT_TRUE(runTo(3999).empty());
    EXPECT_EQ(show(runTo(4000)), show({click(0)}));
    // A disabled key comes to life under a resting pointer.
    at(20, 130, 5000);
    keys[2].usable = true;
    m.setTargets(keys, 6000);
    EXPECT_EQ(show(runTo(7000)), show({click(2)}));
}

TEST_F(Dwell, TheSwitchesAndTheDwellWorkSideBySide) {
    InputModel both{{dwellMs, {F7}, true, 0, 0}};
    both.setTargets(keys, 0);
    both.pointerAt(40, 30, 0);
    both.keyDown(F7, keys::other, 0, 300);
    both.keyUp(F7, keys::other, 350);
    both.tick(1000);
    EXPECT_EQ(show(both.take()), show({press, up(keys::enter), click(0)}));
}

// ---- the rules under a storm of events ----

// Presses, releases, pointer moves and keys changing under the pointer, at
// random times; after each event the rules a pupil relies on are checked.
TEST(InputModelStorm, TheRulesHoldUnderRandomEvents) {
    constexpr int acceptanceMs = 150;
    constexpr int pauseMs = 250;
    constexpr int dwellMs = 400;
    std::vector<InputModel::Target> keys = {
        {0, 0, 0, 80, 60, true, false}, {1, 100, 0, 80, 60, true, true}, {2, 0, 100, 40, 60, true, false}};
    InputModel m({dwellMs, {F7, F8}, false, acceptanceMs, pauseMs});
    m.setTargets(keys, 0);
    std::mt19937 random(20261225);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };

    Ms now = 0;
    std::vector<Ms> downSince(2, -1);   // F7, F8: when pressed, -1 when up
    bool codeDown[2] = {false, false};  // the logic's view: space, enter
    Ms lastAct = -100000;
    int px = -1000, py = -1000;
    std::vector<bool> leftSinceClick(keys.size(), true);
    const int r = m.stillRadius();
    const auto nearKey = [&](const InputModel::Target& t, int x, int y) {
        return x >= t.x - r && x < t.x + t.width + r && y >= t.y - r && y < t.y + t.height + r;
    };
    // Where the pointer was, and since when: a key acts only after a rest on it.
    std::vector<std::array<int, 3>> path;  // time, x, y
    const auto restedOn = [&](const InputModel::Target& t, Ms at) {
        std::vector<std::array<int, 3>> rest;
        for (auto p = path.rbegin(); p != path.rend(); ++p) {
            rest.push_back(*p);
            if ((*p)[0] <= at - dwellMs) break;
        }
        if (rest.empty() || rest.back()[0] > at - dwellMs) return false;
        for (const auto& a : rest) {
            if (!nearKey(t, a[1], a[2])) return false;
            for (const auto& b : rest)
                if (std::hypot(a[1] - b[1], a[2] - b[2]) > 2 * r) return false;
        }
        return true;
    };

    int clicks = 0, presses = 0;
    // Each action against what the pupil did until then.
    const auto check = [&](Ms at, const Action& a) {
        if (a.kind == Kind::Click) {
            ++clicks;
            const auto& t = keys[static_cast<std::size_t>(a.target)];
            EXPECT_TRUE(t.usable) << "a key that cannot be used acted";
            EXPECT_TRUE(restedOn(t, at)) << "a key acted with the pointer not resting on it";
            EXPECT_TRUE(t.repeats || leftSinceClick[static_cast<std::size_t>(a.target)])
                << "a key acted twice without the pointer leaving it";
            leftSinceClick[static_cast<std::size_t>(a.target)] = false;
            return;
        }
        ASSERT_TRUE(a.code == keys::scanMove || a.code == keys::scanPress);
        const int c = a.code == keys::scanMove ? 0 : 1;  // F7 moves, F8 presses
        if (a.kind == Kind::KeyDown) {
            EXPECT_FALSE(codeDown[c]) << "a second key-down with no key-up between";
            EXPECT_GE(at - lastAct, pauseMs) << "a press acted within the pause";
            EXPECT_GE(downSince[c], 0) << "a switch acted while up";
            EXPECT_GE(at - downSince[c], acceptanceMs) << "a press acted before its acceptance time";
            codeDown[c] = true;
            lastAct = at;
            ++presses;
        } else {
            EXPECT_TRUE(codeDown[c]) << "a key-up with no key-down";
            codeDown[c] = false;
        }
    };

    for (int event = 0; event < 200000 && !HasFailure(); ++event) {
        SCOPED_TRACE("event " + std::to_string(event));
        const int kind = pick(10);
        now += pick(120);
        // The ticks the window would run, each at its time.
        while (m.nextWake() && *m.nextWake() <= now) {
            const Ms at = *m.nextWake();
            m.tick(at);
            for (const Action& a : m.take()) check(at, a);
        }
        if (kind < 3) {
            const int s = pick(2);
            const int key = s == 0 ? F7 : F8;
            if (downSince[s] < 0) {
                downSince[s] = now;
                m.keyDown(key, keys::other, 0, now);
                for (const Action& a : m.take()) check(now, a);
            } else {
                m.keyUp(key, keys::other, now);
                for (const Action& a : m.take()) check(now, a);
                downSince[s] = -1;
            }
        } else if (kind < 8) {
            // Mostly a small wobble, now and then a jump anywhere.
            if (pick(4) == 0) {
                px = pick(220) - 20;
                py = pick(200) - 20;
            } else {
                px += pick(5) - 2;
                py += pick(5) - 2;
            }
            m.pointerAt(px, py, now);
            path.push_back({static_cast<int>(now), px, py});
        } else if (kind == 8) {
            keys[static_cast<std::size_t>(pick(3))].usable = pick(3) != 0;
            m.setTargets(keys, now);
        } else {
            m.forgetHeld();
            for (const Action& a : m.take()) check(now, a);
            downSince = {-1, -1};
        }
        for (const Action& a : m.take()) check(now, a);
        for (std::size_t k = 0; k < keys.size(); ++k)
            if (!nearKey(keys[k], px, py)) leftSinceClick[k] = true;
    }
    // The storm reached every rule: keys acted by dwell and by the switches.
    EXPECT_GT(clicks, 1000);
    EXPECT_GT(presses, 1000);
}

}  // namespace
}  // namespace melvora
