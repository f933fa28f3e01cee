// Exercise 2's help: refused, refused three times, accepted.
#include "exercise2/exercise2fixture.h"

namespace melvora::exercise2test {
namespace {

// ---- help outcome ----

TEST_F(Exercise2Test, FirstAndSecondRefusalEmptyTheSquareForAnotherTry) {
    for (int refusal = 1; refusal <= 2; ++refusal) {
        SCOPED_TRACE(refusal);
        // The refusal puts both counters back to 0, so the second pass can build the same wrong
        // picture with the same presses.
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
        // "Verifica" stays enabled although nothing is coloured any more, unlike at the start of
        // an exercise. The check after the loop depends on it.
        EXPECT_TRUE(key(K::Verifica).enabled);
        EXPECT_FALSE(key(K::Nuova).enabled);
        EXPECT_EQ(v().lblEsito, "");
        EXPECT_EQ(v().focus, FocusTarget::key(K::PartiPiu));
        EXPECT_TRUE(world.dialogs.shown.empty());
    }
    // "Verifica" at once is another wrong answer.
    click(K::Verifica);
    // Both counters are 0 here, which does not match the expected 3/4, so the empty square is
    // judged like any other wrong picture.
    EXPECT_EQ(v().lblEsito, "Errato");
    // Two wrong pictures in the loop and the empty square make three.
    EXPECT_EQ(e->score().wrong(), 3);
}

// The third refusal: the panel is already gone while the message is shown,
// then the program draws the answer and the outcome label ends empty.
TEST_F(Exercise2Test, ThirdRefusalInOneExerciseShowsTheMessageThenTheAnswer) {
    // Both flags start at the value the test rejects, so it also fails if the callback is not run.
    bool panelShownDuringMessage = true;
    bool answerDrawnBeforeMessageClosed = true;
    FocusTarget focusDuringMessage;
    // The state has to be read while the message is open, because the answer drawn afterwards
    // changes the focus and the keys.
    world.dialogs.whileOpen = [&] {
        panelShownDuringMessage = v().helpVisible;
        // "Nuova frazione" is disabled until an exercise is finished, so its flag tells whether
        // the answer has been drawn yet.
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
    // The focus is where the first two refusals also leave it, and moves to "Nuova frazione" once
    // the answer is drawn.
    EXPECT_EQ(focusDuringMessage, FocusTarget::key(K::PartiPiu));

    expectPicture(5, 3);
    EXPECT_EQ(v().lblEsito, "");
    // The third refusal sets the count back to 0, so the next message needs three new ones.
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
            // The exercise has to be finished first, since "Nuova frazione" does nothing while it
            // is disabled. The right answer in between also shows that it does not reset the
            // refusals.
            rightCheck();
            // The target is scripted before the click, because the click itself draws the next
            // fraction.
            world.scriptTarget(3, 5);
            click(K::Nuova);
        }
    }
    ASSERT_EQ(world.dialogs.shown.size(), 1u);
    EXPECT_EQ(world.dialogs.shown[0].title, threeRefusalsTitle);
    EXPECT_EQ(world.dialogs.shown[0].text, threeRefusalsText);
    expectPicture(5, 3);
    EXPECT_EQ(v().lblEsito, "");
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
    // Refusals four and five, counted from the opening, show nothing. The sixth brings the second
    // message.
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
    // The pupil's pictures include too many parts, too few, and an empty square, from k = 0 for
    // 1/9 and from k = 9 for 4/7. In the first row the coloured count is right and only the parts
    // are wrong.
    const std::vector<Case> cases{{3, 5, 7, 3}, {1, 2, 8, 2}, {8, 9, 2, 3}, {1, 9, 0, 1}, {4, 7, 9, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.n << "/" << c.d);
        open(c.n, c.d);
        build(c.pupilParts, c.pupilColoured);
        click(K::Verifica);
        ASSERT_TRUE(v().helpVisible);
        click(FocusTarget::help(0));
        // The picture is given in tiles, so the help for 3/5 shows 5 parts with 3 coloured, while
        // the counters still hold the pupil's 7 and 3.
        expectPicture(c.d, c.n);
        EXPECT_EQ(v().lblEsito, "Errato");
        EXPECT_EQ(e->contaParti(), c.pupilParts);
        EXPECT_EQ(e->contaColorate(), c.pupilColoured);
        // Accepting the help does not count as a refusal.
        EXPECT_EQ(e->refusals(), 0);
        EXPECT_EQ(v().focus, FocusTarget::key(K::Nuova));
        EXPECT_FALSE(v().helpVisible);
        EXPECT_TRUE(v().keypadEnabled);
        EXPECT_TRUE(world.sound.paths.empty());
    }
}

}  // namespace
}  // namespace melvora::exercise2test
