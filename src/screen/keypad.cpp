#include "screen/keypad.h"

#include <algorithm>

#include "common/keycodes.h"

namespace melvora {

int Keypad::nextOf(int from, int end) const {
    // From a key beyond `end` (the start window's menu under SPACE), the first.
    const int at = from >= 0 && from < end ? from : end - 1;
    for (int n = 1; n <= end; ++n) {
        const int i = (at + n) % end;
        if (usable(i)) return i;
    }
    return from;
}

void Keypad::moveFocus(int i) {
    s_.focus = i;
    say(keys_.words(i));
}

void Keypad::chooseKey(int i) {
    if (keys_.nameChosenKey)
        moveFocus(i);
    else
        s_.focus = i;  // as a window system moves the focus: a screen reader reads the key
}

void Keypad::say(std::string words) {
    s_.said = std::move(words);
    aids_.say(s_.said);
}

void Keypad::pressFocused(int byCode) {
    if (usable(s_.focus)) keys_.press(s_.focus, byCode);
}

bool Keypad::scanStep() {
    const int before = s_.focus;
    moveFocus(nextOf(before, keys_.count));
    // Back at the first key, or on the only one: a round begins again.
    return s_.focus <= before;
}

void Keypad::keyDown(int code, int character) {
    // The two switches: the move switch takes the highlight over every key,
    // the exit and the menu included; the press switch presses.
    if (code == keys::scanMove) {
        aids_.stepped(scanStep());
        return;
    }
    if (code == keys::scanPress) {
        pressFocused(code);
        return;
    }
    switch (scan_.keyDown(code)) {
        case AutoScan::Switch::Acts:
            pressFocused(code);
            scan_.acted();  // unless the press closed the window or hid it
            return;
        case AutoScan::Switch::Held:
        case AutoScan::Switch::Wakes:  // the resting scan starts again, and that is all
            return;
        case AutoScan::Switch::NotTheSwitch:
            break;
    }
    // ENTER presses the key in focus, as a push button does, once until a
    // key is released.
    if (code == keys::enter) {
        if (s_.enterGuard) return;
        s_.enterGuard = true;
        pressFocused(code);
        return;
    }
    const int before = s_.focus;
    choose(code);
    typed(s_.focus, character);
    if (s_.focus != before) scan_.restart();
}

void Keypad::choose(int code) {
    if (!keys_.chosenBy) return;
    // A digit or letter chooses its key, it does not press it.
    if (const int key = keys_.chosenBy(code); usable(key)) chooseKey(key);
}

void Keypad::typed(int from, int character) {
    // A held key acts once: its repeated characters wait for a release.
    if (character == 0 || s_.characterGuard) return;
    s_.characterGuard = true;
    if (character != keys::space) return;
    moveFocus(nextOf(from, keys_.spaceEnd));
    aids_.stepped(s_.focus <= from);
}

void Keypad::keyUp(int code) {
    scan_.keyUp(code);
    s_.characterGuard = false;
    s_.enterGuard = false;
}

void Keypad::tab(bool backwards) {
    std::vector<int> order = keys_.tabOrder;
    if (order.empty())
        for (int i = 0; i < keys_.count; ++i) order.push_back(i);
    std::erase_if(order, [this](int i) { return !usable(i); });
    if (order.empty()) return;
    const auto at = std::ranges::find(order, s_.focus);
    const int n = static_cast<int>(order.size());
    const int from = at == order.end() ? 0 : static_cast<int>(at - order.begin());
    chooseKey(order[static_cast<std::size_t>((from + (backwards ? n - 1 : 1)) % n)]);
    scan_.restart();
}

void Keypad::click(int i) {
    if (!usable(i)) return;
    if (s_.focus != i) scan_.restart();
    s_.focus = i;
    keys_.press(i, 0);
}

void Keypad::shown(const std::function<std::string(const std::string& keyWords)>& opening) {
    s_.characterGuard = false;
    s_.enterGuard = false;
    if (opening && aids_.choices.voice) {
        s_.said = opening(keys_.words(s_.focus));
        if (scan_.on())
            scan_.nameAfterWords(s_.said);
        else
            aids_.say(s_.said);
    } else if (!opening && scan_.on()) {
        // The key in focus as the window opens is named, as each step names its key.
        s_.said = keys_.words(s_.focus);
        scan_.nameAfterWords(s_.said);
    }
    scan_.begin([this] { return scanStep(); });
}

void Keypad::hidden() {
    scan_.pause();
}

void Keypad::resumeAfterModal() {
    s_.characterGuard = false;
    s_.enterGuard = false;
    scan_.resumeAfterModal();
}

}  // namespace melvora
