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

PupilView PupilPicker::view() const {
    PupilView v;
    for (int i = 0; i < namesOnPage(); ++i) v.names[static_cast<std::size_t>(i)] = spokenName(i);
    v.moreShown = shown(moreKey);
    if (v.moreShown)
        v.page = aids_.words().said(Phrase::PageOf, std::to_string(page_ + 1), std::to_string(pageCount()));
    v.focusedKey = focus_;
    v.automaticScanning = scan_.on();
    v.said = said_;
    return v;
}

// The names of the page in their order, then "Altri nomi", round again.
int PupilPicker::nextKey(int from, int by) const {
    int i = from;
    for (int n = 0; n < keyCount; ++n) {
        i = (i + by + keyCount) % keyCount;
        if (shown(i)) return i;
    }
    return from;
}

void PupilPicker::moveFocus(int i) {
    focus_ = i;
    said_ = spokenName(i);
    aids_.say(said_);
}

void PupilPicker::Shown() {
    // With the voice the window asks its question, then names the key in
    // focus, as each step names its key.
    if (aids_.choices.voice && !chosen_) {
        said_ = aids_.words().said(Phrase::WhoAreYouSaid, spokenName(focus_));
        if (scan_.on())
            scan_.nameAfterWords(said_);
        else
            aids_.say(said_);
    }
    if (!chosen_) scan_.begin([this] { return scanStep(); });
}

void PupilPicker::Hidden() {
    scan_.pause();
}

void PupilPicker::QueryUnload() {
    scan_.pause();
    navigator_.endProgram();
}

bool PupilPicker::scanStep() {
    if (chosen_) return false;
    const int before = focus_;
    moveFocus(nextKey(focus_, 1));
    return focus_ <= before;  // back at the first key shown: a round begins again
}

void PupilPicker::keyDown(int code, int character) {
    if (chosen_) return;
    switch (scan_.keyDown(code)) {
        case AutoScan::Switch::Acts:
            press(focus_, code);
            if (!chosen_) scan_.acted();
            return;
        case AutoScan::Switch::Held:
        case AutoScan::Switch::Wakes:  // the resting scan starts again, and that is all
            return;
        case AutoScan::Switch::NotTheSwitch:
            break;
    }
    if (code == keys::enter) {
        press(focus_, code);
        return;
    }
    const int before = focus_;
    // A digit chooses its key, as on the start window: ENTER or a click confirms.
    if (const int key = keyOfDigit(code); key >= 0 && shown(key)) moveFocus(key);
    // A held key acts once: its repeated characters are ignored until a key
    // is released.
    if (character != 0 && !keyPressGuard_) {
        keyPressGuard_ = true;
        // SPACE, and the move switch of two, which reaches this window as SPACE.
        if (character == keys::space) {
            const int from = focus_;
            moveFocus(nextKey(from, 1));
            aids_.stepped(focus_ <= from);
        }
    }
    if (focus_ != before) scan_.restart();
}

void PupilPicker::keyUp(int code) {
    scan_.keyUp(code);
    keyPressGuard_ = false;
    if (chosenByKey_ != 0 && code == chosenByKey_) {
        chosenByKey_ = 0;
        navigator_.pupilChosen(chosenName_);
    }
}

void PupilPicker::tab(bool backwards) {
    if (chosen_) return;
    moveFocus(nextKey(focus_, backwards ? -1 : 1));
    scan_.restart();
}

void PupilPicker::mouseClick(int i) {
    if (chosen_ || !shown(i)) return;
    if (focus_ != i) scan_.restart();
    focus_ = i;
    press(i);
}

void PupilPicker::press(int i, int byKey) {
    if (i == moreKey) {
        turnPage();
        return;
    }
    if (!shown(i)) return;
    chosen_ = true;
    scan_.pause();
    chosenName_ = pupils_[static_cast<std::size_t>(page_ * nameKeys + i)];
    // ENTER or the switch still held would press on in the start window.
    chosenByKey_ = byKey;
    if (byKey == 0) navigator_.pupilChosen(chosenName_);
}

// The next page, round to the first; "Altri nomi" keeps the focus, so that
// pressing it again turns on, and the page is said.
void PupilPicker::turnPage() {
    page_ = (page_ + 1) % pageCount();
    said_ = aids_.words().said(Phrase::PageOf, std::to_string(page_ + 1), std::to_string(pageCount()));
    aids_.say(said_);
}

}  // namespace melvora
