#include "app/startmenu.h"

#include <array>

#include "common/keycodes.h"
#include "common/words.h"

namespace melvora {

namespace {
// Tab visits the buttons in this order.
constexpr std::array<int, StartMenu::buttonCount> tabOrder{0, 2, 1};

// The buttons' captions take more than two seconds to say; at a pace of one
// second the pupil would hear only their beginnings.
constexpr std::array<std::string_view, StartMenu::buttonCount + StartMenu::menuEntryCount> spokenNames{
    "scrivere il valore", "costruire la figura", "esci", "autore", "istruzioni"};

// The digits 1 to 3 choose their button.
int buttonOfDigit(int code) {
    for (int d = 1; d <= StartMenu::buttonCount; ++d)
        if (code == keys::digit(d) || code == keys::keypad(d)) return d - 1;
    return -1;
}
}  // namespace

std::string_view StartMenu::spokenName(int i) {
    if (i < 0 || i >= static_cast<int>(spokenNames.size())) return {};
    return spokenNames[static_cast<std::size_t>(i)];
}

std::string StartMenu::spokenNameIn(int i, const Words& words) {
    if (words.language() == Language::it) return std::string(spokenName(i));
    switch (i) {
        case 0:
            return words.said(Phrase::StartWriteSaid);
        case 1:
            return words.said(Phrase::StartBuildSaid);
        case 2:
            return words::caption(words.phrase(Phrase::StartExit), words);
        case 3:
            return words::caption(words.phrase(Phrase::StartAuthor), words);
        case 4:
            return words::caption(words.phrase(Phrase::StartInstructions), words);
    }
    return {};
}

StartMenu::StartMenu(StartNavigator& navigator, Aids aids, Pacer& pacer)
    : navigator_(navigator),
      aids_(std::move(aids)),
      keypad_(aids_, pacer,
              {.count = buttonCount + menuEntryCount,
               .usable = [](int) { return true; },
               .words = [this](int i) { return spokenNameIn(i, aids_.words()); },
               .press = [this](int i, int) { press(i); },
               .chosenBy = buttonOfDigit,
               // SPACE visits the buttons; the scans go on to the menu's
               // entries, so that a pupil with a switch reaches the instructions too.
               .spaceEnd = buttonCount,
               .tabOrder = {tabOrder.begin(), tabOrder.end()}}) {}

StartView StartMenu::view() const {
    const int focus = keypad_.focus();
    // While the scan rests, the bottom bar says so; what it held comes back after.
    return {.label1 = s_.label1,
            .label3 = keypad_.resting() ? aids_.words().said(Phrase::ScanResting) : s_.label3,
            .label5 = s_.label5,
            .label3Details = s_.label3Details,
            .focusedButton = hasButton(focus) ? focus : -1,
            .focusedMenuEntry = focus >= buttonCount ? focus - buttonCount : -1,
            .automaticScanning = keypad_.automaticScanning(),
            .said = keypad_.said()};
}

void StartMenu::Load() {
    s_.label1 += "Ver.10\r" + aids_.words().said(Phrase::StartWaysIn);
    s_.label3 = aids_.choices.settingsNote;
    if (!s_.label3.empty()) {
        s_.label5 = "vedi --impostazioni";
        s_.label3Details = aids_.choices.settingsDetails;
    }
}

void StartMenu::keyDown(int code, int character) {
    keypad_.keyDown(code, character);
}

void StartMenu::press(int i) {
    if (i == autoreEntry)
        menuAutore();
    else if (i == istruzioniEntry)
        menuIstruzioni();
    else
        Command1_Click(i);
}

void StartMenu::keyUp(int code) {
    keypad_.keyUp(code);
}

void StartMenu::Shown() {
    keypad_.shown();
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
    keypad_.hidden();
    // A settings problem is said until the window is first left; a record
    // that cannot be kept stays in the bar, for the teacher to see later.
    if (s_.recordProblemShown) return;
    s_.label3.clear();
    s_.label5.clear();
    s_.label3Details.clear();
}

bool StartMenu::scanStep() {
    return keypad_.scanStep();
}

// A modal window over the start window holds its pace until it closes.
void StartMenu::whileModal(void (StartNavigator::*open)()) {
    keypad_.hidden();
    (navigator_.*open)();
    keypad_.resumeAfterModal();
}

void StartMenu::tab(bool backwards) {
    keypad_.tab(backwards);
}

void StartMenu::mouseClick(int i) {
    if (hasButton(i)) keypad_.click(i);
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

// A digit chooses its button, it does not press it: ENTER or a click confirms.
void StartMenu::Command1_KeyDown(int i, int code) {
    if (hasButton(i)) keypad_.choose(code);
}

// SPACE moves on to the next button; it never presses one.
void StartMenu::Command1_KeyPress(int i, int character) {
    if (hasButton(i)) keypad_.typed(i, character);
}

void StartMenu::Command1_KeyUp(int i) {
    if (hasButton(i)) keypad_.openGuards();
}

}  // namespace melvora
