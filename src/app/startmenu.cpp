#include "app/startmenu.h"

#include <array>

#include "common/keycodes.h"

namespace melvora {

namespace {
// Tab visits the buttons in this order.
constexpr std::array<int, StartMenu::buttonCount> tabOrder{0, 2, 1};

// The buttons' captions take more than two seconds to say; at a pace of one
// second the pupil would hear only their beginnings.
constexpr std::array<std::string_view, StartMenu::buttonCount + StartMenu::menuEntryCount> spokenNames{
    "scrivere il valore", "costruire la figura", "esci", "autore", "istruzioni"};
}  // namespace

std::string_view StartMenu::spokenName(int i) {
    if (i < 0 || i >= static_cast<int>(spokenNames.size())) return {};
    return spokenNames[static_cast<std::size_t>(i)];
}

void StartMenu::Load() {
    label1_ += "Ver.10\rMouse ";
    label1_ += "\rTastiera, Tastierino";
    label1_ += "\rScansione manuale";
    label3_ = aids_.choices.settingsNote;
    if (!label3_.empty()) {
        label5_ = "vedi --impostazioni";
        label3Details_ = aids_.choices.settingsDetails;
    }
}

void StartMenu::keyDown(int code, int character) {
    switch (scan_.keyDown(code)) {
        case AutoScan::Switch::Acts:
            if (focus_ == autoreEntry)
                menuAutore();
            else if (focus_ == istruzioniEntry)
                menuIstruzioni();
            else
                Command1_Click(focus_);
            scan_.acted();
            return;
        case AutoScan::Switch::Held:
            return;
        case AutoScan::Switch::NotTheSwitch:
            break;
    }
    const int before = focus_;
    // ENTER presses the focused button the way a push button always does; the
    // button takes it before the key handlers see it.
    if (code == keys::enter) {
        Command1_Click(focus_);
        return;
    }
    const int target = keyTarget();
    Command1_KeyDown(target, code);
    if (character != 0) Command1_KeyPress(target, character);
    if (focus_ != before) scan_.restart();
}

void StartMenu::keyUp(int code) {
    scan_.keyUp(code);
    Command1_KeyUp(keyTarget());
}

void StartMenu::Shown() {
    scan_.begin([this] { scanStep(); });
}

void StartMenu::ShowRecordProblem(const std::string& text) {
    if (recordProblemShown_ || text.empty()) return;
    recordProblemShown_ = true;
    label3_ = text;
    label5_.clear();
    label3Details_ = text;
}

void StartMenu::Hidden() {
    scan_.pause();
    // A settings problem is said until the window is first left; a record
    // that cannot be kept stays in the bar, for the teacher to see later.
    if (recordProblemShown_) return;
    label3_.clear();
    label5_.clear();
    label3Details_.clear();
}

// The order SPACE takes, then the menu's entries, so that a pupil with one
// switch reaches the instructions too.
void StartMenu::scanStep() {
    focusByScanning((focus_ + 1) % (buttonCount + menuEntryCount));
}

void StartMenu::focusByScanning(int i) {
    focus_ = i;
    aids_.say(std::string(spokenName(i)));
}

// A modal window over the start window holds its pace until it closes.
void StartMenu::whileModal(void (StartNavigator::*open)()) {
    scan_.pause();
    (navigator_.*open)();
    scan_.resumeAfterModal();
}

void StartMenu::tab(bool backwards) {
    std::size_t at = 0;
    while (at + 1 < tabOrder.size() && tabOrder[at] != keyTarget()) ++at;
    at = backwards ? (at + tabOrder.size() - 1) % tabOrder.size() : (at + 1) % tabOrder.size();
    focus_ = tabOrder[at];
    scan_.restart();
}

void StartMenu::mouseClick(int i) {
    if (!hasButton(i)) return;
    if (focus_ != i) scan_.restart();
    focus_ = i;
    Command1_Click(i);
}

void StartMenu::menuAutore() {
    whileModal(&StartNavigator::openAuthor);
}
void StartMenu::menuIstruzioni() {
    whileModal(&StartNavigator::openInstructions);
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

void StartMenu::Command1_KeyDown(int i, int code) {
    using namespace keys;
    if (!hasButton(i)) return;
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
            return;  // SPACE too: it never presses a button, its character scans
    }
}

void StartMenu::Command1_KeyPress(int i, int character) {
    // A held key acts once: its repeated characters are ignored until a key is
    // released.
    if (!hasButton(i) || keyPressGuard_) return;
    keyPressGuard_ = true;
    if (character != keys::space) return;
    focusByScanning((i + 1) % buttonCount);
}

void StartMenu::Command1_KeyUp(int i) {
    if (!hasButton(i)) return;
    keyPressGuard_ = false;
}

}  // namespace melvora
