#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "common/aids.h"
#include "common/ports.h"
#include "screen/keypad.h"

namespace melvora {

// What the start window shows and says, copied onto its widgets after every
// event.
struct StartView {
    std::string label1;         // the ways the window can be worked
    std::string label3;         // the bottom bar: a settings problem, or the record's
    std::string label5;         // where to read the settings problems
    std::string label3Details;  // the problems themselves, for pointing at the bar and screen readers
    int focusedButton = 0;      // the button wearing the focus, or -1 while a menu entry has it
    int focusedMenuEntry = -1;  // the menu entry the scan has reached, 0 or 1 in the menu's order, or -1
    // The focus steps by itself and the switch presses: a switch still held
    // from another window acts here only once let go.
    bool automaticScanning = false;
    std::string said;  // the words last given to the voice, empty before any
    bool operator==(const StartView&) const = default;
};

// The start window's logic: three buttons worked by mouse, by the digits
// 1 to 3, or by scanning (SPACE moves, ENTER presses); with the teacher's
// aids, by automatic scanning and one switch or by two switches, with the
// buttons spoken: the ways in are its keypad's.
class StartMenu {
public:
    static constexpr int buttonCount = 3;
    // Automatic scanning passes over the menu's entries after the buttons:
    // focus() buttonCount is "Autore", buttonCount + 1 "Istruzioni".
    static constexpr int menuEntryCount = 2;
    static constexpr int autoreEntry = buttonCount;
    static constexpr int istruzioniEntry = buttonCount + 1;

    // The start window's own pacer steps its focus under automatic scanning.
    explicit StartMenu(StartNavigator& navigator, Aids aids = Aids::off(), Pacer& pacer = stillPacer());
    StartMenu(const StartMenu&) = delete;
    StartMenu& operator=(const StartMenu&) = delete;

    // Everything about the menu that changes with the pupil's events, and
    // nothing else: a menu given another's state answers keys and clicks as
    // that one does.
    struct State {
        std::string label1;
        std::string label3;
        std::string label5;
        std::string label3Details;
        bool recordProblemShown = false;
        Keypad::State keypad;
        bool operator==(const State&) const = default;
    };
    State state() const {
        State s = s_;
        s.keypad = keypad_.state();
        return s;
    }
    void restore(const State& state) {
        s_ = state;
        keypad_.restore(state.keypad);
    }

    // What the window shows and says now.
    StartView view() const;

    void Load();
    // The teacher's record's state: a problem takes the bottom bar and stays
    // there until the record says everything waiting was saved.
    void ShowRecordProblem(const std::string& text);
    // Button 0 to 2, or a menu entry the scan has reached: autoreEntry, istruzioniEntry.
    int focus() const { return keypad_.focus(); }
    // What the voice says when the scan reaches button or entry i: a few
    // words, so that a pupil who listens hears each name before the next.
    static std::string_view spokenName(int i);
    // The same in the pupil's language.
    static std::string spokenNameIn(int i, const Words& words);

    // Events routed by the window as the window system would deliver them.
    void keyDown(int code, int character);
    void keyUp(int code);
    void tab(bool backwards);
    void mouseClick(int i);
    void menuAutore();
    void menuIstruzioni();
    void QueryUnload();
    void Shown();     // the window is on the screen: automatic scanning starts afresh
    void Hidden();    // and when it is not, nothing moves
    bool scanStep();  // true when the highlight went back to the first button: a new round

    // Whether the window has button i: every entry ignores any other index.
    static constexpr bool hasButton(int i) { return i >= 0 && i < buttonCount; }

    // The buttons' handlers; the key's character follows its key-down
    // whatever the key-down did.
    void Command1_Click(int i);
    void Command1_KeyDown(int i, int code);
    void Command1_KeyPress(int i, int character);
    void Command1_KeyUp(int i);

private:
    void press(int i);  // the button or menu entry i acts
    void whileModal(void (StartNavigator::*open)());

    StartNavigator& navigator_;
    Aids aids_;
    State s_;
    Keypad keypad_;
};

}  // namespace melvora
