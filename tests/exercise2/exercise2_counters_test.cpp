// Exercise 2's two counters: the parts and the coloured parts.
#include "exercise2/exercise2fixture.h"

namespace melvora::exercise2test {
namespace {

// ---- the two counters ----

TEST_F(Exercise2Test, PartsCounterWrapsUpwardsAndStopsAtOneDownwards) {
    // Here k is the stored count and tilesShown what the pupil sees: k + 1 parts for k from 1 to
    // 8, none for k = 9. The tenth + goes from 9 to 1, not to 0, so an empty square comes back
    // only once in each round of +.
    struct Case {
        std::string name;
        std::vector<int> presses;
        int k;
        int tilesShown;
    };
    const int plus = K::PartiPiu, minus = K::PartiMeno;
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
             // Nine presses empty the square first, so the - after them shows the way down from 9:
             // k becomes 8 and nine parts are back.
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
    // The first - takes the count from 0 to 1, so the second one finds it already at its lower
    // stop.
    click(K::PartiMeno);
    const int before = world.random.draws();
    click(K::PartiMeno);
    EXPECT_EQ(e->contaParti(), 1);
    // The press costs exactly one draw although k stays 1, which is how the test sees that a
    // layout was dealt.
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
    // The cap is the target's denominator, whatever number of parts is shown. With 1/2 and nine
    // parts c stops at 2, and with 1/9 and four parts it runs on to 9.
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
        // The parts must be set before the colours, since a parts key would clear them.
        clicks(K::PartiPiu, c.partsPlus);
        for (int k : c.presses) click(k);
        EXPECT_EQ(e->contaColorate(), c.c);
        // Any first colour press enables "Verifica", a - too, because it also takes c from 0 to 1.
        EXPECT_TRUE(key(K::Verifica).enabled);
        // In the 1/9 row this asks for 4 parts with 9 coloured, so c may be larger than the number
        // of tiles there are to colour.
        expectPicture(c.partsPlus + 1, c.c);
    }
}

// After either parts key no part is coloured, and the next colour "+" colours one.
TEST_F(Exercise2Test, APartsKeyClearsTheColours) {
    // Starting from k = 4, which shows five parts, + leads to six and - to four.
    for (auto [partsKey, partsShown] : {std::pair{int{K::PartiPiu}, 6}, std::pair{int{K::PartiMeno}, 4}}) {
        SCOPED_TRACE(partsKey);
        open(3, 5);
        build(4, 3);
        click(partsKey);
        EXPECT_EQ(e->contaColorate(), 0);
        expectPicture(partsShown, 0);
        // The count starts again from 0 and does not resume at 3, so one press gives c = 1 and one
        // red part.
        click(K::ColoratePiu);
        EXPECT_EQ(e->contaColorate(), 1);
        expectPicture(partsShown, 1);
    }
}

}  // namespace
}  // namespace melvora::exercise2test
