// What the start window shows and says, as one view the window copies onto
// its widgets: after each way of working the menu, the whole view.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/startmenu.h"
#include "common/keycodes.h"
#include "fakes/fakevoicepacer.h"
#include "fakes/recorders.h"

namespace melvora {

// Declared in melvora, outside the unnamed namespace, because gtest finds PrintTo by
// argument-dependent lookup in the namespace of StartView.
void PrintTo(const StartView& v, std::ostream* os) {
    *os << "{label3 \"" << v.label3 << "\", label5 \"" << v.label5 << "\", details \"" << v.label3Details
        << "\", button " << v.focusedButton << ", entry " << v.focusedMenuEntry << ", automatic "
        << v.automaticScanning << ", said \"" << v.said << "\"}";
}

namespace {

// Expected in each case below, those with automatic scanning on included: its last line does not
// follow the choices.
const std::string versions = "Ver.10\rMouse \rTastiera, Tastierino\rScansione manuale";

// The navigator, pacer and voice stand before the menu because members are built in order of
// declaration: the menu is given all three, and is destroyed before them.
struct Menu {
    RecordingNavigator navigator;
    ManualPacer pacer;
    RecordingVoice voice;
    StartMenu menu;
    explicit Menu(const TeacherChoices& choices) : menu(navigator, Aids{choices, voice}, pacer) {
        menu.Load();
        menu.Shown();
    }
    // The release matters: a second keyDown without it counts as the repeat of a held key and
    // moves nothing.
    void tap(int code, int character) {
        menu.keyDown(code, character);
        menu.keyUp(code);
    }
    // One automatic step, once the words of the last have been said.
    void step() {
        // The highlight waits for the words to end, the name spoken as the window opens included;
        // without this the interval alone would not move it.
        voice.finishSaying();
        pacer.advance(pacer.intervalMs());
    }
};

// Scanning and voice stay off, so the focus moves only by keys. The note is what label3 shows, and
// the details go to label3Details.
TeacherChoices withNote() {
    TeacherChoices c;
    c.settingsNote = "Impostazioni: 1 problema";
    c.settingsDetails = "/u, riga 1: a.";
    return c;
}

// `expected` lists the whole view in order: versions, label3, label5, details, button, menu entry,
// automatic scanning, words said. Of button and entry, the one without the focus is -1.
struct Case {
    std::string name;
    TeacherChoices choices;
    std::function<void(Menu&)> events;
    StartView expected;
};

TEST(StartView, AfterEachWayOfWorkingTheMenu) {
    const TeacherChoices scanning{1000, true};
    const std::vector<Case> cases = {
        {"as it opens, nothing chosen", {}, [](Menu&) {}, {versions, "", "", "", 0, -1, false, ""}},
        {"SPACE without the voice: the focus moves, the words go to the silent voice",
         {},
         [](Menu& m) { m.tap(keys::space, ' '); },
         {versions, "", "", "", 1, -1, false, "costruire la figura"}},
        {"a digit chooses a button and says nothing new",
         TeacherChoices{0, true},
         [](Menu& m) {
             // SPACE goes from button 0 to 1 and speaks; the digit 3 then puts the focus on button
             // 2, while `said` keeps the words of button 1.
             m.tap(keys::space, ' ');
             m.tap(keys::digit(3), '3');
         },
         {versions, "", "", "", 2, -1, false, "costruire la figura"}},
        {"automatic scanning on a button",
         scanning,
         [](Menu& m) { m.step(); },
         {versions, "", "", "", 1, -1, true, "costruire la figura"}},
        {"automatic scanning on the menu's first entry: no button has the focus",
         scanning,
         [](Menu& m) {
             // From button 0 the steps reach 1, 2, then entry 0.
             for (int i = 0; i < 3; ++i) m.step();
         },
         {versions, "", "", "", -1, 0, true, "autore"}},
        {"and on its second",
         scanning,
         [](Menu& m) {
             for (int i = 0; i < 4; ++i) m.step();
         },
         {versions, "", "", "", -1, 1, true, "istruzioni"}},
        {"round again to the first button",
         scanning,
         [](Menu& m) {
             // Three buttons and two entries make five places, so the fifth step is back on button
             // 0.
             for (int i = 0; i < 5; ++i) m.step();
         },
         {versions, "", "", "", 0, -1, true, "scrivere il valore"}},
        {"a settings problem in the bottom bar",
         withNote(),
         [](Menu&) {},
         {versions, "Impostazioni: 1 problema", "vedi --impostazioni", "/u, riga 1: a.", 0, -1, false, ""}},
        {"the settings problem is gone once the window is left",
         withNote(),
         [](Menu& m) {
             m.menu.Hidden();
             m.menu.Shown();
         },
         {versions, "", "", "", 0, -1, false, ""}},
        {"the record's state takes the bar from the settings' and stays; a later state replaces it",
         withNote(),
         [](Menu& m) {
             // The first call also clears label5, whose hint belongs to the settings note, and
             // puts its text in both label3 and the details.
             m.menu.ShowRecordProblem("Il registro non si scrive.");
             m.menu.ShowRecordProblem("Un altro problema.");
             // Leaving the window clears a settings note but not the record's state.
             m.menu.Hidden();
             m.menu.Shown();
         },
         {versions, "Un altro problema.", "", "Un altro problema.", 0, -1, false, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new menu for each case, so no focus, held key or message carries over.
        Menu m(c.choices);
        c.events(m);
        EXPECT_EQ(m.menu.view(), c.expected);
    }
}

// The view says what the voice was given: with the voice on, the pupil heard
// exactly those words.
TEST(StartView, WhatIsSaidIsWhatTheVoiceSays) {
    Menu m(TeacherChoices{1000, true});
    // Seven steps pass the full round of five places and go on to button 2, so the wrap is covered
    // too.
    for (int i = 0; i < 7; ++i) {
        m.step();
        // Stops here if nothing was said, since back() on an empty vector is undefined.
        ASSERT_FALSE(m.voice.said.empty());
        EXPECT_EQ(m.menu.view().said, m.voice.said.back()) << "step " << i;
    }
}

// A menu given another's state shows the same view and answers the same
// keys the same way; its own automatic scanning has not begun.
TEST(StartView, AMenuGivenAnothersStateShowsAndAnswersAsItDoes) {
    Menu original(withNote());
    original.tap(keys::space, ' ');
    original.menu.ShowRecordProblem("Il registro non si scrive.");
    // The tap left the focus on 1; this press moves it to 2.
    original.menu.keyDown(keys::space, ' ');  // down and held: the focus moves once, its repeats not

    RecordingNavigator navigator;
    StartMenu copy(navigator);
    copy.restore(original.menu.state());
    EXPECT_EQ(copy.view(), original.menu.view());
    for (StartMenu* menu : {&original.menu, &copy}) {
        // For both menus this is a repeat of the held SPACE, so the focus stays on 2, and the
        // press after the release takes it to 0. Had the copy lost the held key, it would move
        // twice and end on 1.
        menu->keyDown(keys::space, ' ');
        menu->keyUp(keys::space);
        menu->keyDown(keys::space, ' ');
        menu->keyUp(keys::space);
    }
    EXPECT_EQ(copy.state(), original.menu.state());
    EXPECT_EQ(copy.view().focusedButton, 0)
        << "the held SPACE's repeat moved nothing, the next press moved on";
}

}  // namespace
}  // namespace melvora
