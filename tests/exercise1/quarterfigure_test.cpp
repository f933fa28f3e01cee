/*
 * Tests the question that splits a square into four quarters and colours some of them. Some tests
 * check the layout and pattern tables alone; the others run DisegnaQuarti over a real Figura and
 * read the result back from its tiles. A question takes three draws, in the order layout, colour,
 * pattern, so a test either scripts them or records them and works out what must be shown. The
 * host keeps a snapshot of figure and answer at each call, which is how the order of clearing,
 * colouring and starting the clock is tested.
 */
#include "exercise1/quarterfigure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/mixingrandom.h"
#include "exercise1/quarterlayouts.h"
#include "fakes/fakeclockrandom.h"
#include "figure/squareholes.h"

namespace melvora {
namespace {

constexpr Rect templateRect{450, 7440, 1830, 660};  // frmOperativo1's pic10(0)
// Painted on all nine tiles before a question. A tile left blue makes white plus coloured fall
// short of nine or, if the question's own colour is blue, makes the coloured count too high.
constexpr Colour blue = Colour::fromRgb(0x0000FF);

// A draw well inside case `chosen`'s share of [0, 1).
double drawFor(int chosen, std::size_t cases) {
    // The middle of the share, away from rounding at its ends: case 2 of 3 gives 1.5 / 3 = 0.5,
    // and caseOf turns 0.5 back into 2.
    return (chosen - 0.5) / static_cast<double>(cases);
}

// Looks at the colour and not at visibility, so hidden tiles are listed too. The numbers come out
// ascending, which lets callers compare with a sorted list.
std::vector<int> tilesIn(const Figura& figura, Colour colour) {
    std::vector<int> tiles;
    for (int k = 1; k <= Figura::tileCount; ++k)
        if (figura.tile(k).colour == colour) tiles.push_back(k);
    return tiles;
}

// Records what the window is asked to do, and what the figure looked like
// at that moment.
class RecordingHost : public QuarterHost {
public:
    struct Call {
        std::string what;
        std::string rispostaAttesa;
        std::vector<int> whiteTiles;
        std::vector<int> colouredTiles;
    };

    // Both pointers must be set before the first call arrives, because record() dereferences them.
    // QuarterFixture does so in its constructor body.
    const Figura* figura = nullptr;
    const QuarterFigure* quarters = nullptr;
    std::vector<Call> calls;

    void clearFractionDisplay() override { record("clearFractionDisplay"); }
    void AvviaTempo() override { record("AvviaTempo"); }

private:
    void record(const std::string& what) {
        calls.push_back({what, quarters->rispostaAttesa(), tilesIn(*figura, colours::white),
                         tilesIn(*figura, quarters->questionColour())});
    }
};

// Reads one digit, which is enough for quarters: "3/4" gives 3. An empty answer gives -1, below
// the lowest numerator the tests accept.
int numeratorOf(const std::string& answer) {
    return answer.empty() ? -1 : answer.front() - '0';
}

std::vector<int> tilesOf(const QuarterPattern& pattern) {
    const std::span<const int> tiles = pattern.colouredTiles();
    return {tiles.begin(), tiles.end()};
}

// R is the random source: scripted where a test picks the question, recording where it watches the
// real generator. The member order matters, since members are initialised as declared and figura
// and quarters are built from the ones above them.
template <class R>
class QuarterFixture {
public:
    ManualClock clock{30000.5f};
    R random;
    Figura::Tiles tiles;
    Figura figura{tiles, templateRect, clock, random};
    RecordingHost host;
    QuarterFigure quarters{figura, clock, random, host};

    QuarterFixture() {
        host.figura = &figura;
        host.quarters = &quarters;
    }

    // A new question as exercise 1 asks for one: hide, then draw.
    void question() {
        figura.NascondiParti();
        quarters.DisegnaQuarti();
    }

    std::vector<Rect> firstFour() const {
        std::vector<Rect> rects;
        for (int k = 1; k <= 4; ++k) rects.push_back(figura.tile(k).rect);
        return rects;
    }

    // Returns the layout's number from 1, or 0 if none matches, which no test expects. Tile k must
    // hold rectangle k, so the right four rectangles in another order do not count as a match.
    int layoutShown() const {
        for (int layout = 1; layout <= quarterLayouts.count; ++layout) {
            const std::span<const Rect> rects = quarterLayouts.layout(layout);
            if (firstFour() == std::vector<Rect>(rects.begin(), rects.end())) return layout;
        }
        return 0;
    }
};

class QuarterFigureTest : public ::testing::Test, public QuarterFixture<ScriptedRandom> {};

TEST(QuarterLayouts, EveryLayoutCoversTheSquareButForSliversAtItsEdges) {
    for (int layout = 1; layout <= quarterLayouts.count; ++layout)
        EXPECT_EQ(holesInSquare(quarterLayouts.layout(layout)), std::vector<std::string>{})
            << "quarters " << layout;
}

TEST(QuarterLayouts, EveryQuarterLiesInsideTheSquare) {
    for (int layout = 1; layout <= quarterLayouts.count; ++layout) {
        // Stops here on a wrong size, because the loop below would pass without checking anything
        // on an empty layout.
        ASSERT_EQ(quarterLayouts.layout(layout).size(), 4u);
        for (const Rect& r : quarterLayouts.layout(layout)) {
            EXPECT_TRUE(r.width > 0 && r.height > 0 && r.left >= figureSquare.left &&
                        r.right() <= figureSquare.right() && r.top >= figureSquare.top &&
                        r.bottom() <= figureSquare.bottom())
                << "quarters " << layout;
        }
    }
}

TEST_F(QuarterFigureTest, AllDrawsAtZeroGiveTheFirstQuarterGreen) {
    // A draw of 0 picks case 1 whatever the number of cases. DisegnaQuarti then runs without the
    // NascondiParti that question() puts before it.
    random.script({0.0});
    quarters.DisegnaQuarti();  // as at the window's load: tiles just made

    EXPECT_EQ(layoutShown(), 1);
    EXPECT_EQ(quarters.questionColour(), Colour::fromRgb(0x00FF00));
    EXPECT_EQ(tilesIn(figura, quarters.questionColour()), std::vector<int>{1});
    EXPECT_EQ(quarters.rispostaAttesa(), "1/4");
}

TEST_F(QuarterFigureTest, TheClockStartsLastWithTheQuestionComplete) {
    // Layout 2, colour 4 and pattern 13, whose tiles 1, 2 and 4 make the answer "3/4". The first
    // snapshot must show nine white tiles; had the clock been started too early, the second would
    // lack the colouring or the answer.
    random.script({drawFor(2, 3), drawFor(4, 5), drawFor(13, 14)});
    question();

    ASSERT_EQ(host.calls.size(), 2u);
    const RecordingHost::Call& cleared = host.calls[0];
    EXPECT_EQ(cleared.what, "clearFractionDisplay");
    EXPECT_EQ(cleared.whiteTiles, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    const RecordingHost::Call& started = host.calls[1];
    EXPECT_EQ(started.what, "AvviaTempo");
    EXPECT_EQ(started.rispostaAttesa, "3/4");
    EXPECT_EQ(started.colouredTiles, (std::vector<int>{1, 2, 4}));

    // One seeding for the layout, one for the colouring, each from the clock.
    EXPECT_EQ(random.seeds(), 2);
    EXPECT_EQ(random.draws(), 3);
    EXPECT_EQ(random.lastSeed(), clock.timeOfDay());
}

// Every layout, colour and pattern the draws can reach, each over a figure
// that an earlier question (or nine coloured parts) left behind.
TEST_F(QuarterFigureTest, EveryQuestionShowsFourQuartersAndColoursItsNumerator) {
    for (int layout = 1; layout <= quarterLayouts.count; ++layout) {
        for (int colour = 1; colour <= static_cast<int>(quarterColours.size()); ++colour) {
            for (int pattern = 1; pattern <= static_cast<int>(quarterPatterns.size()); ++pattern) {
                SCOPED_TRACE(::testing::Message()
                             << "layout " << layout << ", colour " << colour << ", pattern " << pattern);
                figura.DisegnaParti(9);
                for (int k = 1; k <= Figura::tileCount; ++k) figura.Colora(k, blue);
                random.script({drawFor(layout, 3), drawFor(colour, quarterColours.size()),
                               drawFor(pattern, quarterPatterns.size())});
                question();

                EXPECT_EQ(layoutShown(), layout);
                for (int k = 1; k <= Figura::tileCount; ++k) EXPECT_EQ(figura.tile(k).visible, k <= 4);
                EXPECT_EQ(quarters.questionColour(), quarterColours[static_cast<std::size_t>(colour - 1)]);

                const std::string& answer = quarters.rispostaAttesa();
                // Must stop the test on a wrong length: substr(1) throws on an empty string.
                ASSERT_EQ(answer.size(), 3u);
                EXPECT_EQ(answer.substr(1), "/4");
                const std::vector<int> coloured = tilesIn(figura, quarters.questionColour());
                EXPECT_EQ(static_cast<int>(coloured.size()), numeratorOf(answer));
                EXPECT_GE(numeratorOf(answer), 1);
                EXPECT_LE(numeratorOf(answer), 3);
                EXPECT_EQ(coloured, tilesOf(quarterPatterns[static_cast<std::size_t>(pattern - 1)]));
                std::vector<int> white = tilesIn(figura, colours::white);
                // The nine include the five hidden tiles, which must have gone back to white as
                // well.
                EXPECT_EQ(white.size() + coloured.size(), 9u);
            }
        }
    }
}

TEST(QuarterPatterns, EachPairHasAPatternAndOnlyPatternTenRepeatsOne) {
    std::set<std::vector<int>> pairs;
    for (std::size_t i = 0; i < quarterPatterns.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::vector<int> tiles = tilesOf(quarterPatterns[i]);
        ASSERT_FALSE(tiles.empty()) << "pattern " << number;
        EXPECT_TRUE(std::is_sorted(tiles.begin(), tiles.end())) << "pattern " << number;
        EXPECT_GE(tiles.front(), 1);
        EXPECT_LE(tiles.back(), 4);
        // Finds a repeated tile only because the list was just checked to be sorted, so equal
        // numbers stand side by side.
        EXPECT_EQ(std::adjacent_find(tiles.begin(), tiles.end()), tiles.end()) << "pattern " << number;
        EXPECT_EQ(quarterPatterns[i].rispostaAttesa, std::to_string(tiles.size()) + "/4")
            << "pattern " << number;
        EXPECT_NE(tiles, (std::vector<int>{1, 3, 4})) << "pattern " << number;
        if (tiles.size() == 2) pairs.insert(tiles);

        for (std::size_t j = 0; j < i; ++j) {
            if (tilesOf(quarterPatterns[j]) != tiles) continue;
            EXPECT_EQ(number, 10) << "pattern " << number << " repeats pattern " << j + 1;
            EXPECT_EQ(static_cast<int>(j) + 1, patternRepeatedByPattern10);
        }
    }
    // Four quarters give 4 * 3 / 2 = 6 pairs. The set holds a repeated pair once, so a duplicate
    // cannot stand in for a missing one.
    EXPECT_EQ(pairs.size(), 6u);
    EXPECT_EQ(tilesOf(quarterPatterns[9]), tilesOf(quarterPatterns[patternRepeatedByPattern10 - 1]));
}

// Hands the draws through and keeps them, so that a test sees which layout,
// colour and pattern each question drew.
class RecordingMixingRandom : public Random {
public:
    void seed(float timeOfDay) override { real_.seed(timeOfDay); }
    // emplace_back returns a reference to the stored element, so the value handed on is the one
    // recorded.
    double draw() override { return draws.emplace_back(real_.draw()); }
    std::vector<double> draws;

private:
    MixingRandom real_;
};

// The inverse of drawFor, counting from 1. It needs r in [0, 1): with 14 cases 0.9 gives
// floor(12.6) + 1 = 13, while 1.0 would give 15.
int caseOf(double r, std::size_t cases) {
    return static_cast<int>(std::floor(r * static_cast<double>(cases))) + 1;
}

// The clock reads the same all the time, as it does between the layout and
// the colouring of one question: reseeding must still let every question
// appear.
TEST(QuarterFigureFrozenClock, ManyQuestionsReachEveryLayoutColourAndPattern) {
    QuarterFixture<RecordingMixingRandom> f;
    std::set<std::tuple<int, int, int>> seen;
    for (int i = 0; i < 20000; ++i) {
        // Emptied for each question so that indexes 0, 1 and 2 are this question's layout, colour
        // and pattern.
        f.random.draws.clear();
        f.question();
        ASSERT_EQ(f.random.draws.size(), 3u);
        const int layout = caseOf(f.random.draws[0], 3);
        const int colour = caseOf(f.random.draws[1], quarterColours.size());
        const int pattern = caseOf(f.random.draws[2], quarterPatterns.size());
        seen.emplace(layout, colour, pattern);

        ASSERT_EQ(f.layoutShown(), layout);
        ASSERT_EQ(f.quarters.questionColour(), quarterColours[static_cast<std::size_t>(colour - 1)]);
        ASSERT_EQ(tilesIn(f.figura, f.quarters.questionColour()),
                  tilesOf(quarterPatterns[static_cast<std::size_t>(pattern - 1)]));
    }
    EXPECT_EQ(seen.size(), 3u * quarterColours.size() * quarterPatterns.size());
}

}  // namespace
}  // namespace melvora
