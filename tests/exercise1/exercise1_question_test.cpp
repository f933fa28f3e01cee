// Exercise 1's opening and the question it asks.
#include "exercise1/exercise1fixture.h"

namespace melvora::exercise1test {
namespace {

// ---- opening and the question ----

TEST_F(Exercise1Test, OpeningShowsAQuestionMarkOverNothing) {
    // SetUp has already opened the window on pattern 6, so this is the state before any input.
    EXPECT_EQ(v().LblOperazione, "1");
    expectDisplay("?", "", false);
    EXPECT_EQ(v().displayColour, firstBlue);
    EXPECT_EQ(flags(), startFlags);
    EXPECT_TRUE(v().keypadEnabled);
    EXPECT_FALSE(v().helpVisible);
    EXPECT_EQ(v().focus, FocusTarget::key(0));
    // Checks the colour as well as the focus value, since the pupil sees only the colour.
    EXPECT_EQ(key(0).back, colours::keyFocused);
    expectNoKeyPressed();
    // The counts and times start blank, not at "0".
    for (const std::string* label :
         {&v().lblEsito, &v().lblRisEsatte, &v().lblRisErrate, &v().LblTempoParziale, &v().LblTempoTotale})
        EXPECT_EQ(*label, "");
    EXPECT_EQ(e->refusals(), 0);
    EXPECT_TRUE(world.dialogs.shown.empty());
    EXPECT_TRUE(world.sound.paths.empty());
}

// Exactly tiles 1 to 4 show, and as many of them wear the question's colour
// as the expected numerator says; the rest are white.
TEST_F(Exercise1Test, OpeningQuestionFromTheDraws) {
    struct Case {
        int layout, colour, pattern;
        Colour questionColour;
        std::string rispostaAttesa;
        std::optional<std::vector<int>> coloured;  // pattern 10's pair is the program's own choice
    };
    // Each number is turned into a draw from the middle of its share: pattern 6 of 14 becomes 5.5
    // / 14, about 0.39, and layout 2 of 3 becomes 0.5. Staying off the edges keeps rounding from
    // picking a neighbour.
    const std::vector<Case> cases{
        {1, 1, 1, Colour::fromRgb(0x00FF00), "1/4", std::vector<int>{1}},
        {2, 2, 4, Colour::fromRgb(0xFFFF00), "1/4", std::vector<int>{4}},
        {1, 1, 6, Colour::fromRgb(0x00FF00), "2/4", std::vector<int>{1, 3}},
        {3, 3, 9, Colour::fromRgb(0xFF0000), "2/4", std::vector<int>{2, 4}},
        {2, 4, 10, Colour::fromRgb(0x00FFFF), "2/4", std::nullopt},
        {3, 5, 12, Colour::fromRgb(0xFF00FF), "3/4", std::vector<int>{1, 2, 3}},
        {1, 2, 13, Colour::fromRgb(0xFFFF00), "3/4", std::vector<int>{1, 2, 4}},
        {3, 5, 14, Colour::fromRgb(0xFF00FF), "3/4", std::vector<int>{2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "layout " << c.layout << ", colour " << c.colour << ", pattern " << c.pattern);
        // open takes the pattern first, unlike the order of the row's columns.
        open(c.pattern, c.layout, c.colour);
        EXPECT_EQ(e->rispostaAttesa(), c.rispostaAttesa);
        EXPECT_EQ(e->quarters().questionColour(), c.questionColour);
        for (int t = 1; t <= Figura::tileCount; ++t)
            EXPECT_EQ(e->figura().tile(t).visible, t <= 4) << "tile " << t;
        // Looks through the whole figure, hidden tiles included.
        const std::vector<int> coloured = tilesIn(c.questionColour);
        // The numerator is a single digit, so its character gives the count: "3/4" means 3 tiles.
        EXPECT_EQ(static_cast<int>(coloured.size()), c.rispostaAttesa[0] - '0');
        if (c.coloured) {
            EXPECT_EQ(coloured, *c.coloured);
        }
        // Together with the count above, this leaves no tile in a third colour, whether it is
        // visible or not.
        EXPECT_EQ(tilesIn(colours::white).size(), Figura::tileCount - coloured.size());
        // A coloured tile past 4 would be hidden, so the count could be right while the pupil saw
        // fewer. For pattern 10, whose pair is not listed, this is the one check on which tiles
        // were chosen.
        for (int t : coloured) EXPECT_LE(t, 4);
        expectDisplay("?", "", false);
    }
}

}  // namespace
}  // namespace melvora::exercise1test
