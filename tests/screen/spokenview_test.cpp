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
#include "fakes/scanpupil.h"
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
        "Compito: scrivi il valore delle parti colorate. Il quadrato: diviso in quattro parti, tre colorate");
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

// ---- what rides with the focus, and what is a notice ----

// Exercise 1 on 3/4, typed at the keyboard: each key moves the focus onto
// itself, which a screen reader reads as it comes.
class TellingTest : public TypedEchoTest {
protected:
    FocusTelling telling;
    ExerciseView told;

    void SetUp() override {
        TypedEchoTest::SetUp();
        told = e->view();
    }
    struct Heard {
        std::string notice, withKey;
    };
    Heard type(int code, int character) {
        e->keyDown(code, character);
        e->keyUp(code);
        return tell();
    }
    Heard tell() {
        const std::string notice = telling.next(told, e->view());
        told = e->view();
        const FocusTarget f = e->view().focus;
        return {notice, f.kind == FocusTarget::Kind::Key ? telling.withKey(f.index) : std::string()};
    }
};

TEST_F(TellingTest, EachTypedKeyIsToldOnceTheDenominatorWithTheFractionItMakes) {
    const struct {
        int code;
        char character;
        const char* notice;
        const char* withKey;
    } steps[] = {
        // The key's own name says what was typed: nothing more.
        {keys::digit(3), '3', "", ""},
        {keys::letter('L'), 'l', "", ""},
        // The fraction the denominator makes, read with its key.
        {keys::digit(4), '4', "", "tre quarti"},
        // A key whose focus stays: no focus change tells it, a notice does.
        {keys::digit(4), '4', "tre fratto 44", ""},
        {keys::backspace, 8, "cancellato il numeratore", ""},
    };
    for (const auto& s : steps) {
        const Heard h = type(s.code, s.character);
        EXPECT_EQ(h.notice, s.notice) << "key " << s.character;
        EXPECT_EQ(h.withKey, s.withKey) << "key " << s.character;
    }
}

TEST_F(TellingTest, TheFractionMadeStaysWithItsKeyOnlyWhileTheFocusStaysThere) {
    type(keys::digit(3), '3');
    type(keys::letter('L'), 'l');
    type(keys::digit(4), '4');
    world.clock.advance(1.2f);  // a tick changes nothing the pupil works on
    e->keyUp(keys::digit(4));
    EXPECT_EQ(tell().withKey, "tre quarti");
    EXPECT_EQ(telling.withKey(3), "");  // another key has none
    type(keys::space, ' ');             // the focus moves on
    EXPECT_EQ(telling.withKey(4), "");
}

TEST_F(TellingTest, AWrongAnswersOutcomeIsToldWithTheHelpBeforeItsQuestion) {
    type(keys::digit(1), '1');
    type(keys::letter('L'), 'l');
    type(keys::digit(4), '4');
    type(keys::letter('V'), 'v');
    const Heard h = type(keys::enter, 13);
    ASSERT_EQ(e->view().focus.kind, FocusTarget::Kind::Help);
    EXPECT_EQ(h.notice, "");  // not once more after the help
    EXPECT_EQ(telling.helpLead(), "Errato. Risposte esatte 0, errate 1");
    EXPECT_EQ(helpPanelName("AIUTO", telling.helpLead()), "Errato. Risposte esatte 0, errate 1. AIUTO");
    EXPECT_EQ(helpPanelName("AIUTO", ""), "AIUTO");
    // It stays while the panel is open, and goes with it.
    type(keys::space, ' ');
    EXPECT_EQ(telling.helpLead(), "Errato. Risposte esatte 0, errate 1");
    const Heard refused = type(keys::letter('N'), 'n');
    EXPECT_FALSE(e->view().helpVisible);
    EXPECT_EQ(telling.helpLead(), "");
    // The focus goes back to "0", which says it with its name; "0" did not
    // act, and says why it does nothing now.
    EXPECT_EQ(refused.notice, "");
    EXPECT_EQ(refused.withKey, "cancellata la frazione");
    EXPECT_EQ(e->whyIdleTold(0), "il numeratore non comincia con zero");
}

TEST_F(TellingTest, ARightAnswersOutcomeIsANoticeAfterTheFocus) {
    type(keys::digit(3), '3');
    type(keys::letter('L'), 'l');
    type(keys::digit(4), '4');
    type(keys::letter('V'), 'v');
    const Heard h = type(keys::enter, 13);
    EXPECT_EQ(h.notice, "Esatto. Risposte esatte 1, errate 0");
    EXPECT_EQ(telling.helpLead(), "");
}

// A key's "does nothing now" is told only when its press did nothing: the
// bar that has just drawn the line says nothing of it.
TEST_F(TellingTest, TheKeyThatJustActedSaysNothingOfDoingNothing) {
    type(keys::digit(3), '3');
    type(keys::letter('L'), 'l');
    ASSERT_EQ(e->view().focus, FocusTarget::key(K1::Linea));
    EXPECT_EQ(e->whyIdle(K1::Linea), "la linea c'\u00e8 gi\u00e0");
    EXPECT_EQ(e->whyIdleTold(K1::Linea), "");
    EXPECT_EQ(keyDescription("", e->whyIdleTold(K1::Linea)), "");
    EXPECT_EQ(e->idlePress().count, 0u);
    // Pressed again it does nothing: now it is told why, once, by a notice
    // (the focus stays, and nothing reads the key again).
    type(keys::letter('L'), 'l');
    EXPECT_EQ(e->whyIdleTold(K1::Linea), "la linea c'\u00e8 gi\u00e0");
    EXPECT_EQ(e->idlePress().count, 1u);
    EXPECT_EQ(e->idlePress().words, "Ora non fa niente: la linea c'\u00e8 gi\u00e0");
    // Held, its repeats are no presses: told once.
    e->keyDown(keys::letter('L'), 'l');
    e->keyDown(keys::letter('L'), 'l');
    e->keyDown(keys::letter('L'), 'l');
    e->keyUp(keys::letter('L'));
    EXPECT_EQ(e->idlePress().count, 2u);
    // And to a scan that comes back to it.
    type(keys::digit(4), '4');
    EXPECT_EQ(e->whyIdleTold(K1::Linea), "la linea c'\u00e8 gi\u00e0");
    EXPECT_EQ(e->whyIdleTold(4), "");  // the denominator's digit has just acted
    // A press that takes the focus onto the idle key is read with the key:
    // no notice besides.
    type(keys::letter('L'), 'l');
    EXPECT_EQ(e->view().focus, FocusTarget::key(K1::Linea));
    EXPECT_EQ(e->idlePress().count, 2u);
    // A click on the bar in focus, which does nothing now, is told as well;
    // SPACE, no press of a key, is not.
    e->mousePress(FocusTarget::key(K1::Linea));
    e->mouseRelease(FocusTarget::key(K1::Linea));
    EXPECT_EQ(e->idlePress().count, 3u);
    type(keys::space, ' ');
    EXPECT_EQ(e->idlePress().count, 3u);
}

TEST(KeyDescription, WhatThePressMadeComesFirst) {
    EXPECT_EQ(keyDescription("Controlla la risposta", "prima scrivi la frazione", "tre quarti"),
              "tre quarti. Controlla la risposta. Ora non fa niente: prima scrivi la frazione");
    EXPECT_EQ(keyDescription("", "", "tre quarti"), "tre quarti");
}

// Scanning by rows: a lit row is one element, named by what the voice says of it.
TEST(LitRow, IsNamedByWhatItHoldsAndEnteredItNamesNothing) {
    scanpupil::Pupil p{scanpupil::Hands::TwoSwitches, true, 1000, 400, {}, {}, {}};
    p.world.random.script({0.5 / 3, 0.5 / 5, 11.5 / 14});
    Exercise1 e(p.ports());
    e.Load();
    e.Activate();
    ASSERT_TRUE(e.view().scanOnRow);
    EXPECT_EQ(e.litRowName(), "riga: zero uno due tre");
    EXPECT_EQ(e.litRow().size(), 4u);
    e.keyDown(keys::scanMove, 0);
    e.keyUp(keys::scanMove);
    EXPECT_EQ(e.litRowName(), "riga: quattro cinque sei sette");
    e.keyDown(keys::scanPress, 0);  // into the row: each key is itself
    e.keyUp(keys::scanPress);
    EXPECT_FALSE(e.view().scanOnRow);
    EXPECT_EQ(e.litRowName(), "");
    EXPECT_TRUE(e.litRow().empty());
    EXPECT_EQ(rowName(""), "");
}

}  // namespace
}  // namespace melvora
