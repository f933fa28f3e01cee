#include "screen/keypad.h"

#include <algorithm>

#include "common/keycodes.h"

namespace melvora {

namespace {

// The switches' order over the keys: by rows, or key by key passing over
// keys that would do nothing now; none where the keys simply go in turn.
std::optional<ScreenScan> orderOf(const Keypad::Keys& keys, const TeacherChoices& chosen) {
    // Rows are for a pupil with switches: SPACE and ENTER alone keep their scan.
    const bool bySwitch = chosen.automaticScanning() || !chosen.switches.empty();
    const bool rows = bySwitch && chosen.scanRows && !keys.rows.empty();
    if (!rows && !(bySwitch && keys.acts)) return std::nullopt;
    std::vector<ScreenScan::Item> order;
    for (int k = 0; k < keys.count; ++k)
        order.push_back({FocusTarget::key(k), static_cast<std::size_t>(k) < keys.rows.size()
                                                  ? keys.rows[static_cast<std::size_t>(k)]
                                                  : -1 - k});
    std::vector<FocusTarget> repeating;
    for (int k : keys.repeating) repeating.push_back(FocusTarget::key(k));
    ScreenScan scan(std::move(order), std::move(repeating), rows);
    if (keys.acts) scan.setActs([acts = keys.acts](FocusTarget t) { return acts(t.index); });
    return scan;
}

}  // namespace

Keypad::Keypad(const Aids& aids, Pacer& pacer, Keys keys)
    : aids_(aids), keys_(std::move(keys)), scan_(aids, pacer), order_(orderOf(keys_, aids.choices)) {
    if (keys_.spaceEnd <= 0 || keys_.spaceEnd > keys_.count) keys_.spaceEnd = keys_.count;
    movedElsewhere();
}

std::vector<int> Keypad::litRow() const {
    std::vector<int> row;
    if (order_)
        for (const FocusTarget t : order_->rowShown(targets())) row.push_back(t.index);
    return row;
}

std::string Keypad::highlightWords() const {
    const std::vector<int> row = litRow();
    if (row.empty()) return keys_.words(s_.focus);
    // A row is said by what it holds.
    std::string words;
    for (const int k : row) words += (words.empty() ? "" : " ") + keys_.words(k);
    return words;
}

void Keypad::movedElsewhere() {
    if (order_) order_->moved(FocusTarget::key(s_.focus), targets());
}

void Keypad::switchPressed(int byCode) {
    if (!order_) {
        pressFocused(byCode);
        return;
    }
    FocusTarget f = FocusTarget::key(s_.focus);
    if (!order_->press(f, targets())) {
        // Into the row, or out of one entered by mistake: nothing acts.
        s_.focus = f.index;
        say(highlightWords());
        return;
    }
    s_.focus = f.index;
    if (!usable(s_.focus)) return;
    order_->beforeAct(targets());
    const int pressed = s_.focus;
    keys_.press(pressed, byCode);
    // The key the press made able to act takes the highlight; otherwise the
    // rows begin again.
    if (const auto opened = order_->acted(FocusTarget::key(pressed), FocusTarget::key(s_.focus), targets()))
        s_.focus = opened->index;
    else if (const std::vector<int> row = litRow(); !row.empty())
        s_.focus = row.front();
}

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
    if (order_) {
        const FocusTarget next = order_->step(FocusTarget::key(s_.focus), targets());
        if (next.kind == FocusTarget::Kind::Key) s_.focus = next.index;
        say(highlightWords());
        return order_->roundBegan();
    }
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
        switchPressed(code);
        return;
    }
    switch (scan_.keyDown(code)) {
        case AutoScan::Switch::Acts:
            switchPressed(code);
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
    if (s_.focus != before) {
        movedElsewhere();
        scan_.restart();
    }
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
    movedElsewhere();
    scan_.restart();
}

void Keypad::click(int i) {
    if (!usable(i)) return;
    if (s_.focus != i) scan_.restart();
    s_.focus = i;
    movedElsewhere();
    keys_.press(i, 0);
}

void Keypad::shown(const std::function<std::string(const std::string& keyWords)>& opening) {
    s_.characterGuard = false;
    s_.enterGuard = false;
    // A pupil who scans by switch, key by key, begins on a key that acts.
    if (order_ && !order_->rows() && !keys_.acts(s_.focus))
        if (const FocusTarget first = order_->firstActing(targets()); first.kind == FocusTarget::Kind::Key)
            s_.focus = first.index;
    movedElsewhere();  // by rows, the row of the key in focus lit
    if (opening && aids_.choices.voice) {
        s_.said = opening(highlightWords());
        if (scan_.on())
            scan_.nameAfterWords(s_.said);
        else
            aids_.say(s_.said);
    } else if (!opening && scan_.on()) {
        // The key in focus as the window opens is named, as each step names its key.
        s_.said = highlightWords();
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
