/*
 * Drives the exercise in which the pupil builds a given fraction with four counter keys and has it
 * checked. The tests press keys or tap the keyboard through the driver, then read the view, the
 * figure, the counters and the fakes for sound, dialogs and navigation. An exercise runs from
 * building to a check; a wrong check opens the help panel, where a refusal leads back to building
 * and acceptance draws the answer. The parts counter k counts presses, not parts: k presses show k
 * + 1 parts, so a target n/d is held as the answer n/(d - 1). That shift runs through nearly all
 * the numbers below.
 */
#include "exercise2/exercise2.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/keycodes.h"
#include "common/mixingrandom.h"
#include "fakes/exercise2driver.h"

namespace melvora {
namespace {

using K = Exercise2::Key;

// The message is compared whole, so the \r and the trailing space in the text count too.
const std::string threeRefusalsTitle = "Attenzione";
const std::string threeRefusalsText = "Hai già fatto 3 tentativi. \rOra intervengo io. ";

// Draws the given numbers in order, then repeats the last one.
struct FeedRandom : Random {
    std::vector<double> d;
    // Index of the next number, and so also how many were used until it stops at d.size(). The
    // list must hold at least one number, since d.size() - 1 wraps round on an empty one.
    std::size_t next = 0;
    void seed(float) override {}
    double draw() override { return d[next < d.size() ? next++ : d.size() - 1]; }
};

// Tests that do not call open() themselves start with the target 3/5, which rightCheck() relies
// on. The ASSERTs inside the helpers leave only the helper; the test that called it goes on, with
// the failure recorded.
class Exercise2Test : public Exercise2Driver {
protected:
    void clicks(int k, int times) {
        for (int i = 0; i < times; ++i) click(k);
    }
    // The pupil's picture: `parts` presses of the parts "+", then `coloured`
    // presses of the colour "+".
    void build(int parts, int coloured) {
        // Parts come first because a parts key sets the colours back to none. From a fresh start
        // build(4, 3) shows five parts with three red.
        clicks(K::PartiPiu, parts);
        clicks(K::ColoratePiu, coloured);
    }
    void wrongCheck() {
        // Colours one part without choosing any parts. That enables "Verifica" and gives the
        // answer 1/0, which is wrong for the target. It counts on both counters being 0
        // beforehand, as they are after opening and after a refusal.
        build(0, 1);
        click(K::Verifica);
        ASSERT_TRUE(v().helpVisible);
    }
    // Help button 1 says no; button 0 accepts the help.
    void refuse() { click(FocusTarget::help(1)); }
    // Target 3/5 built and checked.
    void rightCheck() {
        // Four presses show five parts, so the pupil's answer is "3/4", the form in which 3/5 is
        // expected. The presses add to the counters, so both must be 0 beforehand.
        build(4, 3);
        click(K::Verifica);
        ASSERT_EQ(v().lblEsito, "Esatto");
    }

    int visibleTiles() const {
        int shown = 0;
        for (const Parte& p : v().tiles) shown += p.visible ? 1 : 0;
        return shown;
    }
    // Tiles 1..shown visible and the rest hidden; 1..red red and the rest white.
    void expectPicture(int shown, int red) const {
        for (int t = 1; t <= Figura::tileCount; ++t) {
            const Parte& p = e->figura().tile(t);
            EXPECT_EQ(p.visible, t <= shown) << "tile " << t;
            // The colour is checked on hidden tiles too. With four parts showing and nine
            // coloured, all nine tiles must be red although five of them cannot be seen.
            EXPECT_EQ(p.colour, t <= red ? colours::red : colours::white) << "tile " << t;
        }
    }
};

// ---- the target fraction ----

TEST_F(Exercise2Test, TargetAndExpectedAnswerFromTheDraws) {
    struct Case {
        int n, d;
        std::string lblRisultato1, lblRisultatoB, rispostaAttesa;
    };
    // The expected answer has d - 1 below the bar, while the labels show the true d. For 8/9 the
    // pupil presses the parts "+" eight times, hence "8/8".
    const std::vector<Case> cases{
        {1, 2, "1", "2", "1/1"},
        {8, 9, "8", "9", "8/8"},
        {3, 7, "3", "7", "3/6"},
        {3, 5, "3", "5", "3/4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rispostaAttesa);
        open(c.n, c.d);
        EXPECT_EQ(e->numeratoreDato(), c.n);
        EXPECT_EQ(e->denominatoreDato(), c.d);
        EXPECT_EQ(e->rispostaAttesa(), c.rispostaAttesa);
        EXPECT_EQ(v().lblRisultato1, c.lblRisultato1);
        EXPECT_EQ(v().lblRisultatoB, c.lblRisultatoB);
        EXPECT_TRUE(v().fractionBarVisible);
    }
}

// A whole is thrown away with both its numbers: the next pass draws the
// denominator again, not only the numerator.
TEST_F(Exercise2Test, GeneraFrazioneRedrawsBothNumbersOfAWhole) {
    struct Case {
        std::string name;
        std::vector<double> draws;
        int n, d;
    };
    // Draws go in pairs, first d = floor(9r) + 1, then n = floor(d * r) + 1. In the first script
    // 2.5 / 9 gives d = 3 and 0.9 gives n = 3, a whole; then 4.5 / 9 gives d = 5 and 0.3 gives n =
    // floor(1.5) + 1 = 2.
    const std::vector<Case> cases{
        // 3/3, then 2/5: redrawing n alone would read 0.5 as n of thirds, 2/3.
        {"3/3 then 2/5", {2.5 / 9, 0.9, 4.5 / 9, 0.3}, 2, 5},
        // d = 1 always gives 1/1.
        {"1/1 then 1/4", {0.05, 0.5, 3.5 / 9, 0.1}, 1, 4},
        {"2/2, 9/9, then 8/9", {0.2, 0.99, 0.95, 0.999, 0.99, 0.85}, 8, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FeedRandom feed;
        feed.d = c.draws;
        // The same fakes as the window's own, apart from the random source, so the script feeds
        // this second Exercise2 alone.
        ExerciseScreen::Ports ports{world.clock, feed, world.sound, world.dialogs, world.navigator, "/x"};
        Exercise2 x{ports};
        x.GeneraFrazione();
        EXPECT_EQ(x.numeratoreDato(), c.n);
        EXPECT_EQ(x.denominatoreDato(), c.d);
        EXPECT_EQ(feed.next, c.draws.size()) << "every draw of the script was used, no more";
    }
}

// The routine seeds from the clock before it draws.
TEST_F(Exercise2Test, GeneraFrazioneSeedsFromTheClockFirst) {
    struct OrderRandom : Random {
        std::vector<std::string> events;
        float seededWith = 0;
        void seed(float t) override {
            events.push_back("seed");
            seededWith = t;
        }
        double draw() override {
            events.push_back("draw");
            // The event is already in the list, so size 2 means the first draw after one seeding.
            // It gives d = floor(4.5) + 1 = 5, and the next draw of 0.5 gives n = floor(2.5) + 1 =
            // 3, hence "3/4". A draw before the seeding would shift these sizes.
            return events.size() == 2 ? 4.5 / 9 : 0.5;
        }
    } order;
    world.clock.set(45678.5f);
    ExerciseScreen::Ports ports{world.clock, order, world.sound, world.dialogs, world.navigator, "/x"};
    Exercise2 x{ports};
    x.GeneraFrazione();
    EXPECT_EQ(order.events, (std::vector<std::string>{"seed", "draw", "draw"}));
    EXPECT_EQ(order.seededWith, 45678.5f);
    EXPECT_EQ(x.rispostaAttesa(), "3/4");
}

// With the program's own generator, many targets: always a proper fraction,
// with d weighted by (d - 1) / d as the redraw of wholes makes it.
TEST_F(Exercise2Test, TargetsAreProperFractionsWithTheRedrawWeights) {
    MixingRandom mixing;
    ExerciseScreen::Ports ports{world.clock, mixing, world.sound, world.dialogs, world.navigator, "/x"};
    Exercise2 x{ports};
    constexpr int draws = 20000;
    std::map<int, int> byDenominator;
    std::map<std::pair<int, int>, int> seen;
    for (int i = 0; i < draws; ++i) {
        // Each target reseeds from the clock, so the clock has to move on for the seeds to differ.
        world.clock.advance(0.25f);
        x.GeneraFrazione();
        const int n = x.numeratoreDato(), d = x.denominatoreDato();
        ASSERT_GE(d, 2);
        ASSERT_LE(d, 9);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, d - 1);
        ASSERT_EQ(x.rispostaAttesa(), std::to_string(n) + "/" + std::to_string(d - 1));
        ++byDenominator[d];
        ++seen[{n, d}];
    }
    double weightSum = 0;
    // A d drawn evenly from 1 to 9 survives with chance (d - 1) / d, because one of its d
    // numerators makes a whole. The weights add up to about 6.17, so d = 2 should take 0.5 / 6.17
    // = 8.1% of the targets and d = 9 about 14.4%.
    for (int d = 2; d <= 9; ++d) weightSum += (d - 1.0) / d;
    for (int d = 2; d <= 9; ++d) {
        const double expected = (d - 1.0) / d / weightSum;
        // With 20000 targets the share of one d has a standard deviation of at most about 0.0025,
        // so 0.012 leaves room for chance but not for an even spread: 1/8 is 0.044 above the share
        // of d = 2.
        EXPECT_NEAR(byDenominator[d] / double(draws), expected, 0.012) << "d = " << d;
    }
    // There are d - 1 proper fractions for each d, and 1 + 2 + ... + 8 = 36.
    EXPECT_EQ(seen.size(), 36u) << "every proper fraction with d from 2 to 9 comes up";
}

// ---- the two counters ----

TEST_F(Exercise2Test, PartsCounterWrapsUpwardsAndStopsAtOneDownwards) {
    struct Case {
        std::string name;
        std::vector<int> presses;
        int k;
        int tilesShown;
    };
    const int plus = K::PartiPiu, minus = K::PartiMeno;
    // k is 0 on opening and no key brings it back there: "-" stops at 1, and "+" goes from 9 to 1.
    // At k = 9 there would be ten parts for nine tiles, and the square is empty instead, so eight
    // presses show nine parts, nine show none and ten show two.
    const std::vector<Case> cases{
        {"first - shows two parts", {minus}, 1, 2},
        {"first + shows two parts", {plus}, 1, 2},
        {"- stops at 1", {plus, minus, minus, minus}, 1, 2},
        {"+ + + shows four", {plus, plus, plus}, 3, 4},
        {"+ then - comes back", {plus, plus, plus, minus}, 2, 3},
        {"eight + show nine parts", std::vector<int>(8, plus), 8, 9},
        {"nine + leave the square empty", std::vector<int>(9, plus), 9, 0},
        {"ten + wrap to two parts", std::vector<int>(10, plus), 1, 2},
        {"- from the empty nine",
         [&] {
             // Built in a lambda called on the spot, since no vector constructor gives nine "+"
             // followed by one "-".
             std::vector<int> p(9, plus);
             p.push_back(minus);
             return p;
         }(),
         8, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(3, 5);
        for (int k : c.presses) click(k);
        EXPECT_EQ(e->contaParti(), c.k);
        EXPECT_EQ(visibleTiles(), c.tilesShown);
        EXPECT_EQ(e->contaColorate(), 0);
        expectPicture(c.tilesShown, 0);
    }
}

TEST_F(Exercise2Test, EveryPartsPressDealsANewLayoutEvenWhenKStays) {
    // The first press takes k from 0 to 1, so the second finds it at its lower limit. The one
    // extra draw shows that the layout is dealt again although k does not change.
    click(K::PartiMeno);
    const int before = world.random.draws();
    click(K::PartiMeno);
    EXPECT_EQ(e->contaParti(), 1);
    EXPECT_EQ(world.random.draws(), before + 1);
}

TEST_F(Exercise2Test, ColourCounterStopsAtTheDenominatorAndAtOne) {
    struct Case {
        std::string name;
        int n, d;
        int partsPlus;
        std::vector<int> presses;
        int c;
    };
    const int plus = K::ColoratePiu, minus = K::ColorateMeno;
    // The limit is the target's d and not the number of parts on show. With nine parts and d = 2
    // the counter stops at 2, while with four parts and d = 9 it runs on to 9, past what can be
    // seen.
    const std::vector<Case> cases{
        {"first - colours one", 3, 5, 4, {minus}, 1},
        {"- stops at 1", 3, 5, 4, {plus, plus, minus, minus, minus}, 1},
        {"+ stops at d = 3", 1, 3, 4, std::vector<int>(5, plus), 3},
        {"1/2 with nine parts stops at 2", 1, 2, 8, std::vector<int>(4, plus), 2},
        {"1/9 with four parts goes to 9", 1, 9, 3, std::vector<int>(12, plus), 9},
        {"+ at the cap changes nothing", 1, 3, 2, {plus, plus, plus, plus}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.n, c.d);
        clicks(K::PartiPiu, c.partsPlus);
        for (int k : c.presses) click(k);
        EXPECT_EQ(e->contaColorate(), c.c);
        // Any colour key enables the check, even one pressed at a limit.
        EXPECT_TRUE(key(K::Verifica).enabled);
        expectPicture(c.partsPlus + 1, c.c);
    }
}

// After either parts key no part is coloured, and the next colour "+" colours one.
TEST_F(Exercise2Test, APartsKeyClearsTheColours) {
    // From the five parts of build(4, 3), "+" leads to six and "-" to four.
    for (auto [partsKey, partsShown] : {std::pair{int{K::PartiPiu}, 6}, std::pair{int{K::PartiMeno}, 4}}) {
        SCOPED_TRACE(partsKey);
        open(3, 5);
        build(4, 3);
        click(partsKey);
        EXPECT_EQ(e->contaColorate(), 0);
        expectPicture(partsShown, 0);
        click(K::ColoratePiu);
        EXPECT_EQ(e->contaColorate(), 1);
        expectPicture(partsShown, 1);
    }
}

// ---- the check ----

TEST_F(Exercise2Test, RightOnlyWithDPartsAndNColoured) {
    struct Case {
        int n, d;
        int k, c;
        bool right;
    };
    // For 3/5 only k = 4 with c = 3 is right. k = 5 shows six parts, and k = 0 and k = 9 show an
    // empty square, yet the three coloured are still counted and the answer is wrong.
    const std::vector<Case> cases{
        {3, 5, 4, 3, true},  {3, 5, 4, 2, false}, {3, 5, 4, 4, false}, {3, 5, 3, 3, false},
        {3, 5, 5, 3, false}, {3, 5, 0, 3, false}, {3, 5, 9, 3, false}, {8, 9, 8, 8, true},
        {8, 9, 9, 8, false}, {1, 2, 0, 1, false}, {1, 2, 1, 1, true},  {1, 2, 9, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.n << "/" << c.d << " with k = " << c.k << ", c = " << c.c);
        open(c.n, c.d);
        // Calls the counter methods directly instead of pressing keys, then makes sure both
        // counters arrived. A case with k above 9 or c above d would stop at that ASSERT, because
        // the counters wrap or stop there.
        for (int i = 0; i < c.k; ++i) e->AumentaParti();
        for (int i = 0; i < c.c; ++i) e->AumentaColorate();
        ASSERT_EQ(e->contaParti(), c.k);
        ASSERT_EQ(e->contaColorate(), c.c);
        e->VerificaRisposta();
        EXPECT_EQ(e->rispostaAlunno(), std::to_string(c.c) + "/" + std::to_string(c.k));
        EXPECT_EQ(v().lblEsito, c.right ? "Esatto" : "Errato");
        EXPECT_EQ(e->score().right(), c.right ? 1 : 0);
        EXPECT_EQ(e->score().wrong(), c.right ? 0 : 1);
        EXPECT_EQ(v().helpVisible, !c.right);
    }
}

TEST_F(Exercise2Test, RightAnswerApplaudsOnceAndEndsTheExercise) {
    build(4, 3);
    // A copy taken before the check; comparing the live view with itself later would prove
    // nothing.
    const auto picture = v().tiles;
    click(K::Verifica);
    EXPECT_EQ(world.sound.paths, std::vector<std::string>{"/opt/melvora/Applause.wav"});
    EXPECT_EQ(v().lblEsito, "Esatto");
    EXPECT_EQ(v().focus, FocusTarget::key(K::Nuova));
    // usable is narrower than enabled: the two caption keys keep their own enabled flag in the
    // finished phase, as the phase table below shows, but do not count as usable.
    for (int k = 0; k < K::keyCount; ++k)
        EXPECT_EQ(key(k).usable, k == K::Nuova || k == K::Esci) << "key " << k;
    EXPECT_EQ(v().tiles, picture) << "the pupil's picture stays";
    EXPECT_FALSE(v().helpVisible);
}

TEST_F(Exercise2Test, WrongAnswerPlaysNothing) {
    wrongCheck();
    EXPECT_TRUE(world.sound.paths.empty());
}

// ---- phases ----

TEST_F(Exercise2Test, EnabledKeysInEachPhase) {
    struct Case {
        std::string name;
        std::function<void()> reach;
        // These flags do not change while the help question is up. The keypad as a whole is
        // switched off then, which frame4 checks separately.
        std::array<bool, 9> enabled;  // keys 0..8, their own flags
        bool frame4;
        FocusTarget focus;
    };
    //                         0      1      2      3      4      5      6      7      8
    const std::array<bool, 9> building{true, true, true, true, true, true, false, false, false};
    // Differs from building in key 6, "Verifica", alone. It stays on after a refusal although the
    // square is empty again.
    const std::array<bool, 9> coloured{true, true, true, true, true, true, true, false, false};
    const std::array<bool, 9> finishedKeys{true, false, false, true, false, false, false, true, true};
    // The steps are stored as functions because they must run after open() in the loop below, each
    // on a window of its own.
    const std::vector<Case> cases{
        {"opening", [] {}, building, true, FocusTarget::key(K::PartiPiu)},
        {"after a parts key", [&] { click(K::PartiPiu); }, building, true, FocusTarget::key(K::PartiPiu)},
        {"after a colour key", [&] { click(K::ColorateMeno); }, coloured, true,
         FocusTarget::key(K::ColorateMeno)},
        {"help question", [&] { wrongCheck(); }, coloured, false, FocusTarget::help(0)},
        {"after a first refusal",
         [&] {
             wrongCheck();
             refuse();
         },
         coloured, true, FocusTarget::key(K::PartiPiu)},
        {"finished by a right answer", [&] { rightCheck(); }, finishedKeys, true, FocusTarget::key(K::Nuova)},
        {"finished by the help",
         [&] {
             wrongCheck();
             click(FocusTarget::help(0));
         },
         finishedKeys, true, FocusTarget::key(K::Nuova)},
        {"next exercise",
         [&] {
             rightCheck();
             click(K::Nuova);
         },
         building, true, FocusTarget::key(K::PartiPiu)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(3, 5);
        c.reach();
        for (int k = 0; k < K::keyCount; ++k)
            EXPECT_EQ(key(k).enabled, c.enabled[static_cast<std::size_t>(k)]) << "key " << k;
        EXPECT_EQ(v().keypadEnabled, c.frame4);
        EXPECT_EQ(v().focus, c.focus);
        EXPECT_FALSE(e->canTakeFocus(FocusTarget::key(K::CaptionNumeratore)));
        EXPECT_FALSE(e->canTakeFocus(FocusTarget::key(K::CaptionDenominatore)));
    }
}

// SPACE visits the keys that can take the focus, in index order, and never
// reaches "Esci".
TEST_F(Exercise2Test, ScanOrderInEachPhase) {
    struct Case {
        std::string name;
        std::function<void()> reach;
        std::vector<int> focusAfterEachSpace;
    };
    const std::vector<Case> cases{
        {"building, Verifica disabled: 5 goes back to 1", [] {}, {2, 4, 5, 1, 2}},
        {"from 2 over the caption key 3 to 4", [&] { click(K::PartiMeno); }, {4, 5, 1}},
        {"building, Verifica enabled: 5, 6, then back to 1",
         [&] { click(K::ColoratePiu); },
         {5, 6, 1, 2, 4, 5, 6}},
        {"after a refusal Verifica is still on the round",
         [&] {
             wrongCheck();
             refuse();
         },
         {2, 4, 5, 6, 1}},
        {"finished: SPACE stays on Nuova frazione", [&] { rightCheck(); }, {7, 7, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(3, 5);
        c.reach();
        std::vector<int> visited;
        for (std::size_t i = 0; i < c.focusAfterEachSpace.size(); ++i) {
            tap(keys::space, ' ');
            // Help buttons carry an index as well, so the kind has to be settled before the index
            // is read as a key number.
            ASSERT_EQ(v().focus.kind, FocusTarget::Kind::Key);
            visited.push_back(v().focus.index);
            EXPECT_EQ(key(v().focus.index).back, colours::keyFocused);
        }
        EXPECT_EQ(visited, c.focusAfterEachSpace);
    }
}

// Digits and letters select a key only when it is enabled; ENTER makes the
// focused key act; N starts the next exercise at once.
TEST_F(Exercise2Test, KeyboardTable) {
    enum class Phase { Building, Coloured, Finished };
    struct Case {
        std::string name;
        Phase phase;
        // Pairs of key code and character. The digits are not the key indexes: 1 and 2 select the
        // colour keys 4 and 5, while 3 and 4 select the parts keys 1 and 2.
        std::vector<std::pair<int, int>> taps;
        int focus;
        int k, c;               // the counters afterwards
        std::string operation;  // LblOperazione afterwards
    };
    using namespace keys;
    const std::pair<int, int> enterKey{enter, 13};
    const std::vector<Case> cases{
        {"1 selects the colour +", Phase::Building, {{digit(1), '1'}}, K::ColoratePiu, 0, 0, "1"},
        {"keypad 1 likewise", Phase::Building, {{keypad(1), '1'}}, K::ColoratePiu, 0, 0, "1"},
        {"2 selects the colour -", Phase::Building, {{digit(2), '2'}}, K::ColorateMeno, 0, 0, "1"},
        {"keypad 2 likewise", Phase::Building, {{keypad(2), '2'}}, K::ColorateMeno, 0, 0, "1"},
        {"3 selects the parts +",
         Phase::Building,
         {{digit(2), '2'}, {digit(3), '3'}},
         K::PartiPiu,
         0,
         0,
         "1"},
        {"keypad 3 likewise", Phase::Building, {{digit(2), '2'}, {keypad(3), '3'}}, K::PartiPiu, 0, 0, "1"},
        {"4 selects the parts -", Phase::Building, {{digit(4), '4'}}, K::PartiMeno, 0, 0, "1"},
        {"keypad 4 likewise", Phase::Building, {{keypad(4), '4'}}, K::PartiMeno, 0, 0, "1"},
        {"ENTER on the parts +", Phase::Building, {enterKey, enterKey}, K::PartiPiu, 2, 0, "1"},
        {"4 then ENTER", Phase::Building, {{digit(4), '4'}, enterKey}, K::PartiMeno, 1, 0, "1"},
        {"1 then ENTER", Phase::Building, {{digit(1), '1'}, enterKey}, K::ColoratePiu, 0, 1, "1"},
        {"2 then ENTER", Phase::Building, {{digit(2), '2'}, enterKey}, K::ColorateMeno, 0, 1, "1"},
        {"8 while Nuova frazione is disabled", Phase::Building, {{digit(8), '8'}}, K::PartiPiu, 0, 0, "1"},
        {"keypad 5 likewise", Phase::Building, {{keypad(5), '5'}}, K::PartiPiu, 0, 0, "1"},
        {"V while Verifica is disabled", Phase::Building, {{letter('V'), 'v'}}, K::PartiPiu, 0, 0, "1"},
        {"V once Verifica is enabled", Phase::Coloured, {{letter('V'), 'v'}}, K::Verifica, 0, 1, "1"},
        {"E while Esci is disabled", Phase::Building, {{letter('E'), 'e'}}, K::PartiPiu, 0, 0, "1"},
        {"N while Nuova frazione is disabled", Phase::Building, {{letter('N'), 'n'}}, K::PartiPiu, 0, 0, "1"},
        {"1 when finished", Phase::Finished, {{digit(1), '1'}}, K::Nuova, 4, 3, "1"},
        {"2 when finished", Phase::Finished, {{digit(2), '2'}}, K::Nuova, 4, 3, "1"},
        {"3 when finished", Phase::Finished, {{digit(3), '3'}}, K::Nuova, 4, 3, "1"},
        {"4 when finished", Phase::Finished, {{digit(4), '4'}}, K::Nuova, 4, 3, "1"},
        {"V when finished", Phase::Finished, {{letter('V'), 'v'}}, K::Nuova, 4, 3, "1"},
        {"E when finished selects Esci", Phase::Finished, {{letter('E'), 'e'}}, K::Esci, 4, 3, "1"},
        {"8 comes back to Nuova frazione",
         Phase::Finished,
         {{letter('E'), 'e'}, {digit(8), '8'}},
         K::Nuova,
         4,
         3,
         "1"},
        {"keypad 5 likewise", Phase::Finished, {{letter('E'), 'e'}, {keypad(5), '5'}}, K::Nuova, 4, 3, "1"},
        {"the main 5 is not keypad 5",
         Phase::Finished,
         {{letter('E'), 'e'}, {digit(5), '5'}},
         K::Esci,
         4,
         3,
         "1"},
        {"N starts the next exercise at once", Phase::Finished, {{letter('N'), 'n'}}, K::PartiPiu, 0, 0, "2"},
        {"N from Esci likewise",
         Phase::Finished,
         {{letter('E'), 'e'}, {letter('N'), 'n'}},
         K::PartiPiu,
         0,
         0,
         "2"},
        {"ENTER on Nuova frazione", Phase::Finished, {enterKey}, K::PartiPiu, 0, 0, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(3, 5);
        if (c.phase == Phase::Coloured) click(K::ColoratePiu);
        if (c.phase == Phase::Finished) rightCheck();
        // Scripted before the taps because "N", or ENTER on "Nuova frazione", draws a new target
        // at once.
        world.scriptTarget(3, 5);
        for (auto [code, character] : c.taps) tap(code, character);
        EXPECT_EQ(v().focus, FocusTarget::key(c.focus));
        EXPECT_EQ(e->contaParti(), c.k);
        EXPECT_EQ(e->contaColorate(), c.c);
        EXPECT_EQ(v().LblOperazione, c.operation);
        // Selecting "Esci" must not leave the exercise; that takes an ENTER on it, which no case
        // here presses.
        EXPECT_TRUE(world.navigator.calls.empty());
    }
}

TEST_F(Exercise2Test, EnterOnVerificaChecks) {
    // The order is needed: ENTER on the colour "+" enables "Verifica", and until then V would
    // select nothing. The answer checked is 1/0.
    tap(keys::digit(1), '1');
    tap(keys::enter, 13);
    tap(keys::letter('V'), 'v');
    tap(keys::enter, 13);
    EXPECT_EQ(v().lblEsito, "Errato");
    EXPECT_TRUE(v().helpVisible);
}

// ---- help outcome ----

TEST_F(Exercise2Test, FirstAndSecondRefusalEmptyTheSquareForAnotherTry) {
    for (int refusal = 1; refusal <= 2; ++refusal) {
        SCOPED_TRACE(refusal);
        // Six presses show seven parts, wrong for 3/5. The same build works in both rounds because
        // a refusal sets the counters back to 0.
        build(6, 2);
        click(K::Verifica);
        ASSERT_TRUE(v().helpVisible);
        refuse();
        EXPECT_EQ(e->refusals(), refusal);
        EXPECT_FALSE(v().helpVisible);
        EXPECT_TRUE(v().keypadEnabled);
        EXPECT_EQ(visibleTiles(), 0);
        EXPECT_EQ(e->contaParti(), 0);
        EXPECT_EQ(e->contaColorate(), 0);
        EXPECT_TRUE(key(K::Verifica).enabled);
        EXPECT_FALSE(key(K::Nuova).enabled);
        EXPECT_EQ(v().lblEsito, "");
        EXPECT_EQ(v().focus, FocusTarget::key(K::PartiPiu));
        EXPECT_TRUE(world.dialogs.shown.empty());
    }
    // "Verifica" at once is another wrong answer.
    click(K::Verifica);
    // Nothing is built, so the answer is 0/0. It is the third wrong one, after the two in the
    // loop.
    EXPECT_EQ(v().lblEsito, "Errato");
    EXPECT_EQ(e->score().wrong(), 3);
}

// The third refusal: the panel is already gone while the message is shown,
// then the program draws the answer and the outcome label ends empty.
TEST_F(Exercise2Test, ThirdRefusalInOneExerciseShowsTheMessageThenTheAnswer) {
    // Both flags start as true, the value that fails below, so the test also fails if the message
    // never opens and the callback does not run.
    bool panelShownDuringMessage = true;
    bool answerDrawnBeforeMessageClosed = true;
    FocusTarget focusDuringMessage;
    // Runs while the message is on the screen, the one moment at which the state between closing
    // the panel and drawing the answer can be seen.
    world.dialogs.whileOpen = [&] {
        panelShownDuringMessage = v().helpVisible;
        answerDrawnBeforeMessageClosed = key(K::Nuova).enabled;
        focusDuringMessage = v().focus;
    };
    for (int refusal = 1; refusal <= 3; ++refusal) {
        build(7, 2);
        click(K::Verifica);
        refuse();
    }
    ASSERT_EQ(world.dialogs.shown.size(), 1u);
    EXPECT_EQ(world.dialogs.shown[0], (RecordingDialogs::Message{threeRefusalsTitle, threeRefusalsText}));
    EXPECT_FALSE(panelShownDuringMessage);
    EXPECT_FALSE(answerDrawnBeforeMessageClosed);
    EXPECT_EQ(focusDuringMessage, FocusTarget::key(K::PartiPiu));

    expectPicture(5, 3);
    EXPECT_EQ(v().lblEsito, "");
    // Reaching three sets the count back to 0, so the next message needs three more refusals.
    EXPECT_EQ(e->refusals(), 0);
    EXPECT_EQ(v().focus, FocusTarget::key(K::Nuova));
    EXPECT_FALSE(v().helpVisible);
    EXPECT_TRUE(v().keypadEnabled);
    for (int k = 0; k < K::keyCount; ++k)
        EXPECT_EQ(key(k).usable, k == K::Nuova || k == K::Esci) << "key " << k;
}

// Exercise 2 counts refusals across its exercises: one in each of three.
TEST_F(Exercise2Test, ThirdRefusalAcrossThreeExercisesShowsTheMessage) {
    for (int exercise = 1; exercise <= 3; ++exercise) {
        SCOPED_TRACE(exercise);
        wrongCheck();
        refuse();
        if (exercise < 3) {
            EXPECT_TRUE(world.dialogs.shown.empty());
            // After the refusal the counters are 0 again and the same target stands, so the right
            // answer can be built within the same exercise. Finishing it enables "Nuova frazione".
            rightCheck();
            // Keeps the target at 3/5, without which rightCheck() would fail in the next round.
            world.scriptTarget(3, 5);
            click(K::Nuova);
        }
    }
    ASSERT_EQ(world.dialogs.shown.size(), 1u);
    EXPECT_EQ(world.dialogs.shown[0].title, threeRefusalsTitle);
    EXPECT_EQ(world.dialogs.shown[0].text, threeRefusalsText);
    expectPicture(5, 3);
    EXPECT_EQ(v().lblEsito, "");
    // Still the third exercise: drawing the answer ends it but does not start another.
    EXPECT_EQ(v().LblOperazione, "3");
}

TEST_F(Exercise2Test, AfterTheThirdRefusalTheCountStartsAgain) {
    for (int refusal = 1; refusal <= 3; ++refusal) {
        wrongCheck();
        refuse();
    }
    ASSERT_EQ(world.dialogs.shown.size(), 1u);
    world.scriptTarget(3, 5);
    click(K::Nuova);
    for (int refusal = 1; refusal <= 2; ++refusal) {
        wrongCheck();
        refuse();
        EXPECT_EQ(e->refusals(), refusal);
    }
    // Five refusals so far and one message. The sixth, which is the third since the count
    // restarted, brings the second.
    EXPECT_EQ(world.dialogs.shown.size(), 1u);
    wrongCheck();
    refuse();
    EXPECT_EQ(world.dialogs.shown.size(), 2u);
}

// "SI" draws the target itself: exactly d parts, the first n red, whatever the
// pupil had built; the counters and "Errato" stay.
TEST_F(Exercise2Test, AcceptedHelpDrawsTheTarget) {
    struct Case {
        int n, d;
        int pupilParts, pupilColoured;
    };
    // Each picture is wrong for its target and has at least one colour, so that "Verifica" is
    // enabled. Parts stay within 9 and colours within d, because the counters are compared with
    // these numbers afterwards. 1/2 begins with nine parts, of which seven must vanish; 1/9 and
    // 4/7 begin with an empty square.
    const std::vector<Case> cases{{3, 5, 7, 3}, {1, 2, 8, 2}, {8, 9, 2, 3}, {1, 9, 0, 1}, {4, 7, 9, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.n << "/" << c.d);
        open(c.n, c.d);
        build(c.pupilParts, c.pupilColoured);
        click(K::Verifica);
        ASSERT_TRUE(v().helpVisible);
        click(FocusTarget::help(0));
        expectPicture(c.d, c.n);
        EXPECT_EQ(v().lblEsito, "Errato");
        // The counters still hold the pupil's presses, so after the help they no longer describe
        // the picture.
        EXPECT_EQ(e->contaParti(), c.pupilParts);
        EXPECT_EQ(e->contaColorate(), c.pupilColoured);
        EXPECT_EQ(e->refusals(), 0);
        EXPECT_EQ(v().focus, FocusTarget::key(K::Nuova));
        EXPECT_FALSE(v().helpVisible);
        EXPECT_TRUE(v().keypadEnabled);
        EXPECT_TRUE(world.sound.paths.empty());
    }
}

// ---- next exercise, exit, reopening ----

TEST_F(Exercise2Test, NuovaFrazioneStartsAnEmptyExerciseAndKeepsTheTotals) {
    rightCheck();
    // Copied before the next exercise starts, which empties the partial time but must leave the
    // total as it was.
    const std::string total = v().LblTempoTotale;
    world.scriptTarget(8, 9);
    click(K::Nuova);
    EXPECT_EQ(v().lblRisultato1, "8");
    EXPECT_EQ(v().lblRisultatoB, "9");
    EXPECT_EQ(e->rispostaAttesa(), "8/8");
    EXPECT_EQ(v().LblOperazione, "2");
    EXPECT_EQ(v().lblEsito, "");
    EXPECT_EQ(v().LblTempoParziale, "");
    EXPECT_EQ(v().LblTempoTotale, total);
    EXPECT_EQ(v().lblRisEsatte, "1");
    EXPECT_EQ(e->contaParti(), 0);
    EXPECT_EQ(e->contaColorate(), 0);
    EXPECT_EQ(visibleTiles(), 0);
    // Unlike after a refusal, a new exercise begins with the check disabled until a colour key is
    // pressed.
    EXPECT_FALSE(key(K::Verifica).enabled);

    // Two right answers in a row each count.
    build(8, 8);
    click(K::Verifica);
    EXPECT_EQ(v().lblRisEsatte, "2");
    // A count of zero is shown as an empty label, not as "0".
    EXPECT_EQ(v().lblRisErrate, "");
}

TEST_F(Exercise2Test, EsciShowsTheStartWindowThenClosesThisOne) {
    const std::vector<std::string> leave{"showStartWindow", "closeThisWindow"};
    rightCheck();
    click(K::Esci);
    EXPECT_EQ(world.navigator.calls, leave);

    open(3, 5);
    // Starts the list afresh so that the second half sees its own calls; the ones from the click
    // would otherwise still be in it.
    world.navigator.calls.clear();
    rightCheck();
    tap(keys::letter('E'), 'e');
    EXPECT_TRUE(world.navigator.calls.empty()) << "E only selects";
    tap(keys::enter, 13);
    EXPECT_EQ(world.navigator.calls, leave);
}

TEST_F(Exercise2Test, SpaceNeverReachesEsci) {
    rightCheck();
    for (int i = 0; i < 10; ++i) {
        tap(keys::space, ' ');
        EXPECT_NE(v().focus, FocusTarget::key(K::Esci));
    }
}

// Nothing survives a closing: a new window starts from operation 1, empty
// counts and no refusal counted.
TEST_F(Exercise2Test, ReopeningStartsAfresh) {
    rightCheck();
    world.scriptTarget(3, 5);
    click(K::Nuova);
    wrongCheck();
    refuse();
    wrongCheck();
    refuse();
    // Two refusals are one short of the message, so a count carried into the new window would show
    // at the first refusal there.
    ASSERT_EQ(e->refusals(), 2);

    open(3, 5);
    EXPECT_EQ(v().LblOperazione, "1");
    EXPECT_EQ(v().lblRisEsatte, "");
    EXPECT_EQ(v().lblRisErrate, "");
    EXPECT_EQ(v().LblTempoTotale, "");
    EXPECT_EQ(v().lblEsito, "");
    EXPECT_EQ(e->score().right(), 0);
    EXPECT_EQ(e->score().wrong(), 0);
    EXPECT_EQ(e->score().totalSeconds(), 0);
    EXPECT_EQ(e->refusals(), 0);
    EXPECT_EQ(e->contaParti(), 0);
    EXPECT_EQ(e->contaColorate(), 0);
    EXPECT_EQ(visibleTiles(), 0);

    wrongCheck();
    refuse();
    EXPECT_TRUE(world.dialogs.shown.empty()) << "the old window's refusals carried over";
    EXPECT_EQ(v().lblRisErrate, "1");
}

}  // namespace
}  // namespace melvora
