// Exercise 2's next exercise, leaving it, and opening it again.
#include "exercise2/exercise2fixture.h"

namespace melvora::exercise2test {
namespace {

// ---- next exercise, exit, reopening ----

TEST_F(Exercise2Test, NuovaFrazioneStartsAnEmptyExerciseAndKeepsTheTotals) {
    rightCheck();
    // The total is read before the next exercise starts, to show that it stays while the partial
    // time is emptied.
    const std::string total = v().LblTempoTotale;
    world.scriptTarget(8, 9);
    click(K::Nuova);
    EXPECT_EQ(v().lblRisultato1, "8");
    EXPECT_EQ(v().lblRisultatoB, "9");
    // The expected answer uses the parts counter's value, so 8/9 asks for k = 8 and c = 8.
    EXPECT_EQ(e->rispostaAttesa(), "8/8");
    EXPECT_EQ(v().LblOperazione, "2");
    EXPECT_EQ(v().lblEsito, "");
    EXPECT_EQ(v().LblTempoParziale, "");
    EXPECT_EQ(v().LblTempoTotale, total);
    EXPECT_EQ(v().lblRisEsatte, "1");
    EXPECT_EQ(e->contaParti(), 0);
    EXPECT_EQ(e->contaColorate(), 0);
    EXPECT_EQ(visibleTiles(), 0);
    // A colour press is needed again before the new picture can be checked.
    EXPECT_FALSE(key(K::Verifica).enabled);

    // Two right answers in a row each count.
    build(8, 8);
    // Eight presses show nine parts, and eight are coloured, which is 8/9.
    click(K::Verifica);
    EXPECT_EQ(v().lblRisEsatte, "2");
    EXPECT_EQ(v().lblRisErrate, "");
}

TEST_F(Exercise2Test, EsciShowsTheStartWindowThenClosesThisOne) {
    const std::vector<std::string> leave{"showStartWindow", "closeThisWindow"};
    rightCheck();
    click(K::Esci);
    // Comparing the whole list checks the order as well: the start window is shown before this one
    // closes.
    EXPECT_EQ(world.navigator.calls, leave);

    open(3, 5);
    // The recorder outlives the window, so the calls of the first exit are removed before the
    // second is tested.
    world.navigator.calls.clear();
    rightCheck();
    tap(keys::letter('E'), 'e');
    EXPECT_TRUE(world.navigator.calls.empty()) << "E only selects";
    tap(keys::enter, 13);
    EXPECT_EQ(world.navigator.calls, leave);
}

TEST_F(Exercise2Test, SpaceNeverReachesEsci) {
    rightCheck();
    // Ten presses are more than the nine keys, enough for a full round to have met "Esci" if SPACE
    // could reach it.
    for (int i = 0; i < 10; ++i) {
        tap(keys::space, ' ');
        EXPECT_NE(v().focus, FocusTarget::key(K::Esci));
    }
}

// Nothing survives a closing: a new window starts from operation 1, empty
// counts and no refusal counted.
TEST_F(Exercise2Test, ReopeningStartsAfresh) {
    // The old window is left with a right answer, two wrong ones, a second operation and two
    // refusals, so that each value checked below had something to lose.
    rightCheck();
    world.scriptTarget(3, 5);
    click(K::Nuova);
    wrongCheck();
    refuse();
    wrongCheck();
    refuse();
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

    // With the two old refusals still counted, this one would be the third and would show the
    // message.
    wrongCheck();
    refuse();
    EXPECT_TRUE(world.dialogs.shown.empty()) << "the old window's refusals carried over";
    EXPECT_EQ(v().lblRisErrate, "1");
}

}  // namespace
}  // namespace melvora::exercise2test
