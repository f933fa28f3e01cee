#include "app/pupilpicker.h"

#include <algorithm>

#include "common/keycodes.h"

namespace melvora {

namespace {
// The key a digit chooses: 1 to 8 the names, 9 "Altri nomi"; -1 for any other code.
int keyOfDigit(int code) {
    for (int d = 1; d <= PupilPicker::keyCount; ++d)
        if (code == keys::digit(d) || code == keys::keypad(d)) return d - 1;
    return -1;
}
}  // namespace

int PupilPicker::pageCount() const {
    const int n = static_cast<int>(pupils_.size());
    return std::max(1, (n + nameKeys - 1) / nameKeys);
}

int PupilPicker::namesOnPage() const {
    const int n = static_cast<int>(pupils_.size());
    return std::clamp(n - page_ * nameKeys, 0, nameKeys);
}

bool PupilPicker::shown(int i) const {
    if (i == moreKey) return pageCount() > 1;
    return i >= 0 && i < namesOnPage();
}

std::string PupilPicker::spokenName(int i) const {
    if (i == moreKey) return aids_.words().said(Phrase::MoreNamesSaid);
    if (!shown(i)) return {};
    return pupils_[static_cast<std::size_t>(page_ * nameKeys + i)];
}

PupilPicker::PupilPicker(PupilNavigator& navigator, std::vector<std::string> pupils, Aids aids, Pacer& pacer)
    : navigator_(navigator),
      pupils_(std::move(pupils)),
      aids_(std::move(aids)),
      keypad_(aids_, pacer,
              {.count = keyCount,
               .usable = [this](int i) { return !chosen_ && shown(i); },
               .words = [this](int i) { return spokenName(i); },
               .press = [this](int i, int byCode) { press(i, byCode); },
               .chosenBy = keyOfDigit,
               .nameChosenKey = true}) {}

PupilView PupilPicker::view() const {
    PupilView v;
    for (int i = 0; i < namesOnPage(); ++i) v.names[static_cast<std::size_t>(i)] = spokenName(i);
    v.moreShown = shown(moreKey);
    if (v.moreShown)
        v.page = aids_.words().said(Phrase::PageOf, std::to_string(page_ + 1), std::to_string(pageCount()));
    v.focusedKey = keypad_.focus();
    v.automaticScanning = keypad_.automaticScanning();
    v.said = keypad_.said();
    return v;
}

void PupilPicker::Shown() {
    // With the voice the window asks its question, then names the key in
    // focus, as each step names its key.
    if (!chosen_)
        keypad_.shown(
            [this](const std::string& name) { return aids_.words().said(Phrase::WhoAreYouSaid, name); });
}

void PupilPicker::Hidden() {
    keypad_.hidden();
}

void PupilPicker::QueryUnload() {
    keypad_.hidden();
    navigator_.endProgram();
}

bool PupilPicker::scanStep() {
    if (chosen_) return false;
    return keypad_.scanStep();
}

void PupilPicker::keyDown(int code, int character) {
    if (!chosen_) keypad_.keyDown(code, character);
}

void PupilPicker::keyUp(int code) {
    keypad_.keyUp(code);
    if (chosenByKey_ != 0 && code == chosenByKey_) {
        chosenByKey_ = 0;
        navigator_.pupilChosen(chosenName_);
    }
}

void PupilPicker::tab(bool backwards) {
    if (!chosen_) keypad_.tab(backwards);
}

void PupilPicker::mouseClick(int i) {
    if (!chosen_) keypad_.click(i);
}

void PupilPicker::press(int i, int byKey) {
    if (i == moreKey) {
        turnPage();
        return;
    }
    if (!shown(i)) return;
    chosen_ = true;
    keypad_.hidden();
    chosenName_ = pupils_[static_cast<std::size_t>(page_ * nameKeys + i)];
    // ENTER or the switch still held would press on in the start window.
    chosenByKey_ = byKey;
    if (byKey == 0) navigator_.pupilChosen(chosenName_);
}

// The next page, round to the first; "Altri nomi" keeps the focus, so that
// pressing it again turns on, and the page is said.
void PupilPicker::turnPage() {
    page_ = (page_ + 1) % pageCount();
    keypad_.say(aids_.words().said(Phrase::PageOf, std::to_string(page_ + 1), std::to_string(pageCount())));
}

}  // namespace melvora
