// What a screen reader is told of an exercise window, from the logic's own
// view: the square, the fraction, the score with its headings, and what is
// announced as the pupil works.
#include "screen/spokenview.h"

#include <gtest/gtest.h>

#include <string>

#include "exercise2/exercise2.h"
#include "fakes/exercise2driver.h"

namespace melvora {
namespace {

using K = Exercise2::Key;

// Exercise 2 with the target 3/5.
class SpokenTest : public Exercise2Driver {
protected:
    SpokenView spoken() const { return spokenView(v()); }

    // The notice a screen reader hears for one click.
    std::string noticeOf(int k) {
        const ExerciseView before = v();
        click(k);
        return noticeBetween(before, v());
    }
    void buildTarget() {
        for (int i = 0; i < 4; ++i) click(K::PartiPiu);
        for (int i = 0; i < 3; ++i) click(K::ColoratePiu);
    }
};

TEST_F(SpokenTest, TheSquareIsDescribedAsItIsBuilt) {
    EXPECT_EQ(spoken().square, "non diviso in parti");
    click(K::PartiPiu);
    EXPECT_EQ(spoken().square, "diviso in 2 parti, nessuna colorata");
    buildTarget();
    EXPECT_EQ(spoken().square, "diviso in 6 parti, 3 colorate");
    click(K::PartiMeno);
    EXPECT_EQ(spoken().square, "diviso in 5 parti, nessuna colorata");
}

TEST_F(SpokenTest, TheTargetIsOneFractionInWords) {
    EXPECT_EQ(spoken().fraction, "tre quinti");
    open(1, 2);
    EXPECT_EQ(spoken().fraction, "un mezzo");
}

TEST_F(SpokenTest, EachScoreValueCarriesItsHeading) {
    EXPECT_EQ(spoken().score,
              (std::array<std::string, 5>{"Operazione 1", "Risposte esatte", "Risposte errate",
                                          "Tempo parziale", "Tempo totale"}));
    world.clock.advance(7.8f);
    click(K::ColoratePiu);
    click(K::Verifica);
    EXPECT_EQ(spoken().score,
              (std::array<std::string, 5>{"Operazione 1", "Risposte esatte 0", "Risposte errate 1",
                                          "Tempo parziale 7 secondi", "Tempo totale 7 secondi"}));
}

TEST_F(SpokenTest, WhatIsAnnouncedStepByStep) {
    EXPECT_EQ(noticeOf(K::PartiPiu), "Il quadrato: diviso in 2 parti, nessuna colorata");
    EXPECT_EQ(noticeOf(K::ColoratePiu), "Il quadrato: diviso in 2 parti, 1 colorata");
    // The outcome; the help panel that opens with it is read as the focus enters it.
    EXPECT_EQ(noticeOf(K::Verifica), "Errato");
    const ExerciseView before = v();
    click(FocusTarget::help(1));  // NO: the picture is cleared for another try
    EXPECT_EQ(noticeBetween(before, v()), "Il quadrato: non diviso in parti");
    buildTarget();
    EXPECT_EQ(noticeOf(K::Verifica), "Esatto");
    // The next exercise: its fraction, even the same one again, and the square emptied.
    EXPECT_EQ(noticeOf(K::Nuova), "Frazione: tre quinti. Il quadrato: non diviso in parti");
}

TEST_F(SpokenTest, TheOpeningWindowAnnouncesItsFraction) {
    EXPECT_EQ(noticeBetween(ExerciseView{}, v()), "Frazione: tre quinti");
}

TEST_F(SpokenTest, NothingIsAnnouncedWhenNothingChanged) {
    EXPECT_EQ(noticeBetween(v(), v()), "");
    // "Verifica" cannot be used yet: its click changes nothing a pupil notices.
    const ExerciseView before = v();
    e->mousePress(FocusTarget::key(K::Verifica));
    e->mouseRelease(FocusTarget::key(K::Verifica));
    EXPECT_EQ(noticeBetween(before, v()), "");
}

// The same outcome twice in a row is announced each time: the second check
// follows an emptied outcome label.
TEST_F(SpokenTest, ARepeatedOutcomeIsAnnouncedAgain) {
    click(K::ColoratePiu);
    EXPECT_EQ(noticeOf(K::Verifica), "Errato");
    click(FocusTarget::help(1));
    click(K::ColoratePiu);
    EXPECT_EQ(noticeOf(K::Verifica), "Errato");
}

}  // namespace
}  // namespace melvora
