#pragma once
#include <functional>

#include "common/teacherchoices.h"

namespace melvora {

class QtInput;
class TopWindow;

// What a window's logic takes of its keys, each event followed by the
// window's mirror().
struct KeypadEvents {
    std::function<void(int code, int character)> keyDown;
    std::function<void(int code)> keyUp;
    std::function<void(bool backwards)> tab = {};  // none: Tab reaches keyDown as its code
    std::function<void()> mirror;
    // Under automatic scanning a switch still held from the window before
    // acts here only once let go.
    bool ignoreKeysHeldFromBefore = false;
};

// Wires a pupil's window to its keypad: every key of the window and its
// controls through the window's router, Tab, and the teacher's ways in
// (switches, dwell, acceptance, pause) through one input model, whose keys
// reach the logic as the keyboard's do. Call once the controls are built.
// The input model belongs to the window.
QtInput* wireKeypad(TopWindow& window, const TeacherChoices& choices, KeypadEvents events);

}  // namespace melvora
