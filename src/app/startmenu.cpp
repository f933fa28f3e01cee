#include "app/startmenu.h"

#include <array>

#include "common/keycodes.h"

namespace melvora {

namespace {
// Tab visits the buttons in this order.
constexpr std::array<int, StartMenu::buttonCount> tabOrder{0, 2, 1};
}  // namespace

void StartMenu::Load() {
    label1_ += "Ver.10\rMouse ";
    label1_ += "\rTastiera, Tastierino";
    label1_ += "\rScansione manuale";
}

void StartMenu::keyDown(int code, int character) {
    // ENTER presses the focused button the way a push button always does; the
    // button takes it before the key handlers see it.
    if (code == keys::enter) {
        Command1_Click(focus_);
        return;
    }
    const int target = focus_;
    Command1_KeyDown(target, code);
    if (character != 0) Command1_KeyPress(target, character);
}

void StartMenu::keyUp(int /*code*/) {
    Command1_KeyUp(focus_);
}

void StartMenu::tab(bool backwards) {
    std::size_t at = 0;
    while (tabOrder[at] != focus_) ++at;
    at = backwards ? (at + tabOrder.size() - 1) % tabOrder.size() : (at + 1) % tabOrder.size();
    focus_ = tabOrder[at];
}

void StartMenu::mouseClick(int i) {
    if (!hasButton(i)) return;
    focus_ = i;
    Command1_Click(i);
}

void StartMenu::menuAutore() {
    navigator_.openAuthor();
}
void StartMenu::menuIstruzioni() {
    navigator_.openInstructions();
}
void StartMenu::QueryUnload() {
    navigator_.endProgram();
}

void StartMenu::Command1_Click(int i) {
    if (!hasButton(i)) return;
    switch (i) {
        case 0:
            navigator_.openExercise(1);
            break;
        case 1:
            navigator_.openExercise(2);
            break;
        case 2:
            navigator_.endProgram();
            break;
        default:
            break;
    }
}

bool StartMenu::Command1_KeyDown(int i, int code) {
    using namespace keys;
    if (!hasButton(i)) return false;
    switch (code) {
        case digit(1):
        case keypad(1):
            focus_ = 0;  // the button is chosen, not pressed: ENTER or a click confirms
            break;
        case digit(2):
        case keypad(2):
            focus_ = 1;
            break;
        case digit(3):
        case keypad(3):
            focus_ = 2;
            break;
        default:
            return true;  // SPACE too: it never presses a button, its character scans
    }
    return false;
}

bool StartMenu::Command1_KeyPress(int i, int character) {
    // A held key acts once: its repeated characters are ignored until a key is
    // released.
    if (!hasButton(i) || keyPressGuard_) return false;
    keyPressGuard_ = true;
    if (character != keys::space) return false;
    focus_ = (i + 1) % buttonCount;
    return true;
}

void StartMenu::Command1_KeyUp(int i) {
    if (!hasButton(i)) return;
    keyPressGuard_ = false;
}

}  // namespace melvora
