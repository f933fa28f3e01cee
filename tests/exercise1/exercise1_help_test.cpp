// Exercise 1's help: refused, refused three times, accepted.
#include "exercise1/exercise1fixture.h"

namespace melvora::exercise1test {
namespace {

// ---- the help outcome ----

TEST_F(Exercise1Test, FirstAndSecondRefusalGiveTheSameQuestionAgain) {
    const std::string expected = e->rispostaAttesa();
    const auto figure = v().tiles;
    const int draws = world.random.draws();
    for (int refusal = 1; refusal <= 2; ++refusal) {
        SCOPED_TRACE(refusal);
        wrongCheck();
        refuse();
        EXPECT_EQ(e->refusals(), refusal);
        EXPECT_FALSE(v().helpVisible);
        EXPECT_TRUE(v().keypadEnabled);
        EXPECT_EQ(v().lblEsito, "");
        expectDisplay("?", "", false);
        EXPECT_EQ(v().displayColour, firstBlue);
        EXPECT_EQ(v().focus, FocusTarget::key(0));
        EXPECT_EQ(flags(), startFlags);
        EXPECT_EQ(e->rispostaAttesa(), expected);
        EXPECT_EQ(v().tiles, figure);
        EXPECT_EQ(world.random.draws(), draws) << "no new question was drawn";
        EXPECT_EQ(v().LblOperazione, "1");
        EXPECT_EQ(v().lblRisErrate, std::to_string(refusal));
        EXPECT_TRUE(world.dialogs.shown.empty());
    }
    // The same question is still there to answer.
    rightCheck();
    EXPECT_EQ(v().lblRisEsatte, "1");
}

// A refusal does not restart the answer clock: the next check counts from
// the moment the figure was drawn, and both checks add to the total.
TEST_F(Exercise1Test, RefusalKeepsTheAnswerClockRunning) {
    world.clock.advance(10.5f);
    wrongCheck();
    EXPECT_EQ(v().LblTempoParziale, " 10");
    refuse();
    world.clock.advance(14.7f);
    rightCheck();
    EXPECT_EQ(v().LblTempoParziale, " 25");
    EXPECT_EQ(v().LblTempoTotale, " 35");
}

// The third refusal: the message comes while the help panel is still shown
// behind it, and only then the answer in red.
TEST_F(Exercise1Test, ThirdRefusalShowsTheMessageThenTheAnswer) {
    struct Seen {
        bool panel = false;
        bool frame4 = true;
        std::string n, d, esito;
        Colour colour;
        bool nuova = true;
    };
    std::optional<Seen> seen;
    world.dialogs.whileOpen = [&] {
        seen = Seen{v().helpVisible, v().keypadEnabled, v().lblRisultato1,    v().lblRisultatoB,
                    v().lblEsito,    v().displayColour, key(K::Nuova).enabled};
    };
    for (int refusal = 1; refusal <= 3; ++refusal) {
        wrongCheck();
        refuse();
    }
    ASSERT_EQ(world.dialogs.shown.size(), 1u);
    EXPECT_EQ(world.dialogs.shown[0], (RecordingDialogs::Message{threeRefusalsTitle, threeRefusalsText}));
    ASSERT_TRUE(seen.has_value());
    EXPECT_TRUE(seen->panel) << "the help panel stays behind the message";
    EXPECT_FALSE(seen->frame4);
    EXPECT_EQ(seen->n, "1") << "the answer is shown only once the message is closed";
    EXPECT_EQ(seen->d, "2");
    EXPECT_EQ(seen->colour, firstBlue);
    EXPECT_FALSE(seen->nuova);

    expectDisplay("2", "4", true);
    EXPECT_EQ(v().displayColour, answerRed);
    EXPECT_EQ(v().lblEsito, "");
    EXPECT_EQ(e->refusals(), 0);
    EXPECT_FALSE(v().helpVisible);
    EXPECT_TRUE(v().keypadEnabled);
    EXPECT_EQ(usableKeys(), onlyNuovaAndEsco);
    EXPECT_EQ(v().focus, FocusTarget::key(K::Nuova));
    EXPECT_EQ(e->score().wrong(), 3);
    EXPECT_EQ(e->score().right(), 0);
    EXPECT_TRUE(world.sound.paths.empty());
}

// Each exercise counts its own refusals: two, a right answer, a new exercise,
// and the next refusal is the first again.
TEST_F(Exercise1Test, RefusalsStartAgainInEachExercise) {
    for (int refusal = 1; refusal <= 2; ++refusal) {
        wrongCheck();
        refuse();
    }
    rightCheck();
    scriptQuestion(6);
    click(K::Nuova);
    for (int refusal = 1; refusal <= 2; ++refusal) {
        SCOPED_TRACE(refusal);
        wrongCheck();
        refuse();
        EXPECT_EQ(e->refusals(), refusal);
        EXPECT_TRUE(world.dialogs.shown.empty());
        EXPECT_FALSE(v().helpVisible);
    }
    wrongCheck();
    refuse();
    EXPECT_EQ(world.dialogs.shown.size(), 1u);
}

// "SI" writes the expected fraction in red; it counts nothing and plays nothing.
TEST_F(Exercise1Test, AcceptedHelpShowsTheAnswerInRed) {
    struct Case {
        int pattern;
        std::string n;
    };
    for (const Case& c : std::vector<Case>{{14, "3"}, {6, "2"}, {1, "1"}}) {
        SCOPED_TRACE(c.pattern);
        open(c.pattern);
        world.clock.advance(6.3f);
        wrongCheck();
        const std::string partial = v().LblTempoParziale, total = v().LblTempoTotale;
        world.clock.advance(20.0f);
        accept();
        expectDisplay(c.n, "4", true);
        EXPECT_EQ(v().displayColour, answerRed);
        EXPECT_EQ(v().lblEsito, "");
        EXPECT_EQ(e->score().right(), 0);
        EXPECT_EQ(e->score().wrong(), 1);
        EXPECT_EQ(v().lblRisEsatte, "0");
        EXPECT_EQ(v().lblRisErrate, "1");
        EXPECT_EQ(v().LblTempoParziale, partial);
        EXPECT_EQ(v().LblTempoTotale, total);
        EXPECT_EQ(e->refusals(), 0);
        EXPECT_TRUE(world.sound.paths.empty());
        EXPECT_TRUE(world.dialogs.shown.empty());
        EXPECT_FALSE(v().helpVisible);
        EXPECT_TRUE(v().keypadEnabled);
        EXPECT_EQ(usableKeys(), onlyNuovaAndEsco);
        EXPECT_EQ(v().focus, FocusTarget::key(K::Nuova));

        // The next exercise brings the question mark back, in the later colour.
        click(K::Nuova);
        expectDisplay("?", "", false);
        EXPECT_EQ(v().displayColour, nextBrown);
    }
}

}  // namespace
}  // namespace melvora::exercise1test
