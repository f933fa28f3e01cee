// The steps' sound: a tick at each step of the scanning highlight, the
// round's tone when the highlight goes back to the first key or row, by the
// pace and by the move switch of two; never waited for, and nothing at all
// when the teacher did not turn it on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/pupilpicker.h"
#include "app/startmenu.h"
#include "common/keycodes.h"
#include "exercise1/exercise1.h"
#include "fakes/fakevoicepacer.h"
#include "fakes/recorders.h"
#include "screen/autoscan.h"

namespace melvora {
namespace {

using Heard = std::vector<std::string>;

TeacherChoices scanning(int stepMs, bool voice, bool ticks) {
    TeacherChoices c;
    c.scanStepMs = stepMs;
    c.voice = voice;
    c.stepSound = ticks;
    return c;
}

// Automatic scanning over three keys: the step says the key's name, and the
// third step takes the highlight back to the first key.
struct ThreeKeys {
    ManualPacer pacer;
    RecordingVoice voice;
    RecordingSteps steps;
    Aids aids;
    AutoScan scan{aids, pacer};
    int at = 0;
    std::vector<long> stepTimes;  // when each step came, on the pacer's clock
    explicit ThreeKeys(TeacherChoices c) : aids{c, voice, nullptr, steps} {
        scan.begin([this] {
            at = (at + 1) % 3;
            stepTimes.push_back(pacer.nowMs());
            aids.say("tasto " + std::to_string(at));
            return at == 0;
        });
    }
    void press(int code) {
        scan.keyDown(code);
        scan.keyUp(code);
    }
};

TEST(StepSound, EachStepTicksAndTheRoundBeginningAgainHasItsTone) {
    for (const bool voice : {false, true}) {
        SCOPED_TRACE(voice ? "with the voice" : "without the voice");
        ThreeKeys s(scanning(1000, voice, true));
        for (int i = 0; i < 7; ++i) {
            s.voice.hearAll();
            s.pacer.advance(static_cast<int>(s.pacer.nextDueMs() - s.pacer.nowMs()));
        }
        EXPECT_EQ(s.steps.heard, (Heard{"tick", "tick", "round", "tick", "tick", "round", "tick"}));
        EXPECT_EQ(s.stepTimes.size(), 7u);
    }
}

// After the teacher's rounds without a press the scan rests and is silent;
// the press that wakes it presses nothing and ticks nothing; the steps after
// it tick again.
TEST(StepSound, ARestingScanTicksNoMore) {
    TeacherChoices c = scanning(1000, false, true);
    c.restAfterRounds = 2;
    ThreeKeys s(c);
    s.pacer.advance(6000);
    EXPECT_EQ(s.steps.heard, (Heard{"tick", "tick", "round", "tick", "tick", "round"}));
    ASSERT_TRUE(s.scan.resting());
    s.pacer.advance(20000);
    EXPECT_EQ(s.steps.heard.size(), 6u) << "a resting scan ticked";
    EXPECT_EQ(s.scan.keyDown(keys::enter), AutoScan::Switch::Wakes);
    s.scan.keyUp(keys::enter);
    EXPECT_EQ(s.steps.heard.size(), 6u) << "the waking press ticked";
    s.pacer.advance(1000);
    EXPECT_EQ(s.steps.heard.back(), "tick");
    EXPECT_EQ(s.steps.heard.size(), 7u);
}

// The same pupil, the same presses, the same words: every step comes at the
// same moment with the ticks and without, whatever else shapes the pace.
TEST(StepSound, ThePaceIsTheSameWithTicksAndWithout) {
    struct Case {
        const char* name;
        bool voice;
        int firstStepExtraMs;
        int restAfterRounds;
    };
    const Case cases[] = {
        {"the pace alone", false, 0, 0},
        {"the first key held longer", false, 700, 0},
        {"the voice", true, 0, 0},
        {"the voice, the first key held longer and rounds that rest", true, 700, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const auto run = [&k](bool ticks) {
            TeacherChoices c = scanning(800, k.voice, ticks);
            c.firstStepExtraMs = k.firstStepExtraMs;
            c.restAfterRounds = k.restAfterRounds;
            ThreeKeys s(c);
            for (int i = 0; i < 40; ++i) {
                s.pacer.advance(i % 7 == 3 ? 1750 : 333);
                if (i % 5 == 0) s.voice.finishSaying();  // words heard at their own pace
                if (i == 17) s.press(keys::enter);
                if (i == 30) s.press(keys::space);
            }
            return std::pair{s.stepTimes, s.steps.heard.size()};
        };
        const auto [withTicks, ticks] = run(true);
        const auto [without, none] = run(false);
        EXPECT_EQ(withTicks, without);
        EXPECT_GT(withTicks.size(), 5u);
        EXPECT_EQ(ticks, withTicks.size()) << "one sound for every step";
        EXPECT_EQ(none, 0u) << "the choice off sounds nothing";
    }
}

// The start window: three buttons and the menu's two entries, by the pace and
// by the move switch; SPACE's own order over the buttons ticks too.
TEST(StepSound, TheStartWindowTicksByThePaceAndByTheMoveSwitch) {
    struct Case {
        const char* name;
        TeacherChoices choices;
        int code;
        int character;
        Heard heard;
    };
    const Heard round5{"tick", "tick", "tick", "tick", "round", "tick"};
    const Case cases[] = {
        {"by the pace", scanning(1000, false, true), 0, 0, round5},
        {"by the move switch of two", scanning(0, false, true), keys::scanMove, 0, round5},
        {"by SPACE over the buttons",
         scanning(0, false, true),
         keys::space,
         keys::space,
         {"tick", "tick", "round", "tick", "tick", "round"}},
        {"the choice off", scanning(1000, false, false), 0, 0, {}},
        {"the choice off, two switches", scanning(0, false, false), keys::scanMove, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingNavigator navigator;
        ManualPacer pacer;
        RecordingVoice voice;
        RecordingSteps steps;
        StartMenu menu(navigator, Aids{c.choices, voice, nullptr, steps}, pacer);
        menu.Load();
        menu.Shown();
        EXPECT_TRUE(steps.heard.empty()) << "the window's opening is no step";
        for (int i = 0; i < 6; ++i) {
            if (c.code == 0) {
                pacer.advance(1000);
            } else {
                menu.keyDown(c.code, c.character);
                menu.keyUp(c.code);
            }
        }
        EXPECT_EQ(steps.heard, c.heard);
    }
}

// "Chi sei?": the names, then "Altri nomi"; the move switch of two reaches
// this window as SPACE.
TEST(StepSound, ChiSeiTicksByThePaceAndBySpace) {
    for (const bool paced : {true, false}) {
        SCOPED_TRACE(paced ? "by the pace" : "by SPACE");
        struct Pupils : PupilNavigator {
            void pupilChosen(const std::string&) override {}
            void endProgram() override {}
        } navigator;
        ManualPacer pacer;
        RecordingVoice voice;
        RecordingSteps steps;
        PupilPicker picker(navigator, {"Anna", "Bruno", "Carla"},
                           Aids{scanning(paced ? 1000 : 0, false, true), voice, nullptr, steps}, pacer);
        picker.Shown();
        for (int i = 0; i < 4; ++i) {
            if (paced) {
                pacer.advance(1000);
            } else {
                picker.keyDown(keys::space, keys::space);
                picker.keyUp(keys::space);
            }
        }
        EXPECT_EQ(steps.heard, (Heard{"tick", "tick", "round", "tick"}));
    }
}

// An exercise window: by the pace, key after key or row after row, the round's
// tone comes exactly when the highlight is back on the first key, or on the
// first row; the move switch of two and SPACE sound the same steps.
TEST(StepSound, AnExerciseTicksEveryStepAndTheRoundOnTheFirstKeyOrRow) {
    enum class By { pace, moveSwitch, space };
    struct Case {
        const char* name;
        bool rows;
        By by;
    };
    const Case cases[] = {
        {"keys, by the pace", false, By::pace},
        {"rows, by the pace", true, By::pace},
        {"keys, by the move switch", false, By::moveSwitch},
        {"rows, by the move switch", true, By::moveSwitch},
        {"SPACE's own order", false, By::space},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const bool rows = k.rows;
        const bool paced = k.by == By::pace;
        RecordingPorts world;
        RecordingVoice voice;
        RecordingSteps steps;
        ManualPacer pacer;
        TeacherChoices c = scanning(paced ? 1000 : 0, false, true);
        c.scanRows = rows;
        if (k.by == By::moveSwitch) c.switches = {"1", "2"};
        world.random.script({0.1, 0.1, 0.1});
        Exercise1 e(ExerciseScreen::Ports{world.clock, world.random, world.sound, world.dialogs,
                                          world.navigator, RecordingPorts::folder,
                                          Aids{c, voice, nullptr, steps}, pacer});
        e.Load();
        e.Activate();
        ASSERT_TRUE(steps.heard.empty()) << "the window's opening is no step";
        int rounds = 0;
        for (int i = 0; i < 40; ++i) {
            if (paced) {
                pacer.advance(1000);
            } else {
                const int code = k.by == By::space ? keys::space : keys::scanMove;
                e.keyDown(code, k.by == By::space ? keys::space : 0);
                e.keyUp(code);
            }
            ASSERT_EQ(steps.heard.size(), static_cast<std::size_t>(i + 1)) << "one sound for every step";
            const ExerciseView& v = e.view();
            // By switch the numerator's 0, which cannot begin it, is passed
            // over: the round begins on 1; SPACE keeps its own order.
            const FocusTarget first = FocusTarget::key(k.by == By::space ? 0 : 1);
            const bool onFirst =
                rows ? v.scanOnRow && v.keys[0].back == colours::keyFocused : v.focus == first;
            EXPECT_EQ(steps.heard.back(), onFirst ? "round" : "tick") << "step " << i + 1;
            rounds += onFirst;
        }
        EXPECT_GE(rounds, 2) << "the scan went round";
    }
}

}  // namespace
}  // namespace melvora
