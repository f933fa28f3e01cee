// Exercise 1's check of the typed fraction.
#include "exercise1/exercise1fixture.h"

namespace melvora::exercise1test {
namespace {

// ---- the check ----

TEST_F(Exercise1Test, RightAnswerApplaudsAndClosesTheExercise) {
    for (int pattern : {1, 6, 14}) {
        SCOPED_TRACE(pattern);
        // Emptied on each pass so that the one applause expected below belongs to this pass's
        // check.
        world.sound.paths.clear();
        open(pattern);
        const std::string expected = e->rispostaAttesa();
        const auto figure = v().tiles;
        // 7.8 seconds are shown as " 7": the fraction is cut off, not rounded, and a space comes
        // first. This is the exercise's first check, so the total reads the same.
        world.clock.advance(7.8f);
        // The numerator is the one character before the slash, and "L" moves typing to the
        // denominator: 2/4 is typed as "2L4".
        type(expected.substr(0, 1) + "L4");
        check();
        EXPECT_EQ(e->rispostaAlunno(), expected);
        EXPECT_EQ(world.sound.paths, std::vector<std::string>{applause});
        EXPECT_EQ(v().lblEsito, "Esatto");
        EXPECT_EQ(usableKeys(), onlyNuovaAndEsco);
        EXPECT_EQ(v().focus, FocusTarget::key(K::Nuova));
        expectNoKeyPressed();
        expectDisplay(expected.substr(0, 1), "4", true);
        EXPECT_EQ(v().displayColour, firstBlue);
        EXPECT_FALSE(v().helpVisible);
        EXPECT_TRUE(v().keypadEnabled);
        EXPECT_EQ(v().lblRisEsatte, "1");
        EXPECT_EQ(v().lblRisErrate, "");
        EXPECT_EQ(v().LblTempoParziale, " 7");
        EXPECT_EQ(v().LblTempoTotale, " 7");
        EXPECT_EQ(v().tiles, figure);
    }
}

// The texts are compared, not the numbers.
TEST_F(Exercise1Test, WrongAnswersOfferHelp) {
    struct Case {
        std::string keys;
        std::string typed;
    };
    // 1/2 and 2/04 equal the expected 2/4 in value and are still wrong. In "2L4B" the B empties
    // the numerator although the 4 was typed last, leaving "/4".
    const std::vector<Case> cases{
        {"1L2", "1/2"}, {"2L04", "2/04"}, {"2L4B", "/4"}, {"3L4", "3/4"}, {"2L40", "2/40"}, {"20L4", "20/4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        open(6);
        // The table is wrong answers to 2/4 only; with another expected fraction its cases would
        // prove nothing.
        ASSERT_EQ(e->rispostaAttesa(), "2/4");
        type(c.keys);
        const std::string n = v().lblRisultato1, d = v().lblRisultatoB;
        const auto keysBefore = flags();
        world.clock.advance(4.2f);
        check();
        EXPECT_EQ(e->rispostaAlunno(), c.typed);
        EXPECT_EQ(v().lblEsito, "Errato");
        EXPECT_TRUE(v().helpVisible);
        EXPECT_EQ(v().focus, FocusTarget::help(0));
        EXPECT_FALSE(v().help[0].value);
        EXPECT_FALSE(v().keypadEnabled);
        EXPECT_TRUE(usableKeys().empty());
        EXPECT_EQ(flags(), keysBefore) << "only the frame is locked";
        expectDisplay(n, d, true);
        EXPECT_TRUE(world.sound.paths.empty());
        EXPECT_EQ(v().lblRisEsatte, "0");
        EXPECT_EQ(v().lblRisErrate, "1");
        EXPECT_EQ(v().LblTempoParziale, " 4");
        // Locked keys must refuse the press itself and leave the typed fraction standing, which
        // the display check after the loop confirms.
        for (int k = 0; k < K::keyCount; ++k) EXPECT_FALSE(e->mousePress(FocusTarget::key(k))) << "key " << k;
        expectDisplay(n, d, true);
    }
}

}  // namespace
}  // namespace melvora::exercise1test
