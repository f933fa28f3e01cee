#include "screen/autoscan.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/keycodes.h"
#include "fakes/fakevoicepacer.h"

namespace melvora {
namespace {

struct Scanning {
    ManualPacer pacer;
    RecordingVoice voice;
    Aids aids;
    AutoScan scan{aids, pacer};
    int steps = 0;
    explicit Scanning(bool withVoice = true) : aids{{1500, withVoice}, voice} {
        scan.begin([this] {
            ++steps;
            return false;
        });
    }
};

// The pace on the manual clock: one step every interval, counted from the
// last time the pace started afresh.
TEST(AutoScan, StepsAtThePaceAndStartsAfreshOnRestart) {
    Scanning s;
    EXPECT_EQ(s.pacer.intervalMs(), 1500);
    s.pacer.advance(1499);
    EXPECT_EQ(s.steps, 0);
    s.pacer.advance(1);
    EXPECT_EQ(s.steps, 1);
    s.pacer.advance(3000);
    EXPECT_EQ(s.steps, 3);
    s.pacer.advance(1000);
    s.scan.restart();  // 1000 ms into an interval: the next step is a full interval away
    s.pacer.advance(1499);
    EXPECT_EQ(s.steps, 3);
    s.pacer.advance(1);
    EXPECT_EQ(s.steps, 4);
    s.scan.pause();
    s.pacer.advance(10000);
    EXPECT_EQ(s.steps, 4) << "paused, nothing moves";
}

// SPACE and ENTER are the switch; a held switch acts once; after a press the
// focus stays a full interval, and again after the release.
TEST(AutoScan, TheSwitch) {
    using namespace keys;
    for (const bool voice : {false, true}) {
        SCOPED_TRACE(voice ? "with the voice" : "without the voice");
        struct Case {
            const char* name;
            int code;
            AutoScan::Switch first;
        };
        const Case cases[] = {
            {"SPACE", space, AutoScan::Switch::Acts},
            {"ENTER", enter, AutoScan::Switch::Acts},
            {"a digit is not the switch", digit(3), AutoScan::Switch::NotTheSwitch},
            {"nor a letter", letter('V'), AutoScan::Switch::NotTheSwitch},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Scanning s{voice};
            s.pacer.advance(1000);
            EXPECT_EQ(s.scan.keyDown(c.code), c.first);
            if (c.first != AutoScan::Switch::Acts) {
                s.pacer.advance(500);
                EXPECT_EQ(s.steps, 1) << "other keys leave the pace alone";
                continue;
            }
            EXPECT_EQ(s.scan.keyDown(c.code), AutoScan::Switch::Held);
            EXPECT_EQ(s.scan.keyDown(c.code == space ? enter : space), AutoScan::Switch::Held)
                << "while the switch is down, the other switch key does not act either";
            s.pacer.advance(1400);
            EXPECT_EQ(s.steps, 0) << "the press started the pace afresh";
            s.scan.keyUp(c.code);
            s.pacer.advance(1499);
            EXPECT_EQ(s.steps, 0) << "and so did the release";
            s.pacer.advance(1);
            EXPECT_EQ(s.steps, 1);
            EXPECT_EQ(s.scan.keyDown(c.code), AutoScan::Switch::Acts) << "released, it acts again";
        }
    }
}

// A window reopened after its switch was let go elsewhere does not wait for a release.
TEST(AutoScan, ReopeningForgetsASwitchReleasedElsewhere) {
    Scanning s;
    EXPECT_EQ(s.scan.keyDown(keys::enter), AutoScan::Switch::Acts);
    s.scan.pause();  // the window hides; the release goes to another window
    s.scan.begin([&s] {
        ++s.steps;
        return false;
    });
    EXPECT_EQ(s.scan.keyDown(keys::enter), AutoScan::Switch::Acts);
}

// With the voice, a step lasts until the words it said have ended, then the
// whole interval; a phrase cut off by a newer one has ended too, and a voice
// that never tells holds the scan no longer than its limit.
TEST(AutoScan, WithTheVoiceEachStepWaitsForItsWords) {
    struct Speaking {
        ManualPacer pacer;
        RecordingVoice voice;
        Aids aids{{1000, true}, voice};
        AutoScan scan{aids, pacer};
        int steps = 0;
        Speaking() {
            scan.begin([this] {
                aids.say("passo " + std::to_string(++steps));
                return false;
            });
        }
    };
    {
        Speaking s;
        s.pacer.advance(1000);
        ASSERT_EQ(s.steps, 1);
        s.pacer.advance(4000);
        EXPECT_EQ(s.steps, 1) << "the scan moved on in the middle of the words";
        s.voice.finishSaying();
        s.pacer.advance(999);
        EXPECT_EQ(s.steps, 1) << "the interval counts from the end of the words";
        s.pacer.advance(1);
        EXPECT_EQ(s.steps, 2);
        s.voice.say("Esatto");  // a newer phrase cuts the step's words off
        s.voice.finishSaying();
        s.pacer.advance(1000);
        EXPECT_EQ(s.steps, 3);
    }
    {
        Speaking s;
        s.pacer.advance(1000);
        s.pacer.advance(1000 + AutoScan::longestWordsMs - 1);
        EXPECT_EQ(s.steps, 1);
        s.pacer.advance(1);
        EXPECT_EQ(s.steps, 2) << "a voice that never ends its words trapped the scan";
    }
}

// A wait for the words is forgotten when the scan pauses, starts afresh or
// ends: late words move nothing, and reach no window that has gone.
TEST(AutoScan, ALateEndOfWordsMovesNothing) {
    ManualPacer pacer;
    RecordingVoice voice;
    const Aids aids{{1000, true}, voice};
    int steps = 0;
    {
        AutoScan scan{aids, pacer};
        scan.begin([&] {
            ++steps;
            aids.say("tre quinti");
            return false;
        });
        pacer.advance(1000);
        scan.pause();  // a message covers the window while the name is said
        voice.finishSaying();
        EXPECT_FALSE(pacer.running()) << "the end of the words restarted a paused scan";
        scan.restart();
        voice.say("Hai gi\u00e0 fatto tre tentativi.");
        scan.restart();
        ASSERT_TRUE(voice.waitedOn());
    }
    voice.finishSaying();  // the window has closed: its wait must reach nothing
    EXPECT_EQ(steps, 1);
}

// A switch pressed on a key that opens a message is let go in the message:
// once the message has closed, the next press acts.
TEST(AutoScan, APressAfterAMessageActs) {
    Scanning s;
    ASSERT_EQ(s.scan.keyDown(keys::space), AutoScan::Switch::Acts);
    s.scan.pause();
    s.scan.resumeAfterModal();  // the release went to the message
    EXPECT_EQ(s.scan.keyDown(keys::space), AutoScan::Switch::Acts);
    s.scan.keyUp(keys::space);
    EXPECT_TRUE(s.pacer.running());
}

// Off, nothing is ever a switch, nothing moves and nothing is said.
TEST(AutoScan, OffChangesNothing) {
    ManualPacer pacer;
    RecordingVoice voice;
    const Aids aids{{}, voice};
    AutoScan scan{aids, pacer};
    int steps = 0;
    scan.begin([&steps] {
        ++steps;
        return false;
    });
    EXPECT_FALSE(pacer.running());
    EXPECT_EQ(scan.keyDown(keys::space), AutoScan::Switch::NotTheSwitch);
    EXPECT_EQ(scan.keyDown(keys::enter), AutoScan::Switch::NotTheSwitch);
    scan.restart();
    pacer.advance(60000);
    EXPECT_EQ(steps, 0);
    aids.say("tre quinti");
    EXPECT_TRUE(voice.said.empty());
}

// The key the program moved the highlight to is named once what is being
// said has ended, and the next step waits for that name too; words said
// meanwhile by other means, a press of the switch, a pause or a step take
// the name back, so that it never cuts newer words off.
TEST(AutoScan, TheKeyTheProgramMovedToIsNamedAfterTheWords) {
    struct Case {
        const char* name;
        void (*meanwhile)(AutoScan&, RecordingVoice&);
        bool named;
    };
    const Case cases[] = {
        {"nothing else happens", [](AutoScan&, RecordingVoice&) {}, true},
        {"something else is said",
         [](AutoScan& scan, RecordingVoice& voice) {
             scan.dropName();
             voice.say("Errato");
         },
         false},
        {"the switch is pressed", [](AutoScan& scan, RecordingVoice&) { (void)scan.keyDown(keys::space); },
         false},
        {"the switch is let go", [](AutoScan& scan, RecordingVoice&) { scan.keyUp(keys::space); }, true},
        {"a modal window lies over it", [](AutoScan& scan, RecordingVoice&) { scan.pause(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManualPacer pacer;
        RecordingVoice voice;
        Aids aids{{1000, true}, voice};
        AutoScan scan{aids, pacer};
        int steps = 0;
        scan.begin([&] {
            ++steps;
            return false;
        });
        voice.say("tre quinti");  // what the key's action said
        scan.nameAfterWords("denominatore pi\u00f9");
        scan.acted();
        c.meanwhile(scan, voice);
        voice.finishSaying();
        const bool named = voice.said.back() == "denominatore pi\u00f9";
        EXPECT_EQ(named, c.named);
        if (!named || !pacer.running()) continue;
        pacer.advance(5000);
        EXPECT_EQ(steps, 0) << "the scan moved on in the middle of the name";
        voice.finishSaying();
        pacer.advance(1000);
        EXPECT_EQ(steps, 1);
    }
    // Without the voice nothing is named.
    ManualPacer pacer;
    RecordingVoice voice;
    Aids aids{{1000, false}, voice};
    AutoScan scan{aids, pacer};
    scan.begin([] { return false; });
    scan.nameAfterWords("esci");
    scan.acted();
    EXPECT_TRUE(voice.said.empty());
}

// Rounds: a scan over three keys, the first beginning each round.
struct Rounds {
    ManualPacer pacer;
    RecordingVoice voice;
    Aids aids;
    AutoScan scan{aids, pacer};
    int at = 0;  // the key in focus
    Rounds(int restAfter, int firstExtraMs) : aids{choices(restAfter, firstExtraMs), voice} {
        scan.begin([this] {
            at = (at + 1) % 3;
            return at == 0;
        });
    }
    static TeacherChoices choices(int restAfter, int firstExtraMs) {
        TeacherChoices c{1000, true};
        c.restAfterRounds = restAfter;
        c.firstStepExtraMs = firstExtraMs;
        return c;
    }
    void tap() {
        scan.keyDown(keys::space);
        scan.keyUp(keys::space);
    }
};

// After the teacher's rounds without a press the scan rests on the first key
// and says so; the next press wakes it and presses nothing; a press before
// counts the rounds again from that moment.
TEST(AutoScanRounds, RestsAfterTheRoundsWithoutAPressAndThePressOnlyWakesIt) {
    Rounds r(2, 0);
    r.pacer.advance(5000);  // keys 1 2 0 1 2: one round begun
    EXPECT_TRUE(r.pacer.running());
    r.tap();                // the pupil is there: the rounds count afresh
    r.pacer.advance(6000);  // 0 1 2 0 1 2... the second round to begin ends it
    EXPECT_FALSE(r.pacer.running());
    EXPECT_TRUE(r.scan.resting());
    EXPECT_EQ(r.at, 0);
    ASSERT_FALSE(r.voice.said.empty());
    EXPECT_EQ(r.voice.said.back(), AutoScan::restingWords);
    r.pacer.advance(60000);
    EXPECT_EQ(r.at, 0) << "the resting scan moved";
    EXPECT_EQ(r.scan.keyDown(keys::space), AutoScan::Switch::Wakes);
    r.scan.keyUp(keys::space);
    EXPECT_FALSE(r.scan.resting());
    r.voice.hearAll();
    r.pacer.advance(1000);
    EXPECT_EQ(r.at, 1);
    EXPECT_EQ(r.scan.keyDown(keys::space), AutoScan::Switch::Acts) << "the press after waking acts";
}

TEST(AutoScanRounds, NoRoundsChosenNeverRests) {
    Rounds r(0, 0);
    r.pacer.advance(600000);
    EXPECT_TRUE(r.pacer.running());
    EXPECT_TRUE(r.voice.said.empty());
}

// The first key of each round, the window's first key included, is held the
// teacher's extra time; the others the plain interval.
TEST(AutoScanRounds, TheFirstKeyOfEachRoundIsHeldLonger) {
    Rounds r(0, 1500);
    std::vector<long> movedAt;
    int last = r.at;
    for (long t = 0; t < 9000; t += 100) {
        r.pacer.advance(100);
        if (r.at != last) movedAt.push_back(r.pacer.nowMs());
        last = r.at;
    }
    // 2.5 s on key 0, 1 s on 1 and 2, then 2.5 s on key 0 again.
    EXPECT_EQ(movedAt, (std::vector<long>{2500, 3500, 4500, 7000, 8000, 9000}));
}

// A voice whose sound server never answers: its words have their length
// (60 ms a letter, on the pacer's clock), but nobody ever tells that they
// ended. It keeps its promise to a caller that gives a limit, and keeps a
// caller that gives none waiting for ever.
class StalledVoice : public Voice {
public:
    explicit StalledVoice(const ManualPacer& clock) : clock_(clock) {}
    void say(const std::string& words) override {
        said.push_back(words);
        lengthEndsAt_ = clock_.nowMs() + 60 * static_cast<long>(words.size());
    }
    void afterSaying(std::function<void()> then) override {
        then_ = std::move(then);
        dueAt = -1;
    }
    void afterSayingWithin(int lateMs, std::function<void()> then) override {
        then_ = std::move(then);
        dueAt = lengthEndsAt_ + lateMs;
    }
    // Gives up on the server when the caller's limit comes.
    void release() {
        dueAt = -1;
        if (auto then = std::move(then_)) then();
    }
    std::vector<std::string> said;
    long dueAt = -1;

private:
    const ManualPacer& clock_;
    long lengthEndsAt_ = 0;
    std::function<void()> then_;
};

TEST(AutoScan, ASoundServerThatDoesNotAnswerHoldsAStepNoLongerThanThePaceBeyondTheWords) {
    ManualPacer pacer;
    StalledVoice voice(pacer);
    Aids aids{{1000, true}, voice};
    AutoScan scan{aids, pacer};
    std::vector<long> stepsAt;
    scan.begin([&] {
        stepsAt.push_back(pacer.nowMs());
        voice.say("nome");  // each key's name, 240 ms long
        return false;
    });
    while (stepsAt.size() < 4 && pacer.nowMs() < 60000) {
        const long next =
            voice.dueAt >= 0 && voice.dueAt < pacer.nextDueMs() ? voice.dueAt : pacer.nextDueMs();
        pacer.advance(static_cast<int>(next - pacer.nowMs()));
        if (voice.dueAt >= 0 && voice.dueAt <= pacer.nowMs()) voice.release();
    }
    ASSERT_EQ(stepsAt.size(), 4u) << "the scan stood still";
    // The words' 240 ms, one interval at most waiting on the server, then the interval.
    for (std::size_t i = 1; i < stepsAt.size(); ++i)
        EXPECT_EQ(stepsAt[i] - stepsAt[i - 1], 240 + 1000 + 1000);
}

}  // namespace
}  // namespace melvora
