#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/keycodes.h"
#include "common/spokentext.h"
#include "exercise1/exercise1.h"
#include "exercise2/exercise2.h"
#include "fakes/fakevoicepacer.h"
#include "fakes/recorders.h"

namespace melvora {
namespace {

using Key = Exercise2::Key;

ExerciseScreen::Ports aidedPorts(RecordingPorts& w, Aids aids, Pacer& pacer) {
    return {w.clock,         w.random, w.sound, w.dialogs, w.navigator, RecordingPorts::folder,
            std::move(aids), pacer};
}

// Exercise 2 with the teacher's aids: automatic scanning at 1 s on the
// manual pacer, the voice recorded; and a pupil with one switch.
class OneSwitch : public ::testing::Test {
protected:
    RecordingPorts world;
    ManualPacer pacer;
    RecordingVoice voice;
    std::unique_ptr<Exercise2> e;
    int presses = 0;

    void open(int n, int d, TeacherChoices choices = {1000, true}) {
        world.scriptTarget(n, d);
        voice.said.clear();
        e = std::make_unique<Exercise2>(aidedPorts(world, Aids{choices, voice}, pacer));
        e->Load();
        e->Activate();
    }
    void SetUp() override { open(3, 5); }

    FocusTarget focus() const { return e->view().focus; }
    void press(int code = keys::space) {
        e->keyDown(code, code == keys::space ? ' ' : 13);
        e->keyUp(code);
        ++presses;
    }
    // Waits, step by step, for the scan to reach the key, then presses it.
    void pressWhenReached(FocusTarget target, int times = 1) {
        for (int step = 0; step < 20 && focus() != target; ++step) {
            voice.hearAll();  // each name is heard to its end at once
            pacer.advance(pacer.nextDueMs() - pacer.nowMs());
        }
        ASSERT_EQ(focus(), target) << "the scan never reached it";
        for (int t = 0; t < times; ++t) press();
    }
    // The focus after each of `steps` steps, untouched.
    std::vector<FocusTarget> walk(int steps) {
        std::vector<FocusTarget> seen;
        for (int s = 0; s < steps; ++s) {
            voice.hearAll();
            pacer.advance(1000);
            seen.push_back(focus());
        }
        return seen;
    }
};

std::vector<FocusTarget> keysOf(std::initializer_list<int> ks) {
    std::vector<FocusTarget> out;
    for (int k : ks) out.push_back(FocusTarget::key(k));
    return out;
}

// A whole exercise and the way out with one switch: 3/5 takes four presses
// on the parts' "+", three on the colours' "+", one on "Verifica", one on
// "Esci"; with no time lost by the pupil, four seconds to the answer and one
// more to leave.
TEST_F(OneSwitch, AWholeExerciseAndTheWayOut) {
    pressWhenReached(FocusTarget::key(Key::PartiPiu), 4);
    pressWhenReached(FocusTarget::key(Key::ColoratePiu), 3);
    pressWhenReached(FocusTarget::key(Key::Verifica));
    EXPECT_EQ(e->view().lblEsito, "Esatto");
    EXPECT_EQ(pacer.nowMs(), 4000);
    EXPECT_EQ(presses, 8);
    EXPECT_EQ(focus(), FocusTarget::key(Key::Nuova));
    pressWhenReached(FocusTarget::key(Key::Esci));
    EXPECT_EQ(pacer.nowMs(), 5000);
    EXPECT_EQ(world.navigator.calls, (std::vector<std::string>{"showStartWindow", "closeThisWindow"}));
    EXPECT_FALSE(pacer.running()) << "a closed window no longer moves";
    // The key the program moves the highlight to is named after what was
    // said ("Nuova frazione" after the right answer), unless the pupil acts
    // first (the parts' "+" pressed while the fraction is said). Each press
    // that changes the square says what it has become.
    const auto square = [](const char* parts, const char* coloured) {
        return std::string("Il quadrato: diviso in ") + parts + " parti, " + coloured;
    };
    EXPECT_EQ(voice.said,
              (std::vector<std::string>{
                  "tre quinti", square("due", "nessuna colorata"), square("tre", "nessuna colorata"),
                  square("quattro", "nessuna colorata"), square("cinque", "nessuna colorata"),
                  "denominatore meno", "numeratore pi\u00f9", square("cinque", "una colorata"),
                  square("cinque", "due colorate"), square("cinque", "tre colorate"), "numeratore meno",
                  "verifica", "Esatto", "nuova frazione", "esci"}));
}

// The cycle is SPACE's order, then the exit key, over the keys that can take
// the focus in each phase.
TEST_F(OneSwitch, TheCyclePassesLastOverTheExitKey) {
    EXPECT_EQ(walk(5),
              keysOf({Key::PartiMeno, Key::ColoratePiu, Key::ColorateMeno, Key::PartiPiu, Key::PartiMeno}))
        << "while the picture is built, the exit is not enabled";

    e->keyDown(keys::digit(1), '1');  // the colours' "+" chosen by its digit, then pressed
    e->keyUp(keys::digit(1));
    press();
    EXPECT_EQ(walk(4), keysOf({Key::ColorateMeno, Key::Verifica, Key::PartiPiu, Key::PartiMeno}));

    pressWhenReached(FocusTarget::key(Key::Verifica));  // 1/0 is wrong: the help panel
    EXPECT_EQ(walk(3), (std::vector{FocusTarget::help(1), FocusTarget::help(0), FocusTarget::help(1)}));
    press();  // NO
    pressWhenReached(FocusTarget::key(Key::PartiPiu));
    pressWhenReached(FocusTarget::key(Key::ColoratePiu));
    pressWhenReached(FocusTarget::key(Key::Verifica));
    pressWhenReached(FocusTarget::help(0));  // SI: the answer is shown
    EXPECT_EQ(walk(3), keysOf({Key::Esci, Key::Nuova, Key::Esci}));
}

// Exercise 1 keeps its own order: the digits, "Linea", "Cancella", "Verifica",
// "Nuova frazione", then "Esco", whichever can take the focus and would act:
// the numerator's 0 and "Cancella" with nothing to delete are passed over.
TEST(OneSwitchExercise1, TheCyclePassesLastOverTheExitKey) {
    RecordingPorts world;
    ManualPacer pacer;
    RecordingVoice voice;
    world.random.script({0.0});
    Exercise1 e(aidedPorts(world, Aids{{500, true}, voice}, pacer));
    e.Load();
    e.Activate();
    // The question is heard first, then the first key is named.
    ASSERT_EQ(voice.said.size(), 1u);
    EXPECT_EQ(voice.said.front().rfind("Il quadrato: ", 0), 0u) << voice.said.front();
    voice.finishSaying();
    std::vector<int> seen;
    for (int s = 0; s < 12; ++s) {
        voice.finishSaying();
        pacer.advance(500);
        seen.push_back(e.view().focus.index);
    }
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 1, 2, 3, 4}));
    EXPECT_EQ(voice.said[1], "uno")
        << "the first key that acts is named as the window opens, after the question";
    EXPECT_EQ(voice.said[2], "due");
    EXPECT_EQ(voice.said[10], "uno");
    // The pupil answers; after the answer only "Nuova frazione" and "Esco" remain.
    e.SiSi();
    std::vector<int> after;
    for (int s = 0; s < 3; ++s) {
        voice.finishSaying();
        pacer.advance(500);
        after.push_back(e.view().focus.index);
    }
    EXPECT_EQ(after, (std::vector<int>{Exercise1::Esco, Exercise1::Nuova, Exercise1::Esco}));
    EXPECT_EQ(voice.said.back(), "esco");
}

// After a press the focus stays a full interval; a held switch acts once;
// a key's own steps start the pace afresh; ENTER is the switch too.
TEST_F(OneSwitch, PressesHeldSwitchesAndKeysOfTheirOwn) {
    open(3, 5, TeacherChoices{1000, false});  // the pace alone: no words to wait for
    pacer.advance(900);
    press();  // parts "+", 900 ms into the interval
    pacer.advance(999);
    EXPECT_EQ(focus(), FocusTarget::key(Key::PartiPiu)) << "the press holds the focus a full interval";
    pacer.advance(1);
    EXPECT_EQ(focus(), FocusTarget::key(Key::PartiMeno));
    EXPECT_EQ(e->contaParti(), 1);

    for (int repeat = 0; repeat < 5; ++repeat) e->keyDown(keys::enter, 13);  // held ENTER
    e->keyUp(keys::enter);
    EXPECT_EQ(e->contaParti(), 1) << "parts \"-\" stops at one: pressed once";
    e->keyDown(keys::space, ' ');
    e->keyDown(keys::space, ' ');
    e->keyUp(keys::space);
    pacer.advance(1000);
    EXPECT_EQ(focus(), FocusTarget::key(Key::ColoratePiu));
    for (int repeat = 0; repeat < 5; ++repeat) e->keyDown(keys::space, ' ');  // held SPACE
    e->keyUp(keys::space);
    EXPECT_EQ(e->contaColorate(), 1);

    pacer.advance(400);
    e->keyDown(keys::digit(4), '4');  // parts "-" by its digit
    e->keyUp(keys::digit(4));
    pacer.advance(999);
    EXPECT_EQ(focus(), FocusTarget::key(Key::PartiMeno));
    pacer.advance(1);
    EXPECT_EQ(focus(), FocusTarget::key(Key::ColoratePiu));

    pacer.advance(300);
    ASSERT_TRUE(e->mousePress(FocusTarget::key(Key::PartiPiu)));
    e->mouseRelease(FocusTarget::key(Key::PartiPiu));
    pacer.advance(999);
    EXPECT_EQ(focus(), FocusTarget::key(Key::PartiPiu)) << "a click moves the focus: the pace starts afresh";
}

// What is said along a wrong answer, the help and the third refusal, in
// order; nothing moves behind the message.
TEST_F(OneSwitch, PhrasesInOrderThroughTheHelpAndTheThirdRefusal) {
    FocusTarget behindTheMessage;
    bool pacedBehindTheMessage = true;
    world.dialogs.whileOpen = [&] {
        pacedBehindTheMessage = pacer.running();
        behindTheMessage = focus();
        pacer.advance(5000);
        EXPECT_EQ(focus(), behindTheMessage);
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        pressWhenReached(FocusTarget::key(Key::ColoratePiu));
        pressWhenReached(FocusTarget::key(Key::Verifica));  // 1/0: wrong
        pressWhenReached(FocusTarget::help(1));             // NO
    }
    ASSERT_EQ(world.dialogs.shown.size(), 1u);
    EXPECT_FALSE(pacedBehindTheMessage);
    EXPECT_EQ(focus(), FocusTarget::key(Key::Nuova)) << "the answer is shown";
    const std::vector<std::string> oneAttempt{"numeratore pi\u00f9", "numeratore meno", "verifica",
                                              "Errato. Ti aiuto?",   "s\u00ec",         "no"};
    std::vector<std::string> expected{"tre quinti", "denominatore pi\u00f9", "denominatore meno"};
    for (int attempt = 0; attempt < 3; ++attempt) {
        expected.insert(expected.end(), oneAttempt.begin(), oneAttempt.end());
        // NO put the focus back on parts "+", which is named there.
        if (attempt < 2) expected.insert(expected.end(), {"denominatore pi\u00f9", "denominatore meno"});
    }
    expected.push_back("Hai gi\u00e0 fatto tre tentativi. Ora intervengo io.");
    // The answer the program shows is not said over the message's words.
    EXPECT_EQ(voice.said, expected);

    pressWhenReached(FocusTarget::key(Key::Nuova));
    EXPECT_EQ(voice.said.size(), expected.size() + 1);
    EXPECT_EQ(voice.said.back(), fractionWords(e->numeratoreDato(), e->denominatoreDato()))
        << "a new target is said as it appears";
}

// What a press says is heard to its end before the scan moves on: the
// outcome and the offer of help stay on "SI" until they have been said.
TEST_F(OneSwitch, APressIsHeardToItsEndBeforeTheScanMovesOn) {
    pressWhenReached(FocusTarget::key(Key::ColoratePiu));
    pressWhenReached(FocusTarget::key(Key::Verifica));  // 1/0: wrong
    ASSERT_EQ(voice.said.back(), "Errato. Ti aiuto?");
    ASSERT_EQ(focus(), FocusTarget::help(0));
    pacer.advance(5000);
    EXPECT_EQ(focus(), FocusTarget::help(0)) << "the scan cut the question off";
    voice.finishSaying();
    EXPECT_EQ(voice.said.back(), "s\u00ec") << "the key the question put the highlight on is named after it";
    pacer.advance(5000);
    EXPECT_EQ(focus(), FocusTarget::help(0)) << "the scan cut the key's name off";
    voice.finishSaying();
    pacer.advance(999);
    EXPECT_EQ(focus(), FocusTarget::help(0));
    pacer.advance(1);
    EXPECT_EQ(focus(), FocusTarget::help(1));
}

// The switch that gives the third refusal is let go while the message is
// open, where this window never hears of it: the first press after the
// message acts all the same.
TEST_F(OneSwitch, TheFirstPressAfterTheMessageActs) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        pressWhenReached(FocusTarget::key(Key::ColoratePiu));
        pressWhenReached(FocusTarget::key(Key::Verifica));
        if (attempt < 2) pressWhenReached(FocusTarget::help(1));
    }
    for (int step = 0; step < 5 && focus() != FocusTarget::help(1); ++step) {
        voice.finishSaying();
        pacer.advance(pacer.nextDueMs() - pacer.nowMs());
    }
    ASSERT_EQ(focus(), FocusTarget::help(1));
    e->keyDown(keys::space, ' ');  // NO, the third time: the message; the release goes to it
    ASSERT_EQ(world.dialogs.shown.size(), 1u);
    ASSERT_EQ(focus(), FocusTarget::key(Key::Nuova));
    e->keyDown(keys::space, ' ');
    e->keyUp(keys::space);
    EXPECT_EQ(focus(), FocusTarget::key(Key::PartiPiu)) << "the press after the message was lost";
}

// Without the teacher's choices nothing moves and nothing is said: SPACE
// scans and ENTER presses as ever. The voice alone speaks what manual
// scanning reaches.
TEST_F(OneSwitch, OffAndVoiceAlone) {
    open(3, 5, TeacherChoices{});
    pacer.advance(60000);
    EXPECT_EQ(focus(), FocusTarget::key(Key::PartiPiu));
    press(keys::space);
    EXPECT_EQ(focus(), FocusTarget::key(Key::PartiMeno));
    EXPECT_EQ(e->contaParti(), 0) << "SPACE moved, it did not press";
    press(keys::enter);
    EXPECT_EQ(e->contaParti(), 1);
    EXPECT_TRUE(voice.said.empty());

    open(2, 9, TeacherChoices{0, true});
    press(keys::space);
    press(keys::space);
    pacer.advance(60000);
    EXPECT_EQ(voice.said, (std::vector<std::string>{"due noni", "denominatore meno", "numeratore pi\u00f9"}));
}

}  // namespace
}  // namespace melvora
