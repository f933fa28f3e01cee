// "Chi sei?": the pupils' names in pages of eight, "Altri nomi", the order
// SPACE and automatic scanning take, the digits, ENTER, the mouse, a held
// key acting once, and a name chosen only once.
#include "app/pupilpicker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/keycodes.h"
#include "fakes/fakevoicepacer.h"

namespace melvora {
namespace {

struct RecordingPupils : PupilNavigator {
    std::vector<std::string> chosen;
    int ended = 0;
    void pupilChosen(const std::string& pupil) override { chosen.push_back(pupil); }
    void endProgram() override { ++ended; }
};

std::vector<std::string> pupils(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back("Alunno " + std::to_string(i + 1));
    return names;
}

struct Picker {
    RecordingPupils navigator;
    PupilPicker picker;
    explicit Picker(int n) : picker(navigator, pupils(n)) { picker.Shown(); }
    void tap(int code, int character = 0) {
        picker.keyDown(code, character);
        picker.keyUp(code);
    }
    std::vector<int> spaceOrder(int presses) {
        std::vector<int> order;
        for (int i = 0; i < presses; ++i) {
            tap(keys::space, keys::space);
            order.push_back(picker.focus());
        }
        return order;
    }
};

constexpr int more = PupilPicker::moreKey;

TEST(PupilPicker, PagesOfEightAndAltriNomiRoundAgain) {
    struct Case {
        int pupils;
        int pages;
    };
    for (const Case& c : {Case{1, 1}, Case{8, 1}, Case{9, 2}, Case{17, 3}}) {
        SCOPED_TRACE(c.pupils);
        Picker p(c.pupils);
        EXPECT_EQ(p.picker.pageCount(), c.pages);
        const PupilView v = p.picker.view();
        EXPECT_EQ(v.moreShown, c.pages > 1);
        EXPECT_EQ(v.page, c.pages > 1 ? "pagina 1 di " + std::to_string(c.pages) : "");
        EXPECT_EQ(v.names[0], "Alunno 1");
        EXPECT_EQ(v.names[std::min(c.pupils, 8) - 1], "Alunno " + std::to_string(std::min(c.pupils, 8)));
        if (c.pupils < 8) {
            EXPECT_EQ(v.names[static_cast<std::size_t>(c.pupils)], "");
        }
    }
    Picker p(17);
    p.picker.mouseClick(more);
    PupilView v = p.picker.view();
    EXPECT_EQ(v.names[0], "Alunno 9");
    EXPECT_EQ(v.page, "pagina 2 di 3");
    EXPECT_EQ(v.focusedKey, more) << "pressed again, it turns on";
    p.tap(keys::enter);
    v = p.picker.view();
    EXPECT_EQ(v.names[0], "Alunno 17");
    EXPECT_EQ(v.names[1], "");
    p.tap(keys::enter);
    EXPECT_EQ(p.picker.view().names[0], "Alunno 1") << "after the last page, the first";
    EXPECT_TRUE(p.navigator.chosen.empty());
}

TEST(PupilPicker, SpaceTakesTheNamesInOrderThenAltriNomi) {
    Picker three(3);
    EXPECT_EQ(three.spaceOrder(4), (std::vector<int>{1, 2, 0, 1}));
    Picker ten(10);
    EXPECT_EQ(ten.spaceOrder(10), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, more, 0, 1}));
    ten.picker.mouseClick(more);  // the second page holds two names
    EXPECT_EQ(ten.spaceOrder(4), (std::vector<int>{0, 1, more, 0}));
    ten.picker.tab(true);
    EXPECT_EQ(ten.picker.focus(), more) << "Shift+Tab goes back";
    ten.picker.tab(false);
    EXPECT_EQ(ten.picker.focus(), 0);
}

TEST(PupilPicker, AHeldKeyActsOnce) {
    Picker p(5);
    for (int repeat = 0; repeat < 5; ++repeat) p.picker.keyDown(keys::space, keys::space);
    EXPECT_EQ(p.picker.focus(), 1);
    p.picker.keyUp(keys::space);
    p.picker.keyDown(keys::digit(4), '4');  // a letter or digit held first leaves SPACE waiting for a release
    p.picker.keyDown(keys::space, keys::space);
    EXPECT_EQ(p.picker.focus(), 3);

    // ENTER held on "Altri nomi" turns one page, not one per repeat.
    Picker pages(20);
    pages.tap(keys::digit(9), '9');
    for (int repeat = 0; repeat < 4; ++repeat) pages.picker.keyDown(keys::enter, keys::enter);
    EXPECT_EQ(pages.picker.page(), 1);
    pages.picker.keyUp(keys::enter);
    pages.tap(keys::enter, keys::enter);
    EXPECT_EQ(pages.picker.page(), 2) << "let go and pressed again, it turns on";
}

TEST(PupilPicker, ADigitChoosesTheKeyAndEnterOrAClickTheName) {
    Picker p(10);
    p.tap(keys::digit(3), '3');
    EXPECT_EQ(p.picker.focus(), 2);
    EXPECT_TRUE(p.navigator.chosen.empty()) << "a digit only moves the focus";
    p.tap(keys::keypad(5), '5');
    EXPECT_EQ(p.picker.focus(), 4);
    p.tap(keys::digit(9), '9');
    EXPECT_EQ(p.picker.focus(), more);
    p.tap(keys::enter);  // the second page: two names
    p.tap(keys::digit(5), '5');
    EXPECT_EQ(p.picker.focus(), more) << "no fifth name on this page";
    p.tap(keys::letter('A'), 'a');
    EXPECT_EQ(p.picker.focus(), more);
    p.tap(keys::digit(2), '2');
    // ENTER's choice is told once ENTER is let go, whatever came between:
    // the windows that follow never see it held.
    p.picker.keyDown(keys::enter, 0);
    p.picker.keyDown(keys::enter, 0);
    p.picker.keyUp(keys::space);
    EXPECT_TRUE(p.navigator.chosen.empty());
    p.picker.keyUp(keys::enter);
    EXPECT_EQ(p.navigator.chosen, std::vector<std::string>{"Alunno 10"});
    // Once chosen, nothing more: no second name, no page, no step.
    p.tap(keys::enter);
    p.picker.mouseClick(0);
    p.tap(keys::space, keys::space);
    EXPECT_EQ(p.navigator.chosen.size(), 1u);
    EXPECT_EQ(p.picker.focus(), 1);

    Picker mouse(3);
    mouse.picker.mouseClick(more);  // not on the window
    mouse.picker.mouseClick(5);
    EXPECT_TRUE(mouse.navigator.chosen.empty());
    mouse.picker.mouseClick(2);
    EXPECT_EQ(mouse.navigator.chosen, std::vector<std::string>{"Alunno 3"});
}

// Two switches, as the input model hands them on: the move switch takes the
// highlight over the names and "Altri nomi", the press switch chooses, and
// the name is told once the press switch is let go.
TEST(PupilPicker, TwoSwitchesMoveAndChoose) {
    Picker p(10);
    p.tap(keys::scanMove);
    EXPECT_EQ(p.picker.focus(), 1);
    p.tap(keys::scanPress);
    EXPECT_EQ(p.navigator.chosen, std::vector<std::string>{"Alunno 2"});

    Picker first(3);
    first.picker.keyDown(keys::scanPress, 0);
    EXPECT_TRUE(first.navigator.chosen.empty()) << "told before the switch is let go";
    first.picker.keyUp(keys::scanPress);
    EXPECT_EQ(first.navigator.chosen, std::vector<std::string>{"Alunno 1"});

    Picker pages(10);
    for (int i = 0; i < 8; ++i) pages.tap(keys::scanMove);
    ASSERT_EQ(pages.picker.focus(), more);
    pages.tap(keys::scanPress);
    EXPECT_EQ(pages.picker.view().names[0], "Alunno 9") << "the press switch turns the page";
    pages.tap(keys::scanMove);
    pages.tap(keys::scanMove);
    pages.tap(keys::scanPress);
    EXPECT_EQ(pages.navigator.chosen, std::vector<std::string>{"Alunno 10"});
}

// In a class of one, each step of the scan is a round: the rounds count, and
// the scan rests after the teacher's number of them.
TEST(PupilPicker, AClassOfOneRestsAfterItsRounds) {
    RecordingPupils navigator;
    ManualPacer pacer;
    TeacherChoices choices;
    choices.scanStepMs = 1000;
    choices.restAfterRounds = 2;
    PupilPicker picker(navigator, pupils(1), Aids{choices, Aids::silentVoice()}, pacer);
    picker.Shown();
    pacer.advance(1000);
    pacer.advance(1000);
    pacer.advance(1000);
    EXPECT_EQ(picker.view().focusedKey, 0);
    EXPECT_TRUE(picker.view().automaticScanning);
    EXPECT_TRUE(picker.resting()) << "a class of one never rests";
    picker.keyDown(keys::enter, keys::enter);  // the press wakes the scan, and chooses nobody
    picker.keyUp(keys::enter);
    EXPECT_FALSE(picker.resting());
    EXPECT_TRUE(navigator.chosen.empty());
}

// With the voice, a name chosen by its digit or by Tab is said: the key
// shows a name, not the digit.
TEST(PupilPicker, ANameChosenByItsDigitIsSaid) {
    RecordingPupils navigator;
    RecordingVoice voice;
    TeacherChoices choices;
    choices.voice = true;
    PupilPicker picker(navigator, pupils(3), Aids{choices, voice});
    picker.Shown();
    picker.keyDown(keys::digit(3), '3');
    picker.keyUp(keys::digit(3));
    EXPECT_EQ(voice.said.back(), "Alunno 3");
    picker.tab(false);
    EXPECT_EQ(voice.said.back(), "Alunno 1");
    EXPECT_TRUE(navigator.chosen.empty());
}

TEST(PupilPicker, ClosingTheWindowEndsTheProgram) {
    Picker p(3);
    p.picker.QueryUnload();
    EXPECT_EQ(p.navigator.ended, 1);
    EXPECT_TRUE(p.navigator.chosen.empty());
}

// With the machine's automatic scanning and voice: the question and the
// first name are said, the focus steps on after each name is heard, and the
// switch presses the key in focus.
TEST(PupilPicker, AutomaticScanningWithTheVoiceAndOneSwitch) {
    RecordingPupils navigator;
    ManualPacer pacer;
    RecordingVoice voice;
    TeacherChoices choices;
    choices.scanStepMs = 1000;
    choices.voice = true;
    PupilPicker picker(navigator, pupils(9), Aids{choices, voice}, pacer);
    picker.Shown();
    voice.hearAll();
    ASSERT_EQ(voice.said, std::vector<std::string>{"chi sei? Alunno 1"});
    std::vector<int> focus;
    for (int step = 0; step < 9; ++step) {
        pacer.advance(1000);
        voice.finishSaying();
        focus.push_back(picker.focus());
    }
    EXPECT_EQ(focus, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, more, 0}));
    EXPECT_EQ(voice.said.back(), "Alunno 1");
    EXPECT_EQ(voice.said[8], "altri nomi");
    for (int step = 0; step < 8; ++step) {
        pacer.advance(1000);
        voice.finishSaying();
    }
    ASSERT_EQ(picker.focus(), more);
    picker.keyDown(keys::space, keys::space);  // the switch
    picker.keyDown(keys::space, keys::space);  // held: once
    picker.keyUp(keys::space);
    EXPECT_EQ(picker.page(), 1);
    EXPECT_EQ(voice.said.back(), "pagina 2 di 2");
    voice.finishSaying();
    pacer.advance(1000);
    EXPECT_EQ(picker.focus(), 0);
    EXPECT_EQ(voice.said.back(), "Alunno 9");
    voice.finishSaying();
    picker.keyDown(keys::enter, 0);
    picker.keyUp(keys::enter);
    EXPECT_EQ(navigator.chosen, std::vector<std::string>{"Alunno 9"});
    const int saidBefore = static_cast<int>(voice.said.size());
    pacer.advance(5000);
    EXPECT_EQ(static_cast<int>(voice.said.size()), saidBefore) << "the scan went on after the choice";
}

}  // namespace
}  // namespace melvora
