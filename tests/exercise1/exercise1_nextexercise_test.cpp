// Exercise 1's next exercise, and leaving it.
#include "exercise1/exercise1fixture.h"

namespace melvora::exercise1test {
namespace {

// ---- the next exercise and leaving ----

TEST_F(Exercise1Test, NuovaFrazioneStartsTheNextExerciseAndKeepsTheTotals) {
    // ENTER works here only because the right check before it leaves the focus on Nuova frazione.
    const std::vector<std::pair<std::string, std::function<void()>>> ways{
        {"mouse", [&] { click(K::Nuova); }},
        {"N key", [&] { run(letterTap('N')); }},
        {"ENTER on Nuova frazione", [&] { run(enterTap); }},
    };
    for (const auto& [name, startNext] : ways) {
        SCOPED_TRACE(name);
        // A new window for each way restarts the totals, so the same figures hold for all three.
        open(6);
        world.clock.advance(5.5f);
        wrongCheck();
        refuse();
        world.clock.advance(6.8f);
        rightCheck();
        // Each check adds the whole seconds since the question began, and a refusal does not
        // restart the count: 5.5 gives 5, then 5.5 + 6.8 = 12.3 gives 12, and 5 + 12 = 17.
        ASSERT_EQ(v().LblTempoTotale, " 17");
        ASSERT_EQ(e->refusals(), 1);

        // Scripted before startNext, because the new question is drawn during that call.
        scriptQuestion(14, 3, 5);
        // Time spent on the closed exercise, which must not reach either total.
        world.clock.advance(2.0f);
        const int seeds = world.random.seeds();
        startNext();
        EXPECT_EQ(v().LblOperazione, "2");
        EXPECT_EQ(v().lblEsito, "");
        EXPECT_EQ(v().LblTempoParziale, "");
        EXPECT_EQ(v().LblTempoTotale, " 17");
        EXPECT_EQ(v().lblRisEsatte, "1");
        EXPECT_EQ(v().lblRisErrate, "1");
        // Refusals belong to one exercise and go back to 0, while the counts of right and wrong
        // answers carry on.
        EXPECT_EQ(e->refusals(), 0);
        EXPECT_EQ(v().displayColour, nextBrown);
        expectDisplay("?", "", false);
        EXPECT_EQ(v().focus, FocusTarget::key(0));
        EXPECT_EQ(flags(), startFlags);
        expectNoKeyPressed();
        EXPECT_GT(world.random.seeds(), seeds) << "the new question is seeded from the clock";
        EXPECT_EQ(e->rispostaAttesa(), "3/4");
        EXPECT_EQ(tilesIn(Colour::fromRgb(0xFF00FF)), (std::vector<int>{2, 3, 4}));
        for (int t = 1; t <= Figura::tileCount; ++t)
            EXPECT_EQ(e->figura().tile(t).visible, t <= 4) << "tile " << t;

        // The clock started again with the new question.
        world.clock.advance(3.6f);
        // Types 3L4, read from the new question. The 3.6 seconds count as 3, so the total goes
        // from 17 to 20.
        rightCheck();
        EXPECT_EQ(v().LblTempoParziale, " 3");
        EXPECT_EQ(v().LblTempoTotale, " 20");
        EXPECT_EQ(v().lblRisEsatte, "2");
        EXPECT_EQ(v().displayColour, nextBrown);

        // A third exercise shows that brown stays, rather than alternating with the first blue.
        scriptQuestion(1);
        startNext();
        EXPECT_EQ(v().LblOperazione, "3");
        EXPECT_EQ(v().displayColour, nextBrown);
        EXPECT_TRUE(world.navigator.calls.empty());
    }
}

TEST_F(Exercise1Test, EscoShowsTheStartWindowThenClosesThisOne) {
    // The order matters: the start window is shown before this one closes.
    const std::vector<std::string> leave{"showStartWindow", "closeThisWindow"};
    rightCheck();
    click(K::Esco);
    EXPECT_EQ(world.navigator.calls, leave);
    EXPECT_TRUE(e->closed());

    open(6);
    // open replaces the window but not the recorder, which still holds the two calls from the
    // first half.
    world.navigator.calls.clear();
    wrongCheck();
    accept();
    run(letterTap('E'));
    EXPECT_TRUE(world.navigator.calls.empty()) << "E only selects";
    run(enterTap);
    EXPECT_EQ(world.navigator.calls, leave);
    EXPECT_TRUE(e->closed());
}

}  // namespace
}  // namespace melvora::exercise1test
