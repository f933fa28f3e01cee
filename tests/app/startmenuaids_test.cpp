#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/startmenu.h"
#include "common/keycodes.h"
#include "fakes/fakevoicepacer.h"
#include "fakes/recorders.h"

namespace melvora {
namespace {

// Runs `whileModal` while a modal window is "on the screen".
struct ModalNavigator : RecordingNavigator {
    std::function<void()> whileModal;
    void openInstructions() override {
        RecordingNavigator::openInstructions();
        if (whileModal) whileModal();
    }
    void openAuthor() override {
        RecordingNavigator::openAuthor();
        if (whileModal) whileModal();
    }
};

// The start window with automatic scanning at 1 s and the voice.
struct AidedStartMenu {
    ModalNavigator navigator;
    ManualPacer pacer;
    RecordingVoice voice;
    StartMenu menu;
    explicit AidedStartMenu(TeacherChoices choices = {1000, true})
        : menu(navigator, Aids{choices, voice}, pacer) {
        menu.Load();
        menu.Shown();
        voice.hearAll();  // the key in focus as the window opens, named
    }
    void tap(int code, int character) {
        menu.keyDown(code, character);
        menu.keyUp(code);
    }
};

// SPACE's order over the buttons, then the menu's two entries; each is
// spoken in a few words, and heard to its end before the pace goes on.
TEST(StartMenuAids, TheFocusStepsOverTheButtonsThenTheMenuAndEachIsSpoken) {
    AidedStartMenu s;
    std::vector<int> focus;
    for (int step = 0; step < 6; ++step) {
        s.voice.finishSaying();
        s.pacer.advance(1000);
        focus.push_back(s.menu.focus());
    }
    EXPECT_EQ(focus, (std::vector<int>{1, 2, StartMenu::autoreEntry, StartMenu::istruzioniEntry, 0, 1}));
    EXPECT_EQ(s.menu.view().focusedMenuEntry, -1);
    // The first key is named as the window opens.
    EXPECT_EQ(s.voice.said,
              (std::vector<std::string>{"scrivere il valore", "costruire la figura", "esci", "autore",
                                        "istruzioni", "scrivere il valore", "costruire la figura"}));
    EXPECT_TRUE(s.navigator.calls.empty());
}

// A name takes longer than the interval: the highlight stays until it has
// been said, then the whole interval.
TEST(StartMenuAids, EachNameIsHeardWholeThenTheInterval) {
    AidedStartMenu s;
    s.pacer.advance(1000);
    ASSERT_EQ(s.menu.focus(), 1);
    s.pacer.advance(2300);
    EXPECT_EQ(s.menu.focus(), 1) << "moved on in the middle of the name";
    s.voice.finishSaying();  // 3.3 s after the start
    s.pacer.advance(999);
    EXPECT_EQ(s.menu.focus(), 1);
    s.pacer.advance(1);
    EXPECT_EQ(s.menu.focus(), 2);
}

// SPACE and ENTER both press the button in focus; a held switch presses once.
TEST(StartMenuAids, EitherSwitchKeyPressesTheFocusedButtonOnce) {
    for (int code : {keys::space, keys::enter}) {
        AidedStartMenu s;
        s.pacer.advance(1000);  // on exercise 2
        s.menu.keyDown(code, code);
        s.menu.keyDown(code, code);
        s.menu.keyDown(code, code);
        EXPECT_EQ(s.navigator.calls, std::vector<std::string>{"openExercise(2)"}) << code;
        EXPECT_EQ(s.menu.focus(), 1) << "SPACE is the switch: it no longer moves";
    }
}

TEST(StartMenuAids, APressAndTheDigitsStartThePaceAfresh) {
    AidedStartMenu s;
    s.pacer.advance(700);
    s.tap(keys::digit(3), '3');  // the exit, chosen by its digit
    s.pacer.advance(999);
    EXPECT_EQ(s.menu.focus(), 2);
    s.pacer.advance(1);
    EXPECT_EQ(s.menu.focus(), StartMenu::autoreEntry);
}

// The instructions window lies over the start window: nothing moves behind it.
TEST(StartMenuAids, NothingMovesBehindAModalWindow) {
    AidedStartMenu s;
    s.navigator.whileModal = [&s] {
        s.pacer.advance(5000);
        EXPECT_EQ(s.menu.focus(), 0);
    };
    s.menu.menuIstruzioni();
    s.menu.menuAutore();
    s.pacer.advance(1000);
    EXPECT_EQ(s.menu.focus(), 1) << "and afterwards the pace goes on";
    s.menu.Hidden();
    s.pacer.advance(5000);
    EXPECT_EQ(s.menu.focus(), 1) << "nor while the window is hidden";
}

// Without the teacher's choices: nothing moves by itself, SPACE scans and
// says nothing, ENTER presses, as always.
TEST(StartMenuAids, WithoutThemTheWindowIsAsItAlwaysWas) {
    AidedStartMenu s{TeacherChoices{}};
    s.pacer.advance(60000);
    EXPECT_EQ(s.menu.focus(), 0);
    s.tap(keys::space, ' ');
    EXPECT_EQ(s.menu.focus(), 1);
    EXPECT_TRUE(s.voice.said.empty());
    s.tap(keys::enter, 13);
    EXPECT_EQ(s.navigator.calls, std::vector<std::string>{"openExercise(2)"});
}

// The voice alone: manual scanning speaks each button it reaches.
TEST(StartMenuAids, TheVoiceWithManualScanning) {
    AidedStartMenu s{TeacherChoices{0, true}};
    s.tap(keys::space, ' ');
    s.tap(keys::space, ' ');
    s.tap(keys::digit(1), '1');  // chosen by its digit, not reached by scanning: not spoken
    EXPECT_EQ(s.voice.said, (std::vector<std::string>{"costruire la figura", "esci"}));
}

// A settings problem is said once in the bottom bar: there when the program
// starts, gone once the start window has been left, and never with good settings.
TEST(StartMenuAids, ASettingsProblemShowsInTheBottomBarUntilTheWindowIsLeft) {
    TeacherChoices choices;
    choices.settingsNote = "Impostazioni: 3 problemi";
    choices.settingsDetails = "/u, riga 1: a.\r/u, riga 2: b.\r/u, riga 3: c.";
    AidedStartMenu s(choices);
    EXPECT_EQ(s.menu.view().label3Details, choices.settingsDetails);
    EXPECT_EQ(s.menu.view().label3, choices.settingsNote);
    EXPECT_EQ(s.menu.view().label5, "vedi --impostazioni");
    s.tap(keys::space, ' ');
    EXPECT_EQ(s.menu.view().label3, choices.settingsNote) << "the bar stays while the window is in use";
    s.menu.Hidden();
    s.menu.Shown();
    EXPECT_EQ(s.menu.view().label3, "");
    EXPECT_EQ(s.menu.view().label5, "");
    EXPECT_EQ(s.menu.view().label3Details, "");

    AidedStartMenu good(TeacherChoices{});
    EXPECT_EQ(good.menu.view().label3 + good.menu.view().label5, "");
}

// After the teacher's rounds without a press the start window's scan rests
// on the first button, and the bottom bar says so until the press that
// wakes it, which opens nothing.
TEST(StartMenuRounds, TheScanRestsAndTheBottomBarSaysSo) {
    TeacherChoices choices{1000, false};
    choices.restAfterRounds = 2;
    AidedStartMenu s(choices);
    s.pacer.advance(10000);  // two rounds over five places: the third would begin
    EXPECT_FALSE(s.pacer.running());
    EXPECT_EQ(s.menu.focus(), 0);
    EXPECT_EQ(s.menu.view().label3, AutoScan::restingWords);
    s.tap(keys::space, ' ');
    EXPECT_TRUE(s.navigator.calls.empty()) << "the waking press opened something";
    EXPECT_TRUE(s.pacer.running());
    EXPECT_EQ(s.menu.view().label3, "");
    s.tap(keys::space, ' ');
    EXPECT_EQ(s.navigator.calls, std::vector<std::string>{"openExercise(1)"});
}

}  // namespace
}  // namespace melvora
