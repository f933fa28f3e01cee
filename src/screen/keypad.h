#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/aids.h"
#include "common/ports.h"
#include "screen/autoscan.h"
#include "screen/screenscan.h"

namespace melvora {

// The keys of a window as a pupil reaches them, whatever the way in. The
// window gives its keys, their words and what each does; the keypad keeps
// the focus and turns every way in into a key chosen or a key pressed:
//   - the mouse: the key clicked takes the focus and acts;
//   - the keyboard: a digit or a letter chooses its key (ENTER or a click
//     confirms), Tab and Shift+Tab go round the window's tab order;
//   - SPACE moves the focus over the window's SPACE keys, ENTER presses;
//   - two switches: the move switch takes the highlight over every key the
//     pupil may need, the press switch presses the key highlighted;
//   - one switch with automatic scanning: the highlight steps by itself at
//     the teacher's pace (rounds, rests, the first key held longer) and the
//     switch presses;
//   - with the voice each key reached is named, with the steps' sound each
//     step ticks and a round begins with its own tone.
// A window that gives its keys in rows has them scanned by rows when the
// teacher chose rows for a pupil with switches (the automatic scan and the
// two switches): the highlight lights a whole row, a press enters it, a
// press on a key makes it act and the rows begin again; a row lit once
// more after its last key is left by a press (ScreenScan's rules, the ones
// every window scanned by rows follows). SPACE and ENTER keep their order.
// A held key acts once, until a key is released.
class Keypad {
public:
    struct Keys {
        int count = 0;  // keys 0 .. count-1, in the order every scan takes
        // Whether key i is on the window and can act now.
        std::function<bool(int)> usable;
        // What the voice says when the highlight reaches key i.
        std::function<std::string(int)> words;
        // Key i acts; `byCode` is the key code that pressed it, still down
        // (ENTER, a switch), or 0 for a click.
        std::function<void(int key, int byCode)> press;
        // The key a digit or a letter chooses, or -1.
        std::function<int(int code)> chosenBy = {};
        // SPACE visits keys 0 .. spaceEnd-1; the scans visit them all.
        int spaceEnd = 0;
        // Tab's order; empty: the keys' own order.
        std::vector<int> tabOrder = {};
        // A key chosen by its digit or by Tab is named with the voice: its
        // caption does not show the digit ("Chi sei?"'s names). Off, the
        // pupil who typed it knows the key, and nothing new is said.
        bool nameChosenKey = false;
        // The row each key stands in, for scanning by rows; empty: no rows.
        // And the keys that keep the highlight after acting, to be pressed
        // again (the keys that count).
        std::vector<int> rows = {};
        std::vector<int> repeating = {};
        // Whether key i's press would do something now; set, the switches'
        // scans pass over a usable key that would not (a numerator's first
        // 0), and after a press the key it made able to act takes the
        // highlight, key by key as by rows. Unset: every usable key acts.
        std::function<bool(int)> acts = {};
    };

    // `aids` and `pacer` belong to the window and outlive the keypad.
    Keypad(const Aids& aids, Pacer& pacer, Keys keys);
    Keypad(const Keypad&) = delete;
    Keypad& operator=(const Keypad&) = delete;

    // Everything of the keypad that changes with the pupil's events.
    struct State {
        int focus = 0;
        bool characterGuard = false;  // a character acted: its repeats wait for a release
        bool enterGuard = false;      // ENTER acted: its repeats wait for a release
        std::string said;             // the words last given to the voice
        bool operator==(const State&) const = default;
    };
    const State& state() const { return s_; }
    void restore(const State& state) { s_ = state; }

    int focus() const { return s_.focus; }
    const std::string& said() const { return s_.said; }
    bool automaticScanning() const { return scan_.on(); }
    bool resting() const { return scan_.resting(); }
    // Scanning by rows, and the keys of the lit row (empty while the
    // highlight is on one key), to wear the focus colour together.
    bool byRows() const { return order_ && order_->rows(); }
    std::vector<int> litRow() const;

    // Events routed by the window.
    void keyDown(int code, int character);
    void keyUp(int code);
    void tab(bool backwards);
    void click(int i);
    // The window is on the screen: `opening` makes what it says first with
    // the voice, one whole phrase around the words of the key in focus; a
    // window with none names its key only while the scan moves by itself.
    // Automatic scanning starts afresh.
    void shown(const std::function<std::string(const std::string& keyWords)>& opening = {});
    // Hidden, or done with: nothing moves, nothing is held.
    void hidden();
    // A modal window over this one has closed: what was held was let go there.
    void resumeAfterModal();
    // One step of the scan: true when it took the highlight back to the first key.
    bool scanStep();

    // The parts of a key event, for the window's own handlers: a digit or
    // letter choosing its key, a character typed with the focus on `from`.
    void choose(int code);
    void typed(int from, int character);
    // A key came up: the next press acts.
    void openGuards() {
        s_.characterGuard = false;
        s_.enterGuard = false;
    }
    // The window said something of its own (a page turned): it is what the
    // voice says now.
    void say(std::string words);

private:
    bool usable(int i) const { return i >= 0 && i < keys_.count && keys_.usable(i); }
    void moveFocus(int i);  // and name the key
    void chooseKey(int i);  // by a digit or Tab
    void pressFocused(int byCode);
    void switchPressed(int byCode);  // by rows, a press on a row enters it
    void movedElsewhere();           // the focus moved by a click, a digit, Tab
    std::string highlightWords() const;
    ScreenScan::Usable targets() const {
        return [this](FocusTarget t) { return t.kind == FocusTarget::Kind::Key && usable(t.index); };
    }
    int nextOf(int from, int end) const;  // the next usable key below `end`, round again

    const Aids& aids_;
    Keys keys_;
    AutoScan scan_;
    std::optional<ScreenScan> order_;  // the switches' order, when not the keys in turn
    State s_;
};

}  // namespace melvora
