// What a screen reader is told of an exercise window, from the logic's own
// view: the square, the fraction, the score with its headings, and what is
// announced as the pupil works.
#include "screen/spokenview.h"

#include <gtest/gtest.h>

#include <string>

#include "common/keycodes.h"
#include "exercise1/exercise1.h"
#include "exercise2/exercise2.h"
#include "fakes/exercise2driver.h"
#include "screen/screenlayout.h"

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
    EXPECT_EQ(spoken().square, "diviso in due parti, nessuna colorata");
    buildTarget();
    EXPECT_EQ(spoken().square, "diviso in sei parti, tre colorate");
    click(K::PartiMeno);
    EXPECT_EQ(spoken().square, "diviso in cinque parti, nessuna colorata");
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
    EXPECT_EQ(noticeOf(K::PartiPiu), "Il quadrato: diviso in due parti, nessuna colorata");
    EXPECT_EQ(noticeOf(K::ColoratePiu), "Il quadrato: diviso in due parti, una colorata");
    // The outcome with the score it makes; the help panel that opens with it
    // is read as the focus enters it.
    EXPECT_EQ(noticeOf(K::Verifica), "Errato. Risposte esatte 0, errate 1");
    const ExerciseView before = v();
    click(FocusTarget::help(1));  // NO: the picture is cleared for another try
    EXPECT_EQ(noticeBetween(before, v()), "Il quadrato: non diviso in parti");
    buildTarget();
    EXPECT_EQ(noticeOf(K::Verifica), "Esatto. Risposte esatte 1, errate 1");
    // The next exercise: its fraction, even the same one again, and the square emptied.
    EXPECT_EQ(noticeOf(K::Nuova), "Frazione: tre quinti. Il quadrato: non diviso in parti");
}

TEST_F(SpokenTest, TheOpeningWindowAnnouncesItsTaskThenItsFraction) {
    EXPECT_EQ(noticeBetween(ExerciseView{}, v()), "Frazione: tre quinti. Il quadrato: non diviso in parti");
    EXPECT_EQ(
        openingNotice(screenlayout::exercise2.label10, v()),
        "Compito: costruisci la rappresentazione grafica. Frazione: tre quinti. Il quadrato: non diviso in "
        "parti");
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
    EXPECT_EQ(noticeOf(K::Verifica), "Errato. Risposte esatte 0, errate 1");
    click(FocusTarget::help(1));
    click(K::ColoratePiu);
    EXPECT_EQ(noticeOf(K::Verifica), "Errato. Risposte esatte 0, errate 2");
}

// ---- exercise 1: the pupil's typing echoed ----

// Exercise 1 on a question whose answer is 3/4 (quarters 1, 2 and 3).
class TypedEchoTest : public ::testing::Test {
protected:
    using K1 = Exercise1::Key;
    RecordingPorts world;
    std::unique_ptr<Exercise1> e;

    void SetUp() override {
        world.random.script({0.5 / 3, 0.5 / 5, 11.5 / 14});
        e = std::make_unique<Exercise1>(world.ports());
        e->Load();
        e->Activate();
    }
    std::string noticeOf(FocusTarget target) {
        const ExerciseView before = e->view();
        e->mousePress(target);
        e->mouseRelease(target);
        return noticeBetween(before, e->view());
    }
    std::string noticeOf(int k) { return noticeOf(FocusTarget::key(k)); }
};

TEST_F(TypedEchoTest, EachStepOfTheTypingIsSaidAsItIsTyped) {
    ASSERT_EQ(e->rispostaAttesa(), "3/4");
    EXPECT_EQ(
        openingNotice(screenlayout::exercise1.label10, e->view()),
        "Compito: scrivi il valore della parti colorate. Il quadrato: diviso in quattro parti, tre colorate");
    const struct {
        int key;
        const char* said;
    } steps[] = {
        {0, ""},  // a numerator cannot begin with zero: nothing is written
        {1, "uno"},
        {2, "due"},
        {3, ""},  // a third digit is dropped
        {K1::Cancella, "cancellato il numeratore"},
        {3, "tre"},
        {K1::Linea, "fratto"},
        {K1::Linea, ""},
        {4, "tre quarti"},
        {K1::Cancella, "cancellato il denominatore"},
        {0, "tre fratto zero"},
        {K1::Cancella, "cancellato il denominatore"},
        {4, "tre quarti"},
    };
    for (const auto& s : steps) EXPECT_EQ(noticeOf(s.key), s.said) << "key " << s.key;
    EXPECT_EQ(noticeOf(K1::Verifica), "Esatto. Risposte esatte 1, errate 0");
    // The next question, here the same picture again: it is said all the same.
    world.random.script({0.5 / 3, 0.5 / 5, 11.5 / 14});
    EXPECT_EQ(noticeOf(K1::Nuova), "Il quadrato: diviso in quattro parti, tre colorate");
}

TEST_F(TypedEchoTest, BackspaceSaysWhatIsLeftAndTheAnswerShownIsOneFraction) {
    noticeOf(1);
    noticeOf(2);
    ExerciseView before = e->view();
    e->keyDown(keys::backspace, 8);
    e->keyUp(keys::backspace);
    EXPECT_EQ(noticeBetween(before, e->view()), "numeratore uno");
    before = e->view();
    e->keyDown(keys::backspace, 8);
    e->keyUp(keys::backspace);
    EXPECT_EQ(noticeBetween(before, e->view()), "cancellato il numeratore");
    // A wrong answer, help accepted: the answer appears whole, not as an echo.
    noticeOf(1);
    noticeOf(K1::Linea);
    noticeOf(2);
    EXPECT_EQ(noticeOf(K1::Verifica), "Errato. Risposte esatte 0, errate 1");
    EXPECT_EQ(noticeOf(FocusTarget::help(0)), "Frazione: tre quarti");
}

}  // namespace
}  // namespace melvora
