// How an exercise window is scanned and spoken: the step of automatic
// scanning and of the move switch, the rows, the words said for the key in
// focus and for what a press changed, and why a key does nothing now.
#include <algorithm>
#include <optional>
#include <span>

#include "common/keycodes.h"
#include "common/words.h"
#include "screen/exercisescreen.h"
#include "screen/screenlayout.h"
#include "screen/spokenview.h"

namespace melvora {

namespace {

// The help panel's answers are a row of their own.
constexpr int helpRow = 1000;

std::vector<ScreenScan::Item> scanOrder(const ExerciseScreen::Shape& s) {
    const auto rowOf = [&](int k) {
        return static_cast<std::size_t>(k) < s.scanRows.size() ? s.scanRows[static_cast<std::size_t>(k)] : k;
    };
    // SPACE's order, then the exit key, so that a pupil can leave alone.
    std::vector<ScreenScan::Item> order;
    for (int k = 0; k < s.scanEnd; ++k) order.push_back({FocusTarget::key(k), rowOf(k)});
    if (s.exitKey >= s.scanEnd) order.push_back({FocusTarget::key(s.exitKey), rowOf(s.exitKey)});
    order.push_back({FocusTarget::help(0), helpRow});
    order.push_back({FocusTarget::help(1), helpRow});
    return order;
}

std::vector<FocusTarget> keyTargets(const std::vector<int>& keys) {
    std::vector<FocusTarget> targets;
    for (int k : keys) targets.push_back(FocusTarget::key(k));
    return targets;
}

}  // namespace

ScreenScan ExerciseScreen::scanOrderOf(const Shape& shape, const TeacherChoices& chosen) {
    // Rows are for a pupil with switches: SPACE and ENTER alone keep their scan.
    return ScreenScan(scanOrder(shape), keyTargets(shape.countingKeys),
                      chosen.scanRows && (chosen.automaticScanning() || !chosen.switches.empty()));
}

// ---- a press that did nothing ----

void ExerciseScreen::pressEnded(const ExerciseView& before, FocusTarget pressed, bool begins) {
    const bool acted = !sameWork(before, v_);
    const bool ofKey = pressed.kind == FocusTarget::Kind::Key && v_.focus == pressed;
    actedKey_ = acted && ofKey ? pressed.index : -1;
    // A press of the key in focus that did nothing: no focus change reads
    // the key again, so its reason is told once, for this press.
    if (acted || !ofKey || !begins || before.focus != pressed) return;
    const std::string why = whyIdle(pressed.index);
    if (why.empty()) return;
    idlePress_.words = keyDescription("", why, {}, ports_.aids.words());
    ++idlePress_.count;
}

// ---- automatic scanning and the voice ----

std::vector<std::string> ExerciseScreen::captionWords(std::span<const ControlSpec> keypad, int keyCount,
                                                      const Words& words) {
    std::vector<std::string> said(static_cast<std::size_t>(keyCount));
    for (int i = 0; i < keyCount; ++i) {
        const std::string name = "Option2(" + std::to_string(i) + ")";
        for (const ControlSpec& c : keypad)
            if (c.name == name)
                said[static_cast<std::size_t>(i)] = words::caption(shownCaption(c.text, words), words);
    }
    return said;
}

bool ExerciseScreen::scanStep() {
    if (closed_) return false;
    const FocusTarget next = order_.step(v_.focus, usable());
    if (next.kind != FocusTarget::Kind::None) focusByScanning(next);
    return order_.roundBegan();
}

bool ExerciseScreen::switchPressActs() {
    if (!order_.onRow()) return true;
    FocusTarget focus = v_.focus;
    const bool acts = order_.press(focus, usable());
    if (acts) {
        giveFocus(focus);  // a row of one key: that key acts
        showRow();
        return true;
    }
    focusByScanning(focus);  // into the row: its first key
    return false;
}

FocusTarget ExerciseScreen::firstHighlight() const {
    const FocusTarget first = FocusTarget::key(shape_.firstKey);
    // A pupil who scans by switch, key by key, begins on a key that acts.
    const bool bySwitch = scan_.on() || !ports_.aids.choices.switches.empty();
    if (!bySwitch || order_.rows() || whyIdle(shape_.firstKey).empty()) return first;
    const FocusTarget acting = order_.firstActing(usable());
    return acting.kind == FocusTarget::Kind::None ? first : acting;
}

void ExerciseScreen::switchActed(FocusTarget actedOn) {
    const std::optional<FocusTarget> opened = order_.acted(actedOn, v_.focus, usable());
    if (!order_.rows()) {
        if (opened) giveFocus(*opened);  // the key the pupil needs next
        return;
    }
    const std::vector<FocusTarget> row = order_.rowShown(usable());
    if (opened)
        giveFocus(*opened);
    else if (!row.empty())
        giveFocus(row.front());
    showRow();
}

void ExerciseScreen::scanMovedElsewhere() {
    if (!order_.rows()) return;
    order_.moved(v_.focus, usable());
    showRow();
}

void ExerciseScreen::showRow() {
    for (const FocusTarget t : rowLit_)
        if (hasControl(t) && t != v_.focus) face(t).back = colours::keyFace;
    rowLit_ = order_.rowShown(usable());
    for (const FocusTarget t : rowLit_) face(t).back = colours::keyFocused;
    v_.scanOnRow = !rowLit_.empty();
}

std::optional<ExerciseView> ExerciseScreen::viewBeforePress() {
    messageDuringPress_ = false;
    // Only with the voice: the view is not copied for nothing.
    if (!ports_.aids.choices.voice) return std::nullopt;
    return v_;
}

void ExerciseScreen::sayChanges(const std::optional<ExerciseView>& before) {
    // The three refusals' message said what the program does: a pupil who
    // closes it at once still hears it, not the answer over it.
    if (!before || messageDuringPress_) return;
    const std::string heard = pressHeard(*before, v_, ports_.aids.words());
    if (!heard.empty()) say(heard);
}

void ExerciseScreen::say(const std::string& words) {
    scan_.dropName();
    ports_.aids.say(words);
}

void ExerciseScreen::focusByScanning(FocusTarget target) {
    giveFocus(target);
    showRow();
    if (v_.focus == target) say(highlightWords());
}

std::string ExerciseScreen::highlightWords() const {
    if (rowLit_.empty()) return wordsOf(v_.focus);
    // A row is said by what it holds: "0 1 2 3".
    std::string words;
    for (const FocusTarget k : rowLit_) words += (words.empty() ? "" : " ") + wordsOf(k);
    return words;
}

std::string ExerciseScreen::litRowName() const {
    return rowLit_.empty() ? std::string() : rowName(highlightWords(), ports_.aids.words());
}

std::string ExerciseScreen::wordsOf(FocusTarget target) const {
    switch (target.kind) {
        case FocusTarget::Kind::Key:
            if (target.index >= 0 && target.index < static_cast<int>(shape_.keyWords.size()))
                return shape_.keyWords[static_cast<std::size_t>(target.index)];
            break;
        case FocusTarget::Kind::Help:
            return words::caption(screenlayout::helpText(target.index == 0 ? "Option3(0)" : "Option3(1)"));
        case FocusTarget::Kind::None:
            break;
    }
    return {};
}

// ---- why a key does nothing ----

bool ExerciseScreen::exerciseOver() const {
    return v_.keys[static_cast<std::size_t>(shape_.nuovaKey)].enabled;
}

std::string ExerciseScreen::whyIdle(int i) const {
    if (!hasControl(FocusTarget::key(i)) || inert(i)) return {};
    if (v_.helpVisible && !v_.keypadEnabled) return ports_.aids.words().said(Phrase::IdleAnswerHelpFirst);
    const bool enabled = v_.keys[static_cast<std::size_t>(i)].enabled;
    if (i == shape_.nuovaKey && !enabled) return ports_.aids.words().said(Phrase::IdleNewWhenDone);
    if (i == shape_.exitKey && !enabled) return ports_.aids.words().said(Phrase::IdleExitWhenDone);
    if (i == shape_.nuovaKey || i == shape_.exitKey) return {};
    if (!enabled && exerciseOver()) return ports_.aids.words().said(Phrase::IdleFractionDone);
    return ownWhyIdle(i);
}

std::string ExerciseScreen::whyIdleTold(int i) const {
    if (i == actedKey_ && v_.focus == FocusTarget::key(i)) return {};
    return whyIdle(i);
}

}  // namespace melvora
