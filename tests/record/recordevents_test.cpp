// The records both exercises make for each of the pupil's events: what is
// kept, in which order, and that it is kept before the pupil sees the outcome.
#include <gtest/gtest.h>

#include <memory>

#include "common/keycodes.h"
#include "exercise1/exercise1.h"
#include "exercise2/exercise2.h"
#include "fakes/fakevoicepacer.h"
#include "fakes/recorders.h"
#include "fakes/recordingrecord.h"

namespace melvora {
namespace {

using Kind = RecordEvent::Kind;
using K2 = Exercise2::Key;
using K1 = Exercise1::Key;

template <class Exercise>
class Recorded : public ::testing::Test {
protected:
    RecordingPorts world;
    RecordingRecord record;
    bool screenReader = false;
    ManualPacer pacer;  // before the window, which stops it as it closes
    RecordingVoice voice;
    std::unique_ptr<Exercise> e;

    ExerciseScreen::Ports ports(const TeacherChoices& choices) {
        return {world.clock,
                world.random,
                world.sound,
                world.dialogs,
                world.navigator,
                RecordingPorts::folder,
                Aids{choices, voice, &record},
                pacer,
                [this] { return screenReader; }};
    }
    void start(const TeacherChoices& choices = {}) {
        e = std::make_unique<Exercise>(ports(choices));
        // What the pupil sees when an event is kept: the outcome, and how
        // many message boxes have been shown.
        record.seen = [this] {
            return e->view().lblEsito + "|" + std::to_string(world.dialogs.shown.size());
        };
        e->Load();
        e->Activate();
    }
    void tap(int code, int character = 0) {
        e->keyDown(code, character);
        e->keyUp(code);
    }
    void click(int k) {
        ASSERT_TRUE(e->mousePress(FocusTarget::key(k)));
        e->mouseRelease(FocusTarget::key(k));
    }
    void clickHelp(int i) {
        ASSERT_TRUE(e->mousePress(FocusTarget::help(i)));
        e->mouseRelease(FocusTarget::help(i));
    }
    const RecordEvent& last() const { return record.events.back(); }
    std::vector<Kind> kinds() const {
        std::vector<Kind> out;
        for (const RecordEvent& r : record.events) out.push_back(r.kind);
        return out;
    }
};

using Exercise2Recorded = Recorded<Exercise2>;
using Exercise1Recorded = Recorded<Exercise1>;

// A whole question of exercise 2: a wrong try by mouse, help refused by
// keyboard, the right picture built by keyboard, and the way out.
TEST_F(Exercise2Recorded, OneQuestionFromOpeningToClosing) {
    world.scriptTarget(3, 5);
    start();
    ASSERT_EQ(kinds(), std::vector<Kind>{Kind::Opened});
    EXPECT_EQ(last().exercise, 2);
    EXPECT_EQ(last().operation, 1);

    world.clock.advance(7.5f);
    click(K2::PartiPiu);  // two parts
    click(K2::ColoratePiu);
    click(K2::Verifica);
    ASSERT_EQ(kinds(), (std::vector<Kind>{Kind::Opened, Kind::Check}));
    EXPECT_EQ(record.seenWhenKept.back(), "|0") << "kept before \"Errato\" shows";
    RecordEvent wrong;
    wrong.kind = Kind::Check;
    wrong.exercise = 2;
    wrong.operation = 1;
    wrong.asked = "3/5";
    wrong.answer = "1/2";
    wrong.parts = 2;
    wrong.coloured = 1;
    wrong.right = false;
    wrong.seconds = 7.5;
    wrong.ways = ways::mouse;
    wrong.presses = 3;
    EXPECT_EQ(last(), wrong);

    world.clock.advance(2);
    tap(keys::letter('N'));  // no help: the pupil tries again
    EXPECT_EQ(last().kind, Kind::Help);
    EXPECT_FALSE(last().helpTaken);
    EXPECT_FALSE(last().threeRefusals);

    world.clock.advance(20);
    tap(keys::digit(3));  // to "parts +"
    for (int i = 0; i < 4; ++i) tap(keys::enter, 13);
    tap(keys::digit(1));  // to "coloured +"
    for (int i = 0; i < 3; ++i) tap(keys::enter, 13);
    tap(keys::letter('V'));
    tap(keys::enter, 13);
    EXPECT_EQ(record.seenWhenKept.back(), "|0") << "kept before \"Esatto\" shows";
    EXPECT_EQ(e->view().lblEsito, "Esatto");
    EXPECT_EQ(last().kind, Kind::Check);
    EXPECT_TRUE(last().right);
    EXPECT_EQ(last().answer, "3/5");
    EXPECT_EQ(last().parts, 5);
    EXPECT_EQ(last().coloured, 3);
    EXPECT_DOUBLE_EQ(last().seconds, 20) << "from the new try, not from the question";
    EXPECT_EQ(last().ways, ways::keyboard);
    EXPECT_EQ(last().presses, 11);

    tap(keys::letter('E'));
    tap(keys::enter, 13);
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Opened, Kind::Check, Kind::Help, Kind::Check, Kind::Closed}));
    EXPECT_EQ(last().operation, 1);
}

// The third refusal is kept before its message lies over the window, and
// help taken is kept as taken; each belongs to its own question.
TEST_F(Exercise2Recorded, HelpRepliesAndTheThirdRefusal) {
    world.scriptTarget(2, 7);
    start();
    const auto wrongTry = [&] {
        click(K2::ColoratePiu);
        click(K2::Verifica);
    };
    for (int refusal = 1; refusal <= 3; ++refusal) {
        wrongTry();
        clickHelp(1);
        EXPECT_EQ(last().kind, Kind::Help);
        EXPECT_FALSE(last().helpTaken);
        EXPECT_EQ(last().threeRefusals, refusal == 3) << "refusal " << refusal;
    }
    EXPECT_EQ(record.seenWhenKept.back(), "Errato|0") << "kept before the three-refusals message";
    EXPECT_EQ(world.dialogs.shown.size(), 1u);

    world.scriptTarget(1, 4);
    click(K2::Nuova);
    wrongTry();
    EXPECT_EQ(last().operation, 2);
    EXPECT_EQ(last().asked, "1/4");
    clickHelp(0);
    EXPECT_EQ(last().kind, Kind::Help);
    EXPECT_TRUE(last().helpTaken);
    EXPECT_FALSE(last().threeRefusals);
    EXPECT_EQ(last().operation, 2);
}

// The ways of input an answer used: each way alone, then all together, and
// a held key counted once.
TEST_F(Exercise2Recorded, WaysAndPressesOfOneAnswer) {
    TeacherChoices scanning;
    scanning.scanStepMs = 1000;
    start(scanning);
    // The scan goes from "parts +" to "parts -", then past the caption to
    // "coloured +"; the switch makes it act.
    pacer.advance(1000);
    pacer.advance(1000);
    ASSERT_EQ(e->view().focus, FocusTarget::key(K2::ColoratePiu));
    tap(keys::space, ' ');
    tap(keys::enter, 13);  // the switch is SPACE or ENTER alike
    tap(keys::letter('V'));
    screenReader = true;
    tap(keys::enter, 13);
    EXPECT_EQ(last().kind, Kind::Check);
    EXPECT_EQ(last().ways, ways::automaticScanning | ways::keyboard | ways::screenReader);
    EXPECT_EQ(last().presses, 4);
}

// A key the pointer's rest clicked is dwell, not the mouse; a real click
// beside it is the mouse.
TEST_F(Exercise2Recorded, DwellIsRecordedAsDwell) {
    world.scriptTarget(1, 2);
    start();
    const auto rest = [&](int k) {
        ASSERT_TRUE(e->mousePress(FocusTarget::key(k), ways::dwell));
        e->mouseRelease(FocusTarget::key(k));
    };
    rest(K2::ColoratePiu);
    rest(K2::Verifica);
    EXPECT_EQ(last().kind, Kind::Check);
    EXPECT_EQ(last().ways, ways::dwell);
    EXPECT_EQ(last().presses, 2);
    // The next try: a real click beside the rests.
    world.scriptTarget(2, 3);
    start();
    rest(K2::ColoratePiu);
    click(K2::PartiPiu);
    rest(K2::Verifica);
    EXPECT_EQ(last().kind, Kind::Check);
    EXPECT_EQ(last().ways, ways::dwell | ways::mouse);
    EXPECT_EQ(last().presses, 3);
}

TEST_F(Exercise2Recorded, HeldKeyIsOnePressAndManualScanningIsSpace) {
    start();
    // SPACE moves the focus: manual scanning; a key held down repeats its
    // key-downs and counts once.
    tap(keys::space, ' ');  // to "parts -"
    tap(keys::space, ' ');  // to the caption, skipped, to "coloured +"
    for (int i = 0; i < 5; ++i) e->keyDown(keys::enter, 13);
    e->keyUp(keys::enter);
    tap(keys::letter('V'));
    tap(keys::enter, 13);
    EXPECT_EQ(last().kind, Kind::Check);
    EXPECT_EQ(last().ways, ways::manualScanning | ways::keyboard);
    EXPECT_EQ(last().presses, 5);
}

// Exercise 1: the fraction shown by the figure and the fraction typed; the
// window's closing by the window system is kept too.
TEST_F(Exercise1Recorded, TypedAnswerAndClosing) {
    world.random.script({0.5 / 3, 0.5 / 5, 5.5 / 14});  // two quarters coloured: "2/4"
    start();
    world.clock.advance(4);
    tap(keys::digit(1));
    tap(keys::letter('L'));
    tap(keys::digit(4));
    tap(keys::letter('V'));
    tap(keys::enter, 13);
    EXPECT_EQ(last().kind, Kind::Check);
    EXPECT_EQ(last().exercise, 1);
    EXPECT_EQ(last().asked, "2/4");
    EXPECT_EQ(last().answer, "1/4");
    EXPECT_FALSE(last().right);
    EXPECT_EQ(last().parts, -1);
    EXPECT_EQ(last().coloured, -1);
    EXPECT_DOUBLE_EQ(last().seconds, 4);
    EXPECT_EQ(last().presses, 5);
    tap(keys::letter('S'));
    EXPECT_TRUE(last().helpTaken);
    e->Unload();
    e->Unload();  // the window system may tell twice: kept once
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::Opened, Kind::Check, Kind::Help, Kind::Closed}));
}

// An answer begun before midnight and checked after it takes its real time.
TEST_F(Exercise1Recorded, AnswerAcrossMidnight) {
    world.clock.set(86390.0f);
    world.random.script({0.5 / 3, 0.5 / 5, 5.5 / 14});
    start();
    world.clock.set(5.0f);
    tap(keys::digit(2));
    tap(keys::letter('L'));
    tap(keys::digit(4));
    tap(keys::letter('V'));
    tap(keys::enter, 13);
    EXPECT_TRUE(last().right);
    EXPECT_NEAR(last().seconds, 15, 0.01);
}

}  // namespace
}  // namespace melvora
