#include "screen/exercisescreen.h"

#include <algorithm>
#include <optional>
#include <span>

#include "common/keycodes.h"
#include "common/words.h"
#include "screen/screenlayout.h"

namespace melvora {

ExerciseScreen::ExerciseScreen(Ports ports, Shape shape)
    : ports_(std::move(ports)),
      figura_(v_.tiles, shape.tileTemplate, ports_.clock, ports_.random),
      shape_(std::move(shape)),
      scan_(ports_.aids, ports_.pacer),
      record_(ports_.aids.record, ports_.clock, ports_.screenReaderRunning),
      order_(scanOrderOf(shape_, ports_.aids.choices)) {
    // The switches' scans pass over a key whose press would do nothing now.
    if (shape_.passOverIdleKeys)
        order_.setActs(
            [this](FocusTarget t) { return t.kind != FocusTarget::Kind::Key || whyIdle(t.index).empty(); });
    v_.keys.resize(static_cast<std::size_t>(shape_.keyCount));
    for (std::size_t i = 0; i < v_.keys.size() && i < shape_.keysEnabled.size(); ++i)
        v_.keys[i].enabled = shape_.keysEnabled[i];
    refreshUsable();
}

// ---- focus, as the window system keeps it ----

KeyFace& ExerciseScreen::face(FocusTarget target) {
    return target.kind == FocusTarget::Kind::Help ? v_.help[static_cast<std::size_t>(target.index)]
                                                  : v_.keys[static_cast<std::size_t>(target.index)];
}

const KeyFace& ExerciseScreen::face(FocusTarget target) const {
    return target.kind == FocusTarget::Kind::Help ? v_.help[static_cast<std::size_t>(target.index)]
                                                  : v_.keys[static_cast<std::size_t>(target.index)];
}

bool ExerciseScreen::inert(int i) const {
    return std::ranges::find(shape_.inertKeys, i) != shape_.inertKeys.end();
}

void ExerciseScreen::refreshUsable() {
    for (int i = 0; i < shape_.keyCount; ++i) {
        KeyFace& k = v_.keys[static_cast<std::size_t>(i)];
        k.usable = v_.keypadEnabled && k.enabled && !inert(i);
    }
    for (KeyFace& k : v_.help) k.usable = v_.helpVisible;
}

bool ExerciseScreen::hasControl(FocusTarget target) const {
    switch (target.kind) {
        case FocusTarget::Kind::Key:
            return target.index >= 0 && target.index < shape_.keyCount;
        case FocusTarget::Kind::Help:
            return target.index >= 0 && target.index < static_cast<int>(v_.help.size());
        case FocusTarget::Kind::None:
            break;
    }
    return false;
}

bool ExerciseScreen::canTakeFocus(FocusTarget target) const {
    return hasControl(target) && face(target).usable;
}

void ExerciseScreen::loseFocus() {
    if (v_.focus.kind == FocusTarget::Kind::None) return;
    face(v_.focus).back = colours::keyFace;
    v_.focus = {};
}

// Keys of one frame form one group: at most one of them shows pressed.
void ExerciseScreen::setValue(FocusTarget target, bool value) {
    if (value) {
        const std::span<KeyFace> group = target.kind == FocusTarget::Kind::Help ? std::span<KeyFace>(v_.help)
                                                                                : std::span<KeyFace>(v_.keys);
        for (auto& k : group) k.value = false;
    }
    face(target).value = value;
}

void ExerciseScreen::giveFocus(FocusTarget target) {
    if (!canTakeFocus(target)) return;
    if (v_.focus != target) {
        loseFocus();
        actedKey_ = -1;
        v_.focus = target;
        face(target).back = colours::keyFocused;
    }
    // Taking the focus would leave a graphical key pressed: show it released.
    setValue(target, false);
}

void ExerciseScreen::setKeyEnabled(int i, bool enabled) {
    if (!hasControl(FocusTarget::key(i))) return;
    v_.keys[static_cast<std::size_t>(i)].enabled = enabled;
    refreshUsable();
    if (enabled || v_.focus != FocusTarget::key(i)) return;
    // As a window system does, the focus passes to the next key that can
    // take it, so that the keyboard never ends up talking to nobody.
    loseFocus();
    for (int step = 1; step < shape_.keyCount; ++step) {
        const auto next = FocusTarget::key((i + step) % shape_.keyCount);
        if (canTakeFocus(next)) {
            giveFocus(next);
            return;
        }
    }
}

void ExerciseScreen::setKeypadEnabled(bool enabled) {
    v_.keypadEnabled = enabled;
    refreshUsable();
    if (!enabled && v_.focus.kind == FocusTarget::Kind::Key) loseFocus();
}

void ExerciseScreen::setHelpVisible(bool visible) {
    v_.helpVisible = visible;
    refreshUsable();
    if (!visible && v_.focus.kind == FocusTarget::Kind::Help) loseFocus();
}

// ---- window events ----

void ExerciseScreen::Activate() {
    if (closed_) return;
    giveFocus(firstHighlight());
    scanMovedElsewhere();
    if (v_.focus.kind != FocusTarget::Kind::None) scan_.nameAfterWords(highlightWords());
    scan_.begin([this] { return scanStep(); });
    if (!opened_) {
        opened_ = true;
        record_.window(RecordEvent::Kind::Opened, exerciseNumber(), score_.operation());
    }
}

void ExerciseScreen::Unload() {
    if (closed_) return;
    closed_ = true;
    scan_.pause();
    record_.window(RecordEvent::Kind::Closed, exerciseNumber(), score_.operation());
    ports_.navigator.showStartWindow();
}

void ExerciseScreen::leaveToStartWindow() {
    scan_.pause();
    record_.window(RecordEvent::Kind::Closed, exerciseNumber(), score_.operation());
    ports_.navigator.showStartWindow();
    closed_ = true;  // the window's own closing that follows has nothing left to do
    ports_.navigator.closeThisWindow();
}

void ExerciseScreen::keyDown(int code, int character) {
    if (closed_) return;
    PressWatch watch(*this);
    if (code == keys::scanMove) {
        record_.countPress(ways::manualScanning);
        ports_.aids.stepped(scanStep());  // a pupil with two switches hears the steps too
        return;
    }
    // The press switch presses the key in focus, as ENTER does.
    const bool pressSwitch = code == keys::scanPress;
    if (pressSwitch) {
        code = keys::enter;
        character = keys::enter;
    }
    // Under automatic scanning SPACE and ENTER are the one switch: either
    // makes the key in focus act, as ENTER does.
    const AutoScan::Switch pressed = scan_.keyDown(code);
    switch (pressed) {
        case AutoScan::Switch::Acts:
            record_.countPress(ways::automaticScanning);
            code = keys::enter;
            character = 0;
            break;
        case AutoScan::Switch::Held:
            return;
        case AutoScan::Switch::Wakes:
            record_.countPress(ways::automaticScanning);
            return;
        case AutoScan::Switch::NotTheSwitch:
            watch.begins = guard_.pressBegins(code);
            if (watch.begins)
                record_.countPress(character == keys::space || pressSwitch ? ways::manualScanning
                                                                           : ways::keyboard);
            break;
    }
    const bool bySwitch = pressSwitch || pressed == AutoScan::Switch::Acts;
    if (bySwitch && !switchPressActs()) {
        scan_.acted();
        return;
    }
    if (bySwitch) order_.beforeAct(usable());
    const std::optional<ExerciseView> before = viewBeforePress();
    // The character event goes to the control that received the key-down,
    // even when the key-down moved the focus elsewhere.
    const FocusTarget target = v_.focus;
    const int shortcut = keyPressedBy(code);
    watch.pressed = code == keys::enter ? target : shortcut >= 0 ? FocusTarget::key(shortcut) : FocusTarget{};
    switch (target.kind) {
        case FocusTarget::Kind::Key:
            Option2_KeyDown(target.index, code);
            if (character != 0 && !closed_) Option2_KeyPress(target.index, character);
            break;
        case FocusTarget::Kind::Help:
            Option3_KeyDown(target.index, code);
            if (character != 0 && !closed_) Option3_KeyPress(target.index, character);
            break;
        case FocusTarget::Kind::None:
            break;
    }
    // A key that moved the focus by its own steps starts the pace afresh,
    // and so does the switch, once its key has acted and said its words.
    if (closed_) return;
    sayChanges(before);
    if (bySwitch)
        switchActed(target);
    else if (v_.focus != target)
        scanMovedElsewhere();
    if (pressed == AutoScan::Switch::Acts) {
        // The key's action moved the highlight (the help's question, a new
        // fraction, an answer refused): the key it went to is named after
        // what the action said.
        if ((v_.focus != target || v_.scanOnRow) && v_.focus.kind != FocusTarget::Kind::None)
            scan_.nameAfterWords(highlightWords());
        scan_.acted();
    } else if (v_.focus != target)
        scan_.restart();
}

void ExerciseScreen::keyUp(int code) {
    if (closed_) return;
    if (code == keys::scanPress) code = keys::enter;
    scan_.keyUp(code);
    guard_.released(code);
    switch (v_.focus.kind) {
        case FocusTarget::Kind::Key:
            Option2_KeyUp(v_.focus.index);
            break;
        case FocusTarget::Kind::Help:
            Option3_KeyUp(v_.focus.index);
            break;
        case FocusTarget::Kind::None:
            break;
    }
}

bool ExerciseScreen::mousePress(FocusTarget target, unsigned way) {
    if (closed_ || !canTakeFocus(target)) return false;  // also a control the window does not have
    // As a window system does: the pressed control takes the focus and shows
    // pressed, then its mouse-down runs.
    record_.countPress(way == ways::dwell ? ways::dwell : ways::mouse);
    PressWatch watch(*this);
    watch.pressed = target;
    const std::optional<ExerciseView> before = viewBeforePress();
    giveFocus(target);
    setValue(target, true);
    if (target.kind == FocusTarget::Kind::Key)
        Option2_MouseDown(target.index);
    else
        Option3_MouseDown(target.index);
    // The pace starts afresh from the key's own words, if it said any.
    if (closed_) return true;
    sayChanges(before);
    scanMovedElsewhere();
    scan_.acted();
    return true;
}

void ExerciseScreen::mouseRelease(FocusTarget target) {
    // The release goes to the pressed control even if its action has since
    // disabled it or its frame.
    if (closed_ || !hasControl(target)) return;
    if (target.kind == FocusTarget::Kind::Key)
        Option2_MouseUp(target.index);
    else if (target.kind == FocusTarget::Kind::Help)
        Option3_MouseUp();
}

// ---- keypad ----

void ExerciseScreen::Option2_KeyDown(int i, int code) {
    if (!hasControl(FocusTarget::key(i))) return;
    guard_.keyDown(KeyGuard::Frame::Keypad, [&] { return keyboardAction(i, code); });
}

// SPACE moves the focus to the next key that can take it.
void ExerciseScreen::Option2_KeyPress(int i, int character) {
    if (!hasControl(FocusTarget::key(i))) return;
    guard_.keyPress(KeyGuard::Frame::Keypad, [&] {
        if (character != keys::space) return false;
        int next = i;
        for (int step = 0; step < shape_.scanEnd; ++step) {
            next = next + 1 >= shape_.scanEnd ? 0 : next + 1;
            if (canTakeFocus(FocusTarget::key(next))) break;
        }
        focusByScanning(FocusTarget::key(next));
        ports_.aids.stepped(next <= i);
        return true;
    });
}

void ExerciseScreen::Option2_KeyUp(int i) {
    if (!hasControl(FocusTarget::key(i))) return;
    guard_.keyUp(KeyGuard::Frame::Keypad);
}

void ExerciseScreen::keyAction(int i) {
    if (i == shape_.verificaKey) {
        giveFocus(FocusTarget::key(i));
        VerificaRisposta();
    } else if (i == shape_.nuovaKey) {
        NuovaFrazione();
        giveFocus(FocusTarget::key(shape_.firstKey));
    } else if (i == shape_.exitKey) {
        leaveToStartWindow();
    } else {
        ownKeyAction(i);
    }
}

void ExerciseScreen::Option2_MouseDown(int i) {
    if (!hasControl(FocusTarget::key(i))) return;
    keyAction(i);
}

void ExerciseScreen::Option2_MouseUp(int i) {
    if (!hasControl(FocusTarget::key(i))) return;
    v_.keys[static_cast<std::size_t>(i)].back = colours::keyFocused;
    for (auto& k : v_.keys) k.value = false;
    guard_.mouseUp();
}

// ---- score panel ----

void ExerciseScreen::AvviaTempo() {
    score_.start(ports_.clock.timeOfDay());
    record_.beginAnswer();
}

// ---- the teacher's record ----

RecordEvent ExerciseScreen::keepCheck(bool right) {
    RecordEvent event = record_.check(right);
    describeAnswer(event);
    event.voice = ports_.aids.choices.voice;
    event.paceMs = ports_.aids.choices.scanStepMs;
    record_.keep(event, exerciseNumber(), score_.operation());
    event.exercise = exerciseNumber();
    return event;
}

void ExerciseScreen::answerHelp(bool yes) {
    v_.explanation.clear();  // it goes with the help panel
    // Each exercise counts the refusal in NoNo: this one is the third when
    // two came before it. It is kept before the message shows the answer.
    const bool third = !yes && refusals_ + 1 >= 3;
    record_.help(yes, third, exerciseNumber(), score_.operation());
    if (yes) {
        SiSi();
    } else {
        NoNo();
        if (!third) record_.beginAnswer();  // the pupil tries again
    }
}

void ExerciseScreen::AggiornaPunteggio() {
    v_.lblRisEsatte = score_.rightText();
    v_.lblRisErrate = score_.wrongText();
    score_.check(ports_.clock.timeOfDay());
    v_.LblTempoParziale = score_.partialText();
    v_.LblTempoTotale = score_.totalText();
}

void ExerciseScreen::SuonaApplauso() {
    ports_.sound.playAsync(ports_.programFolder + "/Applause.wav");
}

}  // namespace melvora
