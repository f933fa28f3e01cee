#include "screen/keyguard.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace melvora {
namespace {

using Frame = KeyGuard::Frame;

// One case of a table: what it shows, and its events in order, comma-separated.
struct Case {
    const char* name;
    const char* sequence;
};

std::vector<std::string> stepsOf(const std::string& sequence) {
    std::vector<std::string> steps;
    std::stringstream in(sequence);
    for (std::string step; std::getline(in, step, ',');) {
        step.erase(0, step.find_first_not_of(' '));
        steps.push_back(step);
    }
    return steps;
}

// The events of one window, as the window system sends them, and what each
// key-down or character does. A step is one of
//   "<frame> down|press acts"      the frame has the key: it must act
//   "<frame> down|press held"      the frame has the key: its guard must ignore it
//   "<frame> down|press declined"  the frame has no use for it: asked, it acts not
//   "<frame> down acts over a message"  acts, and the three-refusals message it
//                                  brings takes the switch's release meanwhile
//   "<frame> up", "mouse up", "message" (a message took every release)
// where <frame> is "keypad" or "help". The frame named is the one the event
// reaches: a key's character goes to the frame that took its key-down, its
// repeats to the frame in focus when they come.
TEST(KeyGuardTest, EachPressActsOnce) {
    const std::vector<Case> cases{
        {"a held key acts once; its release lets the next press act",
         "keypad down acts, keypad press acts, keypad down held, keypad press held, keypad down held, "
         "keypad press held, keypad up, keypad down acts, keypad press acts"},
        {"a key outside the keypad's table leaves its guard open",
         "keypad down declined, keypad down declined, keypad down acts, keypad down held"},
        {"a character the keypad does not take leaves its guard open",
         "keypad press declined, keypad press acts, keypad press held"},
        {"a key-down whose character never comes (F2): SPACE pressed while it is held scans",
         "keypad down acts, keypad down held, keypad press acts, keypad press held"},
        {"a letter held: only its key-down acted, and SPACE pressed meanwhile scans once",
         "keypad down acts, keypad press declined, keypad down held, keypad press acts, keypad down held, "
         "keypad press held"},
        {"a key-up with the other frame in focus leaves the keypad's guards closed",
         "keypad down acts, keypad press acts, help up, keypad down held, keypad press held, keypad up, "
         "keypad down acts, keypad press acts"},
        {"the ENTER that opens the help panel: its character goes to the keypad, its repeats to the panel, "
         "which they cannot answer until a key comes up there",
         "keypad down acts, keypad press declined, help down held, help press declined, help down held, "
         "help press declined, help up, help down acts"},
        {"the keypad's characters and the panel's key-downs do not guard the other frame",
         "keypad press acts, help press acts, help down acts, keypad down acts"},
        {"the panel's S held after it answered: its repeats reach the keypad, whose guards are its own, "
         "and its key-up there leaves the panel's closed",
         "help down acts, help press declined, keypad down declined, keypad press declined, keypad up, "
         "help down held, help up, help down acts"},
        {"a mouse release opens the panel's guards and leaves the keypad's closed",
         "keypad down acts, keypad press acts, help press acts, mouse up, help down acts, help press acts, "
         "keypad down held, keypad press held"},
        {"only a key-up with the keypad in focus opens the keypad's guards",
         "keypad down acts, help up, mouse up, keypad down held, keypad up, keypad down acts"},
        {"a key held before the window opened: its key-up finds nothing closed",
         "keypad up, help up, mouse up, keypad down acts, keypad press acts"},
        {"a message took the release of whatever was held: every guard opens",
         "keypad down acts, keypad press acts, help press acts, message, keypad down acts, keypad press "
         "acts, "
         "help down held, help press acts"},
        {"a key-down that brings the message still closes its own guard when the message is gone",
         "keypad down acts, help up, help down acts over a message, help down held, keypad down acts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyGuard guard;
        for (const std::string& step : stepsOf(c.sequence)) {
            SCOPED_TRACE(step);
            std::stringstream words(step);
            std::string where, what, outcome, rest;
            words >> where >> what >> outcome;
            std::getline(words, rest);
            if (step == "message") {
                guard.openAll();
                continue;
            }
            if (step == "mouse up") {
                guard.mouseUp();
                continue;
            }
            ASSERT_TRUE(where == "keypad" || where == "help");
            const Frame frame = where == "keypad" ? Frame::Keypad : Frame::Help;
            if (what == "up") {
                guard.keyUp(frame);
                continue;
            }
            ASSERT_TRUE(what == "down" || what == "press");
            ASSERT_TRUE(outcome == "acts" || outcome == "held" || outcome == "declined");
            bool asked = false;
            const auto act = [&] {
                asked = true;
                if (rest == " over a message") guard.openAll();
                return outcome != "declined";
            };
            const bool acted = what == "down" ? guard.keyDown(frame, act) : guard.keyPress(frame, act);
            EXPECT_EQ(acted, outcome == "acts");
            EXPECT_EQ(asked, outcome != "held") << "the frame was asked whether it has a key its guard holds";
        }
    }
}

// Which key-downs begin a press, in the teacher's count of presses: a
// key-down of the key still held is its repeat. A step is "down CODE counts",
// "down CODE repeats" or "up CODE".
TEST(KeyGuardTest, RepeatsOfTheKeyStillHeldAreNoPresses) {
    const std::vector<Case> cases{
        {"a held key counts once, and again once released",
         "down 13 counts, down 13 repeats, down 13 repeats, up 13, down 13 counts"},
        {"a key tapped twice counts twice", "down 32 counts, up 32, down 32 counts"},
        {"another key pressed while one is held counts, and so does the first after it",
         "down 49 counts, down 50 counts, down 50 repeats, down 49 counts"},
        {"the release of another key leaves the held one held", "down 13 counts, up 49, down 13 repeats"},
        {"a key held before the window opened: its key-up changes nothing", "up 13, down 13 counts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyGuard guard;
        for (const std::string& step : stepsOf(c.sequence)) {
            SCOPED_TRACE(step);
            std::stringstream words(step);
            std::string what, outcome;
            int code = 0;
            words >> what >> code >> outcome;
            ASSERT_TRUE(what == "down" || what == "up");
            if (what == "up") {
                guard.released(code);
                continue;
            }
            ASSERT_TRUE(outcome == "counts" || outcome == "repeats");
            EXPECT_EQ(guard.pressBegins(code), outcome == "counts");
        }
    }
}

// The release of the key pressed last opens every guard, whichever frame has
// the focus: nothing is held any more, so the pupil's next press acts. A step
// is "down CODE <frame> acts|held" (the key goes down and reaches the frame,
// which has it), "up CODE <frame>" (the key comes up with the frame in focus)
// or "mouse up".
TEST(KeyGuardTest, TheLastKeyReleasedLetsTheNextPressAct) {
    const std::vector<Case> cases{
        {"the ENTER that opens the help panel comes up there; the panel answered by mouse, the next "
         "keypad key acts",
         "down 13 keypad acts, up 13 help, mouse up, down 50 keypad acts"},
        {"the panel's answer comes up in the keypad; the panel's next key acts",
         "down 83 help acts, up 83 keypad, down 78 help acts"},
        {"a key pressed while another is held: the first one's release leaves the second's repeats "
         "held, the second's lets the next press act",
         "down 49 keypad acts, down 50 keypad held, up 49 help, down 50 keypad held, up 50 help, "
         "down 51 keypad acts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyGuard guard;
        for (const std::string& step : stepsOf(c.sequence)) {
            SCOPED_TRACE(step);
            if (step == "mouse up") {
                guard.mouseUp();
                continue;
            }
            std::stringstream words(step);
            std::string what, where, outcome;
            int code = 0;
            words >> what >> code >> where >> outcome;
            ASSERT_TRUE(where == "keypad" || where == "help");
            const Frame frame = where == "keypad" ? Frame::Keypad : Frame::Help;
            if (what == "up") {
                // As the window routes a key-up: released, then the frame in focus told.
                guard.released(code);
                guard.keyUp(frame);
                continue;
            }
            ASSERT_EQ(what, "down");
            (void)guard.pressBegins(code);
            EXPECT_EQ(guard.keyDown(frame, [] { return true; }), outcome == "acts");
        }
    }
}

}  // namespace
}  // namespace melvora
