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

StartView StartMenu::view() const {
    // While the scan rests, the bottom bar says so; what it held comes back after.
    return {.label1 = s_.label1,
            .label3 = scan_.resting() ? std::string(AutoScan::restingWords) : s_.label3,
            .label5 = s_.label5,
            .label3Details = s_.label3Details,
            .focusedButton = hasButton(s_.focus) ? s_.focus : -1,
            .focusedMenuEntry = s_.focus >= buttonCount ? s_.focus - buttonCount : -1,
            .automaticScanning = scan_.on(),
            .said = s_.said};
}

void StartMenu::Load() {
    s_.label1 += "Ver.10\rMouse ";
    s_.label1 += "\rTastiera, Tastierino";
    s_.label1 += "\rScansione manuale";
    s_.label3 = aids_.choices.settingsNote;
    if (!s_.label3.empty()) {
        s_.label5 = "vedi --impostazioni";
        s_.label3Details = aids_.choices.settingsDetails;
    }
}

void StartMenu::keyDown(int code, int character) {
    // The two switches of manual scanning visit the menu's entries too.
    if (code == keys::scanMove) {
        aids_.stepped(scanStep());  // a pupil with two switches hears the steps too
        return;
    }
    if (code == keys::scanPress) {
        pressFocused();
        return;
    }
    switch (scan_.keyDown(code)) {
        case AutoScan::Switch::Acts:
            pressFocused();
            scan_.acted();
            return;
        case AutoScan::Switch::Held:
        case AutoScan::Switch::Wakes:
            return;
        case AutoScan::Switch::NotTheSwitch:
            break;
    }
    const int before = s_.focus;
    // ENTER presses the focused button the way a push button always does; the
    // button takes it before the key handlers see it.
    if (code == keys::enter) {
        pressFocused();
        return;
    }
    const int target = keyTarget();
    Command1_KeyDown(target, code);
    if (character != 0) Command1_KeyPress(target, character);
    if (s_.focus != before) scan_.restart();
}

void StartMenu::pressFocused() {
    if (s_.focus == autoreEntry)
        menuAutore();
    else if (s_.focus == istruzioniEntry)
        menuIstruzioni();
    else
        Command1_Click(s_.focus);
}

void StartMenu::keyUp(int code) {
    scan_.keyUp(code);
    Command1_KeyUp(keyTarget());
}

void StartMenu::Shown() {
    // The key in focus as the window opens is named, as each step names its key.
    if (scan_.on()) {
        s_.said = spokenName(s_.focus);
        scan_.nameAfterWords(s_.said);
    }
    scan_.begin([this] { return scanStep(); });
}

void StartMenu::ShowRecordProblem(const std::string& text) {
    // Each change of the record's state replaces the line before it: a
    // problem, then that every answer waiting was saved.
    if (text.empty()) return;
    s_.recordProblemShown = true;
    s_.label3 = text;
    s_.label5.clear();
    s_.label3Details = text;
}

void StartMenu::Hidden() {
    scan_.pause();
    // A settings problem is said until the window is first left; a record
    // that cannot be kept stays in the bar, for the teacher to see later.
    if (s_.recordProblemShown) return;
    s_.label3.clear();
    s_.label5.clear();
    s_.label3Details.clear();
}

// The order SPACE takes, then the menu's entries, so that a pupil with one
// switch reaches the instructions too.
bool StartMenu::scanStep() {
    focusByScanning((s_.focus + 1) % (buttonCount + menuEntryCount));
    return s_.focus == 0;
}

void StartMenu::focusByScanning(int i) {
    s_.focus = i;
    s_.said = spokenName(i);
    aids_.say(s_.said);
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
    s_.focus = tabOrder[at];
    scan_.restart();
}

void StartMenu::mouseClick(int i) {
    if (!hasButton(i)) return;
    if (s_.focus != i) scan_.restart();
    s_.focus = i;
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
            s_.focus = 0;  // the button is chosen, not pressed: ENTER or a click confirms
            break;
        case digit(2):
        case keypad(2):
            s_.focus = 1;
            break;
        case digit(3):
        case keypad(3):
            s_.focus = 2;
            break;
        default:
            return;  // SPACE too: it never presses a button, its character scans
    }
}

void StartMenu::Command1_KeyPress(int i, int character) {
    // A held key acts once: its repeated characters are ignored until a key is
    // released.
    if (!hasButton(i) || s_.keyPressGuard) return;
    s_.keyPressGuard = true;
    if (character != keys::space) return;
    focusByScanning((i + 1) % buttonCount);
    aids_.stepped(s_.focus == 0);
}

void StartMenu::Command1_KeyUp(int i) {
    if (!hasButton(i)) return;
    s_.keyPressGuard = false;
}

}  // namespace melvora
