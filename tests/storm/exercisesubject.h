// The storm's subject for an exercise window: the events a pupil and the
// window's own handlers can send it, and the rules every exercise keeps. Each
// exercise adds its own rules (ownRules) and answers beside it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/keycodes.h"
#include "fakes/fakeclockrandom.h"
#include "fakes/recorders.h"
#include "screen/exercisescreen.h"
#include "storm/stormevents.h"

namespace melvora::storm {

// Sends random events to one exercise window and judges after each whether the window still keeps
// its rules. open() builds a world of fakes and a window on it; next() draws an event, fire()
// notes the state before it and delivers it, and check() judges the state after it. fire() and
// check() need the window, so open() comes first. The numbers a, b and c of an event mean what
// next() puts there, so fire() and describe() have to change with it.
struct ExerciseWorld {
    explicit ExerciseWorld(std::uint64_t seed) : random(seed) {}
    ManualClock clock{36000.0f};
    SeededRandom random;
    RecordingSound sound;
    RecordingDialogs dialogs;
    RecordingNavigator navigator;
    // The window gets the world's own fakes, which is how fire() can move its clock, force its
    // next draw and read what it played, asked or called.
    ExerciseScreen::Ports ports() { return {clock, random, sound, dialogs, navigator, "."}; }
};

// Everything one exercise window shows, and its score, for "nothing changed".
struct Snapshot {
    ExerciseView view;
    // snapshot() fills these by position, so their order counts. The seconds for the current
    // answer are left out, so "nothing changed" does not cover them.
    int operation, right, totalSeconds, refusals;
    std::int32_t wrong;
    bool closed;
    // Compares member by member: a field added here becomes part of the "nothing changes" rule.
    bool operator==(const Snapshot&) const = default;
};

// Names a target by its control array, as the reports print it. The index is not checked, so one
// outside the array shows as it is.
inline std::string targetText(FocusTarget t) {
    switch (t.kind) {
        case FocusTarget::Kind::Key:
            return "Option2(" + std::to_string(t.index) + ")";
        case FocusTarget::Kind::Help:
            return "Option3(" + std::to_string(t.index) + ")";
        case FocusTarget::Kind::None:
            break;
    }
    return "no control (" + std::to_string(t.index) + ")";
}

// Turns an event's numbers back into a target: 1 a key, 2 a help key, anything else no control.
// next() also casts lastPress_.kind to int for a release, so these numbers must agree with the
// values of FocusTarget::Kind.
inline FocusTarget targetOf(int kind, int index) {
    switch (kind) {
        case 1:
            return FocusTarget::key(index);
        case 2:
            return FocusTarget::help(index);
        default:
            return {FocusTarget::Kind::None, index};
    }
}

// What sets the two exercises apart for the storm.
struct ExerciseShape {
    const char* name;
    int keyCount;
    int scanEnd;                 // SPACE visits keys 0 .. scanEnd-1
    std::vector<int> inertKeys;  // in a frame disabled for good
    // The keys that write an answer and answer the help, played more often
    // so that the storm gets to the end of an exercise as a pupil does.
    std::vector<Key> answerKeys;
    // A whole answer typed as a pupil types it, right or not.
    std::vector<Key> (*answer)(Dice&);
};

// The handlers a window reaches through its control arrays, called with an
// index outside them.
inline constexpr const char* handlerNames[] = {"Option2_KeyDown",   "Option2_KeyPress", "Option2_KeyUp",
                                               "Option2_MouseDown", "Option2_MouseUp",  "Option3_KeyDown",
                                               "Option3_KeyPress",  "Option3_KeyUp",    "Option3_MouseDown"};

// Exercise supplies the window: its constructor takes the ports, and the Option2 and Option3
// handlers, view(), score() and the other calls below must exist under these names. What differs
// between exercises comes in through the shape and ownRules().
template <class Exercise>
class ExerciseSubject final : public Subject {
public:
    explicit ExerciseSubject(ExerciseShape shape) : shape_(shape) {}

    std::string name() const override { return shape_.name; }

    // Clears all that an earlier run left, so that a run depends on its seed and its events alone.
    // The last key and last press get real values, because a repeat or a release may be drawn
    // before any key or click.
    void open(std::uint64_t seed) override {
        // The old window goes before the world whose ports it was given.
        e_.reset();
        world_ = std::make_unique<ExerciseWorld>(seed);
        // A message opens in the middle of a handler, and a rule broken then could be mended
        // before check() looks. So the rules are judged here too, and the first breach is kept
        // until check() takes it.
        world_->dialogs.whileOpen = [this] {
            if (duringMessage_.empty()) {
                const std::string broken = rules();
                if (!broken.empty()) duringMessage_ = broken + " (while the message is open)";
            }
        };
        openWindow();
        lastDown_ = {keys::enter, keys::enter};
        lastPress_ = FocusTarget::key(0);
        releaseNext_ = false;
        phrase_.clear();
        expectUnchanged_ = false;
        duringMessage_.clear();
    }

    // Settles what is owed first: the release of a tapped key, then the rest of a phrase.
    // Otherwise it starts a new phrase 3 times in 100, or rolls: of 1000 rolls, 380 give a key
    // down, 270 a key up, 170 a mouse press, 100 a mouse release, 30 a handler call, 30 a clock
    // event, 10 a draw, 5 a close and 5 a reopening.
    Event next(Dice& dice) override {
        if (releaseNext_) {
            releaseNext_ = false;
            return {Kind::KeyUp, lastDown_.code};
        }
        // Each key of a phrase sets releaseNext_, so its release is the very next event and the
        // phrase arrives as down, up, down, up with nothing in between.
        if (!phrase_.empty()) {
            lastDown_ = phrase_.back();
            phrase_.pop_back();
            releaseNext_ = true;
            return {Kind::KeyDown, lastDown_.code, lastDown_.character};
        }
        if (dice.chance(3)) {
            // Reversed so that pop_back() gives the keys in typing order: 1, L, 4, V, ENTER is
            // stored as ENTER, V, 4, L, 1. The call to next() then sends the first key at once,
            // provided the answer holds at least one.
            phrase_ = shape_.answer(dice);
            std::reverse(phrase_.begin(), phrase_.end());
            return next(dice);
        }
        const int roll = dice.below(1000);
        if (roll < 380) {
            if (dice.chance(15)) return {Kind::KeyDown, lastDown_.code, lastDown_.character};  // held
            // Of 100 such draws, 45 take an answer key, 27 a meaningful key, 14 a switch and 14
            // any key. The switches carry character 0, so they are known by their code.
            const int which = dice.below(100);
            // The two switches' keys too: the move switch and the press switch.
            lastDown_ = which < 45   ? shape_.answerKeys[static_cast<std::size_t>(
                                         dice.below(static_cast<int>(shape_.answerKeys.size())))]
                        : which < 72 ? meaningfulKey(dice)
                        : which < 86 ? Key{dice.chance(60) ? keys::scanMove : keys::scanPress, 0}
                                     : anyKey(dice);
            releaseNext_ = dice.chance(60);  // a key tapped, not held
            return {Kind::KeyDown, lastDown_.code, lastDown_.character};
        }
        // One release in five takes its code from anyKey(), so the window also meets releases that
        // do not match the last key pressed.
        if (roll < 650) return {Kind::KeyUp, dice.chance(80) ? lastDown_.code : anyKey(dice).code};
        if (roll < 820) {
            // 70 presses in 100 aim at a key; of the other 30, 85 in 100 aim at a help key, which
            // leaves about 4 or 5 on no control at all.
            const int kind = dice.chance(70) ? 1 : dice.chance(85) ? 2 : 0;
            lastPress_ = targetOf(kind, anyIndex(dice, kind == 2 ? 2 : shape_.keyCount, true));
            return {Kind::MousePress, kind, lastPress_.index};
        }
        if (roll < 920) {
            // Three releases in four land where the last press was; the others are drawn afresh,
            // as when the pointer is moved away with the button down.
            if (dice.chance(75))
                return {Kind::MouseRelease, static_cast<int>(lastPress_.kind), lastPress_.index};
            const int kind = dice.below(3);
            return {Kind::MouseRelease, kind, anyIndex(dice, kind == 2 ? 2 : shape_.keyCount, true)};
        }
        if (roll < 950) {
            // The number is the handler's place in handlerNames and its case in callHandler(). 0
            // to 4 belong to Option2 and 5 to 8 to Option3, which has two keys; 1 and 6 are the
            // KeyPress handlers and take a character instead of a code. A handler added or moved
            // changes all of these.
            const int handler = dice.below(static_cast<int>(std::size(handlerNames)));
            const int count = handler < 5 ? shape_.keyCount : 2;
            const Key k = dice.chance(50) ? meaningfulKey(dice) : anyKey(dice);
            const bool press = handler == 1 || handler == 6;
            return {Kind::Handler, handler, outsideIndex(dice, count), press ? k.character : k.code};
        }
        if (roll < 980) return clockEvent(dice);
        if (roll < 990) return drawEvent(dice);
        if (roll < 995) return {Kind::Close};
        return {Kind::Reopen};
    }

    // Empties the recorders first, so that noteWhereItWent() sees what this event caused and
    // nothing older.
    void fire(const Event& ev) override {
        world_->sound.paths.clear();
        world_->dialogs.shown.clear();
        world_->navigator.calls.clear();
        // Read before the event is delivered, since the event itself may close the window. On a
        // window already closed, every kind but a reopening must leave the snapshot as it was, a
        // second close included.
        expectUnchanged_ = e_->closed() || ev.kind == Kind::Handler;
        if (expectUnchanged_) before_ = snapshot();
        // When both reasons hold, the closed window is the one reported.
        unchangedBecause_ = e_->closed() ? "a closed window" : "an index outside the controls";
        focusBefore_ = e_->view().focus;
        switch (ev.kind) {
            case Kind::KeyDown:
                e_->keyDown(ev.a, ev.b);
                break;
            case Kind::KeyUp:
                e_->keyUp(ev.a);
                break;
            case Kind::MousePress:
                e_->mousePress(targetOf(ev.a, ev.b));
                break;
            case Kind::MouseRelease:
                e_->mouseRelease(targetOf(ev.a, ev.b));
                break;
            case Kind::Handler:
                callHandler(ev.a, ev.b, ev.c);
                break;
            case Kind::ClockStep:
                // Events carry whole numbers, so time comes in thousandths of a second: a step of
                // 1500 adds 1.5 s to the time of day, and the sum goes through wrapped(). ClockSet
                // gives the time itself.
                world_->clock.set(wrapped(world_->clock.timeOfDay() + static_cast<float>(ev.a) / 1000.0f));
                break;
            case Kind::ClockSet:
                world_->clock.set(static_cast<float>(ev.a) / 1000.0f);
                break;
            case Kind::Draw:
                // The draw travels in millionths: 250000 forces 0.25.
                world_->random.force(ev.a / 1e6);
                break;
            case Kind::Close:
                e_->Unload();
                break;
            case Kind::Reopen:
                e_->Unload();
                // The new window has nothing to do with the snapshot of the old one; left set
                // after a closed window, this would make check() compare the two.
                expectUnchanged_ = false;
                openWindow();
                break;
            case Kind::Tab:
            case Kind::Menu:
                break;
        }
        noteWhereItWent(ev);
    }

    std::string check() override {
        // Handed out once and cleared, so that one breach is not reported again after later
        // events.
        if (!duringMessage_.empty()) return std::exchange(duringMessage_, {});
        if (expectUnchanged_ && !(snapshot() == before_))
            return "nothing changes: " + unchangedBecause_ + " changed what the window shows";
        // Focus and usable keys are asked of an open window; for a closed one, staying unchanged
        // is the whole rule.
        if (e_->closed()) return {};
        return rules();
    }

    std::string describe(const Event& e) const override {
        switch (e.kind) {
            case Kind::MousePress:
                return "mouse press on " + targetText(targetOf(e.a, e.b));
            case Kind::MouseRelease:
                return "mouse release on " + targetText(targetOf(e.a, e.b));
            case Kind::Handler: {
                const bool press = e.a == 1 || e.a == 6;
                // The event's third number is printed for the handlers that take it; the KeyUp and
                // mouse handlers ignore it, so it is left out for them.
                std::string s = std::string(handlerNames[e.a]) + "(" + std::to_string(e.b);
                if (e.a == 0 || e.a == 5) s += ", code " + keyText(e.c);
                if (press) s += ", character " + characterText(e.c);
                return s + ")";
            }
            default:
                return commonText(e);
        }
    }

private:
    // Marks the notable places the storm got to. It runs after delivery and compares the focus
    // with the one fire() saved.
    void noteWhereItWent(const Event& ev) {
        const ExerciseView& v = e_->view();
        if (v.helpVisible) reach("help panel shown");
        if (v.lblEsito == "Esatto") reach("answer right");
        if (!world_->dialogs.shown.empty()) reach("message of the third refusal");
        if (!world_->sound.paths.empty()) reach("applause");
        for (const std::string& call : world_->navigator.calls)
            if (call == "closeThisWindow") reach("left by its own key");
        // SPACE is known by its character in b, the move switch below by its code in a, because
        // the switch is sent with character 0.
        if (ev.kind == Kind::KeyDown && ev.b == keys::space && !(v.focus == focusBefore_))
            reach("SPACE moved the focus");
        if (ev.kind == Kind::MousePress && !(v.focus == focusBefore_)) reach("a click moved the focus");
        if (ev.kind == Kind::KeyDown && ev.a == keys::scanMove && !(v.focus == focusBefore_))
            reach("the move switch moved the focus");
        if (e_->score().operation() >= 3) reach("third exercise or later");
    }

    // Also serves a reopening, which keeps the world: the clock and the random numbers go on from
    // where they were, while the window starts anew.
    void openWindow() {
        e_ = std::make_unique<Exercise>(world_->ports());
        e_->Load();
        e_->Activate();
    }

    // The results are dropped: what matters is that an index outside the array leaves the window
    // as it was, which check() sees by the snapshot.
    void callHandler(int handler, int i, int v) {
        switch (handler) {
            case 0:
                (void)e_->Option2_KeyDown(i, v);
                break;
            case 1:
                (void)e_->Option2_KeyPress(i, v);
                break;
            case 2:
                e_->Option2_KeyUp(i);
                break;
            case 3:
                e_->Option2_MouseDown(i);
                break;
            case 4:
                e_->Option2_MouseUp(i);
                break;
            case 5:
                (void)e_->Option3_KeyDown(i, v);
                break;
            case 6:
                (void)e_->Option3_KeyPress(i, v);
                break;
            case 7:
                e_->Option3_KeyUp(i);
                break;
            default:
                e_->Option3_MouseDown(i);
                break;
        }
    }

    Snapshot snapshot() const {
        const Score& s = e_->score();
        return {e_->view(),     s.operation(), s.right(),   s.totalSeconds(),
                e_->refusals(), s.wrong(),     e_->closed()};
    }

    // What a pupil relies on in an open window.
    std::string rules() const {
        // Returns the first breach found, or an empty string when all is kept. It also runs while
        // a message is open, so each rule must hold at that moment too.
        const ExerciseView& v = e_->view();
        if (v.focus.kind == FocusTarget::Kind::None) return "focus somewhere: no control has the focus";
        // Usable, judged from what the window shows: a key enabled, in the
        // keypad's frame while it is enabled, and not one of the inert keys;
        // a help key while the panel shows.
        auto usable = [&](FocusTarget t) {
            if (t.kind == FocusTarget::Kind::Help) return v.helpVisible && (t.index == 0 || t.index == 1);
            if (t.kind != FocusTarget::Kind::Key || t.index < 0 || t.index >= shape_.keyCount) return false;
            // The frame of these keys is disabled for good, so their own enabled flag cannot tell
            // that they are out of use.
            const bool inert = std::find(shape_.inertKeys.begin(), shape_.inertKeys.end(), t.index) !=
                               shape_.inertKeys.end();
            // Reached after the range test above, which keeps this index within the keys.
            return !inert && v.keypadEnabled && v.keys[static_cast<std::size_t>(t.index)].enabled;
        };
        if (!usable(v.focus))
            return "focus on a usable control: " + targetText(v.focus) + " has it and cannot take it";
        for (int k = 0; k < shape_.keyCount; ++k) {
            const FocusTarget t = FocusTarget::key(k);
            // Three answers must agree for each key: what canTakeFocus() says, the usable flag in
            // the view, and what follows from the visible state.
            if (e_->canTakeFocus(t) != usable(t) || v.keys[static_cast<std::size_t>(k)].usable != usable(t))
                return "the window tells usable keys as they show: Option2(" + std::to_string(k) + ")";
        }
        for (int i = 0; i < 2; ++i) {
            const FocusTarget t = FocusTarget::help(i);
            if (e_->canTakeFocus(t) != usable(t) || v.help[static_cast<std::size_t>(i)].usable != usable(t))
                return "the window tells usable keys as they show: Option3(" + std::to_string(i) + ")";
        }
        // Equal flags are the breach: both true leaves the keypad open behind the help, both false
        // leaves the pupil nothing to press.
        if (v.helpVisible == v.keypadEnabled)
            return std::string("help panel exactly when the keypad is locked: help ") +
                   (v.helpVisible ? "shown" : "hidden") + ", keypad " +
                   (v.keypadEnabled ? "usable" : "locked");
        // Skipped while the help shows, since the keypad is locked then and no key could pass. For
        // exercise 2, whose scanEnd is 8, one of keys 0 to 7 must be able to take the focus.
        if (!v.helpVisible) {
            bool reachable = false;
            for (int k = 0; k < shape_.scanEnd && !reachable; ++k)
                reachable = e_->canTakeFocus(FocusTarget::key(k));
            if (!reachable) return "a key reachable by SPACE: no key the scan visits can take the focus";
        }
        const Score& s = e_->score();
        if (s.operation() < 1 || s.operation() > Score::maxShort)
            return "counters in bounds: exercise number " + std::to_string(s.operation());
        if (s.right() < 0 || s.right() > Score::maxShort)
            return "counters in bounds: right answers " + std::to_string(s.right());
        if (s.wrong() < 0) return "counters in bounds: wrong answers " + std::to_string(s.wrong());
        if (s.totalSeconds() < 0 || s.totalSeconds() > Score::maxShort)
            return "counters in bounds: total seconds " + std::to_string(s.totalSeconds());
        // Must hold across midnight and after the clock is set back, where the bare difference of
        // two times of day would be negative.
        if (s.answerSeconds() < 0 || s.answerSeconds() >= static_cast<long>(secondsPerDay))
            return "counters in bounds: seconds for this answer " + std::to_string(s.answerSeconds());
        // The count stays at 0, 1 or 2, even while a message is open.
        if (e_->refusals() < 0 || e_->refusals() > 2)
            return "counters in bounds: refusals " + std::to_string(e_->refusals());
        const std::string tiles = tileRules();
        if (!tiles.empty()) return tiles;
        // Comes last, so an exercise's own rules can rely on the shown tiles being the first ones.
        return ownRules();
    }

    // The shown tiles are tiles 1..p; what is coloured among them lies within them.
    std::string tileRules() const {
        const auto& tiles = e_->view().tiles;
        int shown = 0;
        while (shown < Figura::tileCount && tiles[static_cast<std::size_t>(shown)].visible) ++shown;
        // With tiles 1, 2 and 4 visible, the count above stops at 2 and this loop reports tile 4.
        for (int k = shown; k < Figura::tileCount; ++k)
            if (tiles[static_cast<std::size_t>(k)].visible)
                return "tiles shown from the first: tile " + std::to_string(k + 1) +
                       " shows after a hidden one";
        int coloured = 0;
        for (int k = 0; k < shown; ++k)
            coloured += tiles[static_cast<std::size_t>(k)].colour != colours::white;
        if (coloured > shown)
            return "coloured tiles within the parts shown: " + std::to_string(coloured) + " of " +
                   std::to_string(shown);
        return {};
    }

    // Has no general body: each exercise defines it for its own type, and a subject made for an
    // exercise without one does not link.
    std::string ownRules() const;

    ExerciseShape shape_;
    // Declared before the window, so that it is destroyed after it.
    std::unique_ptr<ExerciseWorld> world_;
    std::unique_ptr<Exercise> e_;
    Key lastDown_{};
    bool releaseNext_ = false;
    std::vector<Key> phrase_;  // keys still to tap, last first
    FocusTarget lastPress_;
    FocusTarget focusBefore_;
    // Set by fire() for the check() that follows; before_ is current only while this is true.
    bool expectUnchanged_ = false;
    std::string unchangedBecause_;
    Snapshot before_{};
    std::string duringMessage_;
};

}  // namespace melvora::storm
