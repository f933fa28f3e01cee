// Exercise 2's target fraction, from the draws.
#include "exercise2/exercise2fixture.h"

namespace melvora::exercise2test {
namespace {

// ---- the target fraction ----

TEST_F(Exercise2Test, TargetAndExpectedAnswerFromTheDraws) {
    struct Case {
        int n, d;
        std::string lblRisultato1, lblRisultatoB, rispostaAttesa;
    };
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
    for (int d = 2; d <= 9; ++d) weightSum += (d - 1.0) / d;
    for (int d = 2; d <= 9; ++d) {
        const double expected = (d - 1.0) / d / weightSum;
        EXPECT_NEAR(byDenominator[d] / double(draws), expected, 0.012) << "d = " << d;
    }
    EXPECT_EQ(seen.size(), 36u) << "every proper fraction with d from 2 to 9 comes up";
}

}  // namespace
}  // namespace melvora::exercise2test
