/*
 * Plays long random sequences of events against the start window and the two exercise windows, and
 * checks after each event that the window still keeps its rules. A subject draws an event with
 * next(), carries it out with fire() and judges the result with check(); open() has to come first,
 * because it builds the window and the recorders around it. run() gives each sequence its own
 * seed. When a rule breaks, shrink() drops events and replays the rest from that same seed until a
 * short sequence remains, and Report::text() prints it.
 */
#include "storm/storm.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <sstream>
#include <utility>

#include "app/startmenu.h"
#include "common/keycodes.h"
#include "exercise1/exercise1.h"
#include "exercise2/exercise2.h"
#include "fakes/fakeclockrandom.h"
#include "fakes/recorders.h"

namespace melvora::storm {

namespace {

// The clock counts seconds since midnight. This is the length at which wrapped() starts again from
// 0, and the bound that the seconds for one answer must stay below.
constexpr float secondsPerDay = 86400.0f;

// ---- keys ----

struct Key {
    int code;
    // The character goes with the key going down only; 0 stands for a key that types nothing, such
    // as F2.
    int character;
};

// The keys the windows give a meaning to, with the character each types.
Key meaningfulKey(Dice& dice) {
    using namespace keys;
    // Cases 0 to 5 take one number in eight each. The default takes 6 and 7, so the mixed keys at
    // the end come twice as often as ENTER.
    switch (dice.below(8)) {
        case 0: {
            const int d = dice.below(10);
            return {digit(d), '0' + d};
        }
        case 1: {
            const int d = dice.below(10);
            return {keypad(d), '0' + d};
        }
        case 2: {
            // S and N stand twice in the list, which doubles their share of an even pick.
            static constexpr char letters[] = {'S', 'N', 'V', 'L', 'C', 'E', 'S', 'N'};
            const char c = dice.pick(letters);
            // Mostly the lower-case character with the same key code: for 'S', 83 - 65 + 97 gives
            // 115, which is 's'. The rest of the time the capital is typed.
            return {letter(c), dice.chance(80) ? c - 'A' + 'a' : c};
        }
        case 3: {
            const char c = static_cast<char>('A' + dice.below(26));
            return {letter(c), c - 'A' + 'a'};
        }
        case 4:
            return {enter, enter};
        case 5:
            return {space, space};
        default: {
            // Some pairs share the code `other` and differ in the character alone, while others
            // carry a code equal to their character, so a window that looks at just one of the two
            // is tried both ways.
            static constexpr Key others[] = {{backspace, 8}, {tab, 9},  {f2, 0},   {other, 0},
                                             {other, '+'},   {58, ':'}, {43, '+'}, {45, '-'}};
            return dice.pick(others);
        }
    }
}

// Any key at all: a code and a character of 0 to 255, each on its own.
Key anyKey(Dice& dice) {
    // The values between braces are evaluated from left to right, so the dice are thrown in a
    // fixed order and the same seed gives the same key again.
    return {dice.below(256), dice.chance(20) ? 0 : dice.below(256)};
}

// The number is printed for every code; a name follows for the keys listed here. The digit and
// keypad ranges are tested before the single keys, and the code less the start of its range gives
// the digit.
std::string keyText(int code) {
    using namespace keys;
    std::ostringstream s;
    s << code;
    if (code >= digit(0) && code <= digit(9))
        s << " '" << static_cast<char>('0' + code - digit0) << "'";
    else if (code >= keypad(0) && code <= keypad(9))
        s << " keypad " << code - keypad0;
    else if (code >= letterA && code <= letterA + 25)
        s << " " << static_cast<char>(code);
    else if (code == enter)
        s << " ENTER";
    else if (code == space)
        s << " SPACE";
    else if (code == backspace)
        s << " Backspace";
    else if (code == f2)
        s << " F2";
    return s.str();
}

std::string characterText(int c) {
    std::ostringstream s;
    s << c;
    // Quotes are added from 33 to 126, the visible ASCII characters. A space or a control
    // character would be unreadable in a report, so it stays a bare number.
    if (c > 32 && c < 127) s << " '" << static_cast<char>(c) << "'";
    return s.str();
}

// ---- indices ----

// Mostly an index of the controls, sometimes one just outside them or far off.
int anyIndex(Dice& dice, int count, bool outside) {
    // With `outside` false the answer comes before chance() is called, so no throw is spent on it.
    // Otherwise the strays are either just past the end, for a count of 2 the indices 2, 3 and 4,
    // or taken from the far list, whose extremes would show arithmetic done on an index before it
    // is tested.
    if (!outside || dice.chance(85)) return dice.below(count);
    static constexpr int far[] = {-1, -2, -3, INT_MIN, INT_MAX, -1000000, 1000000};
    return dice.chance(60) ? count + dice.below(3) : dice.pick(far);
}

// Must not return an index of a real control: Handler events take their index from here, and
// fire() then expects the window to stay exactly as it was.
int outsideIndex(Dice& dice, int count) {
    static constexpr int far[] = {-1, -2, INT_MIN, INT_MAX, -1000000, 1000000};
    return dice.chance(50) ? count + dice.below(3) : dice.pick(far);
}

// ---- the clock ----

float wrapped(float t) {
    // fmod keeps the sign of its first argument, so a clock set back past midnight comes out
    // negative and needs a day added: -5 becomes 86395.
    t = std::fmod(t, secondsPerDay);
    return t < 0 ? t + secondsPerDay : t;
}

// The amounts are whole milliseconds, which fire() divides by 1000. ClockSet gives a time of day
// and ClockStep a distance from the present one. Half of the events are small steps under five
// seconds; the others aim at midnight, at a clock set back by up to ten minutes and at gaps of up
// to three hours.
Event clockEvent(Dice& dice) {
    switch (dice.below(10)) {
        case 0:
            return {Kind::ClockSet, 86'399'000 + dice.below(1000)};  // the last second before midnight
        case 1:
            return {Kind::ClockSet, dice.below(2000)};  // just past midnight
        case 2:
            return {Kind::ClockStep, -dice.below(600'000)};  // set back
        case 3:
        case 4:
            return {Kind::ClockStep, dice.below(3 * 3'600'000)};  // hours away
        default:
            return {Kind::ClockStep, dice.below(5000)};
    }
}

Event drawEvent(Dice& dice) {
    // The ends of [0, 1) and a generator's strays outside it.
    static constexpr int edges[] = {0, 999'999, 1'000'000, -1, -500'000, 1'500'000, 500'000};
    // The value is in millionths, so that an event holds integers only and replays exactly:
    // 999'999 becomes 0.999999, the last value inside the range, and 1'000'000 becomes 1.0, the
    // first one outside it.
    return {Kind::Draw, dice.chance(70) ? dice.pick(edges) : dice.below(1'000'000)};
}

// Describes the events that read the same in all windows. Both describe() methods come here for
// the kinds they have no words of their own for; a kind unknown here as well is printed as its raw
// numbers.
std::string commonText(const Event& e) {
    std::ostringstream s;
    switch (e.kind) {
        case Kind::KeyDown:
            s << "key down " << keyText(e.a) << ", character " << characterText(e.b);
            break;
        case Kind::KeyUp:
            s << "key up " << keyText(e.a);
            break;
        case Kind::ClockStep:
            // A negative number brings its own minus sign, so only the plus has to be written:
            // 1500 gives "clock +1.5 s" and -1500 "clock -1.5 s".
            s << "clock " << (e.a >= 0 ? "+" : "") << e.a / 1000.0 << " s";
            break;
        case Kind::ClockSet:
            s << "clock set to " << e.a / 1000.0 << " s after midnight";
            break;
        case Kind::Draw:
            s << "next draw " << e.a / 1e6;
            break;
        case Kind::Close:
            s << "close box";
            break;
        case Kind::Reopen:
            s << "window closed and opened again";
            break;
        default:
            s << "event " << static_cast<int>(e.kind) << " " << e.a << " " << e.b << " " << e.c;
            break;
    }
    return s.str();
}

// ---- the exercise windows ----

struct ExerciseWorld {
    explicit ExerciseWorld(std::uint64_t seed) : random(seed) {}
    // The window starts at ten in the morning, 36000 seconds after midnight, far from the day's
    // end until a clock event moves it there.
    ManualClock clock{36000.0f};
    SeededRandom random;
    RecordingSound sound;
    RecordingDialogs dialogs;
    RecordingNavigator navigator;
    // The window works on these very members. fire() moves the clock and forces draws here, and
    // reads back here what the window played, showed or asked for.
    ExerciseScreen::Ports ports() { return {clock, random, sound, dialogs, navigator, "."}; }
};

// Everything one exercise window shows, and its score, for "nothing changed".
struct Snapshot {
    // Held by value, so the snapshot keeps the view as it was before the event while the window
    // goes on changing its own.
    ExerciseView view;
    int operation, right, totalSeconds, refusals;
    std::int32_t wrong;
    bool closed;
    // Compares every member, so a field added to this struct is covered at once by the "nothing
    // changes" rule.
    bool operator==(const Snapshot&) const = default;
};

std::string targetText(FocusTarget t) {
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

// Events carry the kind of target as a number. A release on the last pressed control stores the
// enumeration's own value, so 1 and 2 here must equal the values of Key and Help; otherwise the
// release would reach another target than the press.
FocusTarget targetOf(int kind, int index) {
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
    // While the help panel is hidden, rules() demands that at least one of these keys can take the
    // focus, or SPACE would have nowhere to go.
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
constexpr const char* handlerNames[] = {"Option2_KeyDown",   "Option2_KeyPress", "Option2_KeyUp",
                                        "Option2_MouseDown", "Option2_MouseUp",  "Option3_KeyDown",
                                        "Option3_KeyPress",  "Option3_KeyUp",    "Option3_MouseDown"};

// Runs the storm on either exercise window; what differs between the two comes from the
// ExerciseShape and from the specialised ownRules(). next() depends on the dice and on what it
// drew before, never on the window, and fire() does not touch the fields next() uses. A recorded
// list of events can therefore be replayed without drawing anything.
template <class Exercise>
class ExerciseSubject final : public Subject {
public:
    explicit ExerciseSubject(ExerciseShape shape) : shape_(shape) {}

    std::string name() const override { return shape_.name; }

    void open(std::uint64_t seed) override {
        // The old window goes first because it works on the world that the next line replaces.
        e_.reset();
        world_ = std::make_unique<ExerciseWorld>(seed);
        // A message opens in the middle of fire(), where no result can be returned. The rules are
        // judged at that moment and the first one broken is kept in duringMessage_ for the
        // following check().
        world_->dialogs.whileOpen = [this] {
            if (duringMessage_.empty()) {
                const std::string broken = rules();
                if (!broken.empty()) duringMessage_ = broken + " (while the message is open)";
            }
        };
        openWindow();
        // A repeated key, a key-up or a mouse release may be drawn before any press, so the last
        // key and the last target need a valid value from the start.
        lastDown_ = {keys::enter, keys::enter};
        lastPress_ = FocusTarget::key(0);
        releaseNext_ = false;
        phrase_.clear();
        // run() calls check() straight after opening. Without this reset the new window would be
        // compared with a snapshot left from an earlier sequence.
        expectUnchanged_ = false;
        duringMessage_.clear();
    }

    Event next(Dice& dice) override {
        // Promised events come before new ones: first the release of a tapped key, then the next
        // key of a phrase. Each key of a phrase thus goes down and up before the following one
        // goes down.
        if (releaseNext_) {
            releaseNext_ = false;
            return {Kind::KeyUp, lastDown_.code};
        }
        if (!phrase_.empty()) {
            lastDown_ = phrase_.back();
            phrase_.pop_back();
            releaseNext_ = true;
            return {Kind::KeyDown, lastDown_.code, lastDown_.character};
        }
        // The answer comes in typing order and is reversed, so that pop_back() hands out its first
        // key first. The call to next() goes one level deep only, because an answer is never empty
        // and the branch above takes its first key at once.
        if (dice.chance(3)) {
            phrase_ = shape_.answer(dice);
            std::reverse(phrase_.begin(), phrase_.end());
            return next(dice);
        }
        // Out of 1000: 380 keys down, 270 keys up, 170 mouse presses, 100 releases, 30 direct
        // handler calls, 30 clock changes, 10 forced draws, 5 closings and 5 reopenings.
        const int roll = dice.below(1000);
        if (roll < 380) {
            if (dice.chance(15)) return {Kind::KeyDown, lastDown_.code, lastDown_.character};  // held
            // Of 100 fresh keys, 45 are taken from the exercise's own answer keys, 35 from the
            // keys with a meaning and 20 from any code at all.
            const int which = dice.below(100);
            lastDown_ = which < 45   ? shape_.answerKeys[static_cast<std::size_t>(
                                         dice.below(static_cast<int>(shape_.answerKeys.size())))]
                        : which < 80 ? meaningfulKey(dice)
                                     : anyKey(dice);
            releaseNext_ = dice.chance(60);  // a key tapped, not held
            return {Kind::KeyDown, lastDown_.code, lastDown_.character};
        }
        // Nothing ensures that the key is down at this point, so windows also get releases without
        // a press and second releases of the same key.
        if (roll < 650) return {Kind::KeyUp, dice.chance(80) ? lastDown_.code : anyKey(dice).code};
        if (roll < 820) {
            // About 70 presses in 100 go to the keypad, 25 to the help keys and the few left to no
            // control at all.
            const int kind = dice.chance(70) ? 1 : dice.chance(85) ? 2 : 0;
            lastPress_ = targetOf(kind, anyIndex(dice, kind == 2 ? 2 : shape_.keyCount, true));
            return {Kind::MousePress, kind, lastPress_.index};
        }
        if (roll < 920) {
            if (dice.chance(75))
                return {Kind::MouseRelease, static_cast<int>(lastPress_.kind), lastPress_.index};
            const int kind = dice.below(3);
            return {Kind::MouseRelease, kind, anyIndex(dice, kind == 2 ? 2 : shape_.keyCount, true)};
        }
        if (roll < 950) {
            // The number is a position in handlerNames: 0 to 4 belong to Option2, with keyCount
            // controls, and 5 to 8 to Option3, with two. Only 1 and 6, the KeyPress handlers, take
            // a character; the others are given a key code, which callHandler() leaves out where
            // the handler has no use for it.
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

    // The recorders are emptied first, so that what they hold afterwards comes from this event
    // alone. Whether the window is closed is also asked before the event: the event that closes it
    // may change the view, but the ones after it may not.
    void fire(const Event& ev) override {
        world_->sound.paths.clear();
        world_->dialogs.shown.clear();
        world_->navigator.calls.clear();
        expectUnchanged_ = e_->closed() || ev.kind == Kind::Handler;
        if (expectUnchanged_) before_ = snapshot();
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
                // The step is wrapped into the day: one second before midnight, a step of 5000 ms
                // leads to 4 seconds past it.
                world_->clock.set(wrapped(world_->clock.timeOfDay() + static_cast<float>(ev.a) / 1000.0f));
                break;
            case Kind::ClockSet:
                world_->clock.set(static_cast<float>(ev.a) / 1000.0f);
                break;
            case Kind::Draw:
                world_->random.force(ev.a / 1e6);
                break;
            case Kind::Close:
                e_->Unload();
                break;
            // The one event that brings a closed window back. The new window keeps the same world,
            // so the clock and the random numbers go on from where they were, and the expectation
            // is dropped because a fresh window rightly looks different.
            case Kind::Reopen:
                e_->Unload();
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
        // Taken out as it is returned, so that one broken rule is not reported again after the
        // next event.
        if (!duringMessage_.empty()) return std::exchange(duringMessage_, {});
        // Comes before the test for a closed window, since a closed window is one of the two cases
        // in which nothing may change. The other rules apply to an open window only.
        if (expectUnchanged_ && !(snapshot() == before_))
            return "nothing changes: " + unchangedBecause_ + " changed what the window shows";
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
    void noteWhereItWent(const Event& ev) {
        // Read after the event, because a Reopen has put a new window in e_ by then. Each reach()
        // names a situation the storm got into.
        const ExerciseView& v = e_->view();
        if (v.helpVisible) reach("help panel shown");
        if (v.lblEsito == "Esatto") reach("answer right");
        if (!world_->dialogs.shown.empty()) reach("message of the third refusal");
        if (!world_->sound.paths.empty()) reach("applause");
        for (const std::string& call : world_->navigator.calls)
            if (call == "closeThisWindow") reach("left by its own key");
        if (ev.kind == Kind::KeyDown && ev.b == keys::space && !(v.focus == focusBefore_))
            reach("SPACE moved the focus");
        if (ev.kind == Kind::MousePress && !(v.focus == focusBefore_)) reach("a click moved the focus");
        if (e_->score().operation() >= 3) reach("third exercise or later");
    }

    void openWindow() {
        e_ = std::make_unique<Exercise>(world_->ports());
        // The same steps for the first opening and for a reopening: construct, Load, then
        // Activate.
        e_->Load();
        e_->Activate();
    }

    // The case numbers are positions in handlerNames. next() and describe() rely on them too, so a
    // handler added or moved has to be changed in all of these places together.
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
        // The values must follow the order of the fields in Snapshot. Four of them are plain ints
        // in a row, so a swap would compile without complaint.
        return {e_->view(),     s.operation(), s.right(),   s.totalSeconds(),
                e_->refusals(), s.wrong(),     e_->closed()};
    }

    // What a pupil relies on in an open window.
    std::string rules() const {
        // Returns the first broken rule, or an empty string. It also runs while a message is open,
        // so the rules have to hold in the middle of an event and not only after it.
        const ExerciseView& v = e_->view();
        if (v.focus.kind == FocusTarget::Kind::None) return "focus somewhere: no control has the focus";
        // Usable, judged from what the window shows: a key enabled, in the
        // keypad's frame while it is enabled, and not one of the inert keys;
        // a help key while the panel shows.
        auto usable = [&](FocusTarget t) {
            if (t.kind == FocusTarget::Kind::Help) return v.helpVisible && (t.index == 0 || t.index == 1);
            // The range is tested before keys[] is read further down; a focus index outside the
            // keypad counts as not usable instead of being looked up.
            if (t.kind != FocusTarget::Kind::Key || t.index < 0 || t.index >= shape_.keyCount) return false;
            const bool inert = std::find(shape_.inertKeys.begin(), shape_.inertKeys.end(), t.index) !=
                               shape_.inertKeys.end();
            return !inert && v.keypadEnabled && v.keys[static_cast<std::size_t>(t.index)].enabled;
        };
        if (!usable(v.focus))
            return "focus on a usable control: " + targetText(v.focus) + " has it and cannot take it";
        // Three answers must agree for every key: what the window says through canTakeFocus(), the
        // `usable` mark in its view, and what its visible state implies. A difference in either
        // direction breaks the rule.
        for (int k = 0; k < shape_.keyCount; ++k) {
            const FocusTarget t = FocusTarget::key(k);
            if (e_->canTakeFocus(t) != usable(t) || v.keys[static_cast<std::size_t>(k)].usable != usable(t))
                return "the window tells usable keys as they show: Option2(" + std::to_string(k) + ")";
        }
        for (int i = 0; i < 2; ++i) {
            const FocusTarget t = FocusTarget::help(i);
            if (e_->canTakeFocus(t) != usable(t) || v.help[static_cast<std::size_t>(i)].usable != usable(t))
                return "the window tells usable keys as they show: Option3(" + std::to_string(i) + ")";
        }
        // Exactly one of the two must be true. Equal values mean either help over a working keypad
        // or a locked keypad with no help to answer.
        if (v.helpVisible == v.keypadEnabled)
            return std::string("help panel exactly when the keypad is locked: help ") +
                   (v.helpVisible ? "shown" : "hidden") + ", keypad " +
                   (v.keypadEnabled ? "usable" : "locked");
        // Asked only while the help is hidden: with the panel shown the keypad is locked, and no
        // key could pass.
        if (!v.helpVisible) {
            bool reachable = false;
            for (int k = 0; k < shape_.scanEnd && !reachable; ++k)
                reachable = e_->canTakeFocus(FocusTarget::key(k));
            if (!reachable) return "a key reachable by SPACE: no key the scan visits can take the focus";
        }
        // Exercises are numbered from 1 and the other counters start at 0. Right answers and total
        // seconds end at maxShort, while wrong answers, held in a wider type, have no upper limit
        // here.
        const Score& s = e_->score();
        if (s.operation() < 1 || s.operation() > Score::maxShort)
            return "counters in bounds: exercise number " + std::to_string(s.operation());
        if (s.right() < 0 || s.right() > Score::maxShort)
            return "counters in bounds: right answers " + std::to_string(s.right());
        if (s.wrong() < 0) return "counters in bounds: wrong answers " + std::to_string(s.wrong());
        if (s.totalSeconds() < 0 || s.totalSeconds() > Score::maxShort)
            return "counters in bounds: total seconds " + std::to_string(s.totalSeconds());
        if (s.answerSeconds() < 0 || s.answerSeconds() >= static_cast<long>(secondsPerDay))
            return "counters in bounds: seconds for this answer " + std::to_string(s.answerSeconds());
        // The message comes at the third refusal, so a count of 3 must never be left standing, not
        // even while that message is open.
        if (e_->refusals() < 0 || e_->refusals() > 2)
            return "counters in bounds: refusals " + std::to_string(e_->refusals());
        const std::string tiles = tileRules();
        if (!tiles.empty()) return tiles;
        return ownRules();
    }

    // The shown tiles are tiles 1..p; what is coloured among them lies within them.
    std::string tileRules() const {
        const auto& tiles = e_->view().tiles;
        // Counts the visible tiles up to the first hidden one; any visible tile beyond breaks the
        // rule. With tiles 1, 2 and 4 visible the count is 2 and tile 4 is reported.
        int shown = 0;
        while (shown < Figura::tileCount && tiles[static_cast<std::size_t>(shown)].visible) ++shown;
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

    // There is no general body. Each exercise type needs its own specialisation, placed before the
    // functions below that create the subjects.
    std::string ownRules() const;

    ExerciseShape shape_;
    // Declared before the window, so that it is destroyed after it: members go in reverse order,
    // and the window works on this world.
    std::unique_ptr<ExerciseWorld> world_;
    std::unique_ptr<Exercise> e_;
    Key lastDown_{};
    bool releaseNext_ = false;
    std::vector<Key> phrase_;  // keys still to tap, last first
    FocusTarget lastPress_;
    FocusTarget focusBefore_;
    bool expectUnchanged_ = false;
    std::string unchangedBecause_;
    Snapshot before_{};
    std::string duringMessage_;
};

// Exercise 1: four quarters shown, one to three of them in the question's
// colour, as many as the expected answer says; the display holds at most two
// digits a side.
template <>
std::string ExerciseSubject<Exercise1>::ownRules() const {
    const auto& tiles = e_->view().tiles;
    int shown = 0, coloured = 0;
    for (const Parte& p : tiles) {
        // A bool adds as 0 or 1. A visible tile in another colour counts as shown but not as
        // coloured.
        shown += p.visible;
        coloured += p.visible && p.colour == e_->quarters().questionColour();
    }
    if (shown != 4) return "exercise 1 shows four quarters: " + std::to_string(shown) + " tiles shown";
    const std::string& expected = e_->rispostaAttesa();
    if (expected != "1/4" && expected != "2/4" && expected != "3/4")
        return "exercise 1 colours one to three quarters: the answer is \"" + expected + "\"";
    // The first character is the numerator: "3/4" asks for 3 coloured tiles. The test above has
    // already made sure that it is a digit from 1 to 3.
    if (coloured != expected[0] - '0')
        return "exercise 1 colours one to three quarters: " + std::to_string(coloured) +
               " coloured for the answer " + expected;
    const ExerciseView& v = e_->view();
    for (const std::string* text : {&v.lblRisultato1, &v.lblRisultatoB}) {
        // all_of() is true for an empty text, so an empty side passes, as do "?" and "12"; "123"
        // and "1?" do not.
        const bool digits =
            std::all_of(text->begin(), text->end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!(*text == "?" || (text->size() <= 2 && digits)))
            return "exercise 1's display holds up to two digits: \"" + *text + "\"";
    }
    return {};
}

// Exercise 2: the target is a proper fraction n/d with d from 2 to 9, shown
// as it is; the picture is red and white only, its red parts first.
template <>
std::string ExerciseSubject<Exercise2>::ownRules() const {
    const int n = e_->numeratoreDato(), d = e_->denominatoreDato();
    if (d < 2 || d > 9 || n < 1 || n >= d)
        return "exercise 2's target is a proper fraction: " + std::to_string(n) + "/" + std::to_string(d);
    const ExerciseView& v = e_->view();
    if (v.lblRisultato1 != std::to_string(n) || v.lblRisultatoB != std::to_string(d))
        return "exercise 2 shows its target: " + v.lblRisultato1 + " over " + v.lblRisultatoB + " for " +
               std::to_string(n) + "/" + std::to_string(d);
    // The expected answer carries one less than the target's denominator: for 3/5 it is "3/4". The
    // first added part turns the undivided square into two, so five parts take four additions.
    if (e_->rispostaAttesa() != std::to_string(n) + "/" + std::to_string(d - 1))
        return "exercise 2 expects its target: \"" + e_->rispostaAttesa() + "\"";
    const auto& tiles = e_->view().tiles;
    bool whiteSeen = false;
    for (int k = 0; k < Figura::tileCount; ++k) {
        const Parte& p = tiles[static_cast<std::size_t>(k)];
        // Hidden tiles are passed over whatever their colour. Red, red, white is in order; red,
        // white, red is reported at tile 3.
        if (!p.visible) continue;
        if (p.colour != colours::red && p.colour != colours::white)
            return "exercise 2 colours red: tile " + std::to_string(k + 1) + " in another colour";
        if (p.colour == colours::red && whiteSeen)
            return "exercise 2 colours the first parts: tile " + std::to_string(k + 1) +
                   " red after a white one";
        whiteSeen = whiteSeen || p.colour == colours::white;
    }
    return {};
}

// ---- the start window ----

constexpr const char* startHandlerNames[] = {"Command1_Click", "Command1_KeyDown", "Command1_KeyPress",
                                             "Command1_KeyUp"};

// The start window's side of the storm. It needs no clock, draws or sound, so open() ignores the
// seed and a navigator that records calls is its whole surroundings.
class StartSubject final : public Subject {
public:
    std::string name() const override { return "start window"; }

    void open(std::uint64_t) override {
        navigator_ = std::make_unique<RecordingNavigator>();
        openWindow();
        lastDown_ = {keys::space, keys::space};
        expectUnchanged_ = false;
    }

    Event next(Dice& dice) override {
        // Out of 1000: 400 keys down, 250 keys up, 100 Tab steps, 100 clicks, 30 menu choices, 80
        // direct handler calls, 20 closings and 20 reopenings. No state counts as closed here, and
        // the same menu goes on after a Close.
        const int roll = dice.below(1000);
        if (roll < 400) {
            if (dice.chance(20)) return {Kind::KeyDown, lastDown_.code, lastDown_.character};
            lastDown_ = dice.chance(75) ? meaningfulKey(dice) : anyKey(dice);
            return {Kind::KeyDown, lastDown_.code, lastDown_.character};
        }
        if (roll < 650) return {Kind::KeyUp, dice.chance(80) ? lastDown_.code : anyKey(dice).code};
        if (roll < 750) return {Kind::Tab, dice.below(2)};
        if (roll < 850) return {Kind::MousePress, 1, anyIndex(dice, StartMenu::buttonCount, true)};
        if (roll < 880) return {Kind::Menu, dice.below(2)};
        if (roll < 960) {
            const int handler = dice.below(4);
            const Key k = dice.chance(50) ? meaningfulKey(dice) : anyKey(dice);
            return {Kind::Handler, handler, outsideIndex(dice, StartMenu::buttonCount),
                    handler == 2 ? k.character : k.code};
        }
        if (roll < 980) return {Kind::Close};
        return {Kind::Reopen};
    }

    void fire(const Event& ev) override {
        // check() reads these calls to see what this one event asked for, so those of earlier
        // events must be gone.
        navigator_->calls.clear();
        expectUnchanged_ = ev.kind == Kind::Handler;
        before_ = menu_->focus();
        int v = ev.c;
        switch (ev.kind) {
            case Kind::KeyDown:
                menu_->keyDown(ev.a, ev.b);
                break;
            case Kind::KeyUp:
                menu_->keyUp(ev.a);
                break;
            case Kind::Tab:
                menu_->tab(ev.a == 1);
                break;
            case Kind::MousePress:
                menu_->mouseClick(ev.b);
                break;
            case Kind::Menu:
                if (ev.a == 0)
                    menu_->menuAutore();
                else
                    menu_->menuIstruzioni();
                break;
            case Kind::Handler:
                // The numbers are positions in startHandlerNames, which describe() uses to name
                // the same call.
                if (ev.a == 0) menu_->Command1_Click(ev.b);
                if (ev.a == 1) menu_->Command1_KeyDown(ev.b, v);
                if (ev.a == 2) menu_->Command1_KeyPress(ev.b, v);
                if (ev.a == 3) menu_->Command1_KeyUp(ev.b);
                break;
            case Kind::Close:
                menu_->QueryUnload();
                break;
            case Kind::Reopen:
                openWindow();
                break;
            default:
                break;
        }
        for (const std::string& call : navigator_->calls)
            reach(call == "endProgram" ? "program ended" : "window opened");
        if (ev.kind == Kind::KeyDown && ev.b == keys::space && menu_->focus() != before_)
            reach("SPACE moved the focus");
    }

    std::string check() override {
        const int f = menu_->focus();
        // Comes first because the rules below do arithmetic on the focus and name it in their
        // messages.
        if (f < 0 || f >= StartMenu::buttonCount) return "focus on a button: focus " + std::to_string(f);
        if (expectUnchanged_) {
            if (f != before_)
                return "nothing changes: an index outside the buttons moved the focus to " +
                       std::to_string(f);
            if (!navigator_->calls.empty())
                return "nothing changes: an index outside the buttons asked for " + navigator_->calls.front();
        }
        for (const std::string& call : navigator_->calls)
            if (call != "openExercise(1)" && call != "openExercise(2)" && call != "endProgram" &&
                call != "openAuthor" && call != "openInstructions")
                return "the start window asks only for its buttons' windows: " + call;
        if (menu_->view().label1 != "Ver.10\rMouse \rTastiera, Tastierino\rScansione manuale")
            return "the start window's text stays: \"" + menu_->view().label1 + "\"";
        // Once the keys are up, SPACE moves the focus to the next button.
        StartMenu probe(*navigator_);
        // The key presses are tried on a second menu that takes over the state, so the window
        // under test does not move. The probe reports to the same navigator, which is why the
        // recorded calls are judged before it is used.
        probe.restore(menu_->state());
        probe.keyUp(0);
        probe.keyDown(keys::space, keys::space);
        // From the last button SPACE goes round to button 0.
        if (probe.focus() != (f + 1) % StartMenu::buttonCount)
            return "a button reachable by SPACE: SPACE from button " + std::to_string(f) + " gave " +
                   std::to_string(probe.focus());
        return {};
    }

    std::string describe(const Event& e) const override {
        switch (e.kind) {
            case Kind::Tab:
                return e.a ? "Shift+Tab" : "Tab";
            case Kind::MousePress:
                return "click on Command1(" + std::to_string(e.b) + ")";
            case Kind::Menu:
                return e.a == 0 ? "menu Autore" : "menu Istruzioni";
            case Kind::Handler: {
                std::string s = std::string(startHandlerNames[e.a]) + "(" + std::to_string(e.b);
                if (e.a == 1) s += ", code " + keyText(e.c);
                if (e.a == 2) s += ", character " + characterText(e.c);
                return s + ")";
            }
            default:
                return commonText(e);
        }
    }

private:
    void openWindow() {
        menu_ = std::make_unique<StartMenu>(*navigator_);
        menu_->Load();
    }

    std::unique_ptr<RecordingNavigator> navigator_;
    std::unique_ptr<StartMenu> menu_;
    Key lastDown_{};
    bool expectUnchanged_ = false;
    int before_ = 0;
};

}  // namespace

std::unique_ptr<Subject> startWindow() {
    return std::make_unique<StartSubject>();
}
// Exercise 1: one to three quarters over 4, or now and then another fraction.
std::vector<Key> quartersAnswer(Dice& dice) {
    using namespace keys;
    // The top is right about 31 times in 100 and the bottom 91 times, so roughly 28 typed answers
    // in 100 are right if the display was empty. Both outcomes therefore come up often.
    const int top = dice.chance(90) ? 1 + dice.below(3) : dice.below(10);
    const int bottom = dice.chance(90) ? 4 : dice.below(10);
    return {{digit(top), '0' + top},
            {letter('L'), 'l'},
            {digit(bottom), '0' + bottom},
            {letter('V'), 'v'},
            {enter, enter}};
}

// Exercise 2: some parts, some of them coloured, and the check.
std::vector<Key> pictureAnswer(Dice& dice) {
    using namespace keys;
    std::vector<Key> keys{{digit(3), '3'}};
    // One to eight additions make two to nine parts, the same range as the target's denominators.
    const int parts = 1 + dice.below(8);
    for (int i = 0; i < parts; ++i) keys.push_back({enter, enter});
    keys.push_back({digit(1), '1'});
    // Goes up to every part there is: with 4 additions there are 5 parts, and 1 to 5 of them get
    // coloured. A full square is never the target, so that case is a sure wrong answer.
    const int coloured = 1 + dice.below(parts + 1);
    for (int i = 0; i < coloured; ++i) keys.push_back({enter, enter});
    keys.push_back({letter('V'), 'v'});
    keys.push_back({enter, enter});
    return keys;
}

std::unique_ptr<Subject> exercise1() {
    using namespace keys;
    std::vector<Key> answer{{letter('L'), 'l'}, {letter('V'), 'v'}, {enter, enter},     {digit(4), '4'},
                            {keypad(4), '4'},   {letter('S'), 's'}, {letter('N'), 'n'}, {letter('C'), 'c'}};
    // Adds the possible numerators; the 4 of the denominator is already there, once from the main
    // row and once from the keypad.
    for (int d = 1; d <= 3; ++d) answer.push_back({digit(d), '0' + d});
    return std::make_unique<ExerciseSubject<Exercise1>>(
        ExerciseShape{"exercise 1", Exercise1::keyCount, 14, {}, std::move(answer), quartersAnswer});
}
std::unique_ptr<Subject> exercise2() {
    using namespace keys;
    // ENTER stands twice to double its share, since building a picture takes one ENTER for each
    // part added or coloured.
    std::vector<Key> answer{{digit(1), '1'},    {digit(3), '3'},    {enter, enter},     {enter, enter},
                            {letter('V'), 'v'}, {letter('S'), 's'}, {letter('N'), 'n'}, {space, space}};
    return std::make_unique<ExerciseSubject<Exercise2>>(
        ExerciseShape{"exercise 2",
                      Exercise2::keyCount,
                      8,
                      {Exercise2::CaptionNumeratore, Exercise2::CaptionDenominatore},
                      std::move(answer),
                      pictureAnswer});
}

// ---- running, replaying, shrinking ----

std::string ruleOf(const std::string& broken) {
    // The words before the first colon name the rule and the rest gives the details of one case.
    // Rule messages must keep that form, with nothing variable before the colon: shrink() compares
    // these names, and "counters in bounds: refusals 3" is the same rule whatever the number. A
    // text without a colon is returned whole.
    return broken.substr(0, broken.find(':'));
}

bool replay(Subject& subject, std::uint64_t seed, const std::vector<Event>& events, Failure& failure) {
    // Opening with the same seed rebuilds the same start, so the result depends on the events
    // alone. `failure` is written only when a rule breaks, and holds the position of the event
    // that broke it.
    subject.open(seed);
    for (std::size_t i = 0; i < events.size(); ++i) {
        subject.fire(events[i]);
        std::string broken = subject.check();
        if (!broken.empty()) {
            failure = {i, std::move(broken)};
            return true;
        }
    }
    return false;
}

std::vector<Event> shrink(Subject& subject, std::uint64_t seed, std::vector<Event> events,
                          const std::string& rule) {
    // Keeps `candidate`, cut after the event that breaks the rule, if the same rule breaks.
    auto stillFails = [&](std::vector<Event>& candidate) {
        Failure f;
        // A candidate that breaks a different rule does not count; otherwise the search could
        // slide from the failure it was given to another one.
        if (!replay(subject, seed, candidate, f) || ruleOf(f.broken) != rule) return false;
        candidate.resize(f.at + 1);
        return true;
    };
    // If the failure does not show again on a replay, there is nothing to measure candidates
    // against, and the list is returned as it came.
    if (!stillFails(events)) return events;
    std::size_t parts = 2;
    while (events.size() >= 2) {
        // Rounded up, so that the pieces cover the whole list: 10 events in 3 parts give pieces of
        // 4, 4 and 2.
        const std::size_t chunk = (events.size() + parts - 1) / parts;
        bool removed = false;
        // Tries the list without one piece at a time. The first piece that can be spared is
        // dropped for good and the search begins again on the shorter list, with one part fewer
        // because one is gone.
        for (std::size_t start = 0; start < events.size(); start += chunk) {
            std::vector<Event> candidate(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(start));
            const std::size_t end = std::min(events.size(), start + chunk);
            candidate.insert(candidate.end(), events.begin() + static_cast<std::ptrdiff_t>(end),
                             events.end());
            if (stillFails(candidate)) {
                events = std::move(candidate);
                parts = std::max<std::size_t>(parts - 1, 2);
                removed = true;
                break;
            }
        }
        if (removed) continue;
        // At this point the pieces are single events and none of them can be left out, so the
        // search ends. Before that, the number of parts doubles: 8 events are tried in pieces of
        // 4, then 2, then 1.
        if (parts >= events.size()) break;
        parts = std::min(events.size(), parts * 2);
    }
    return events;
}

// Stops at the first broken rule. With `checked` false the events are fired and no rule is judged.
// runLength must be at least 1, or the number of events fired would never reach `count`.
Report run(Subject& subject, std::uint64_t seed, std::uint64_t count, std::size_t runLength, bool checked) {
    Report report;
    report.subject = subject.name();
    Dice master(seed);
    std::vector<Event> events;
    events.reserve(runLength);
    while (report.eventsFired < count) {
        // This seed starts both the dice and the window's world, and it is the one reported. A
        // failing sequence can thus be replayed alone, without the ones before it.
        const std::uint64_t runSeed = master.next();
        Dice dice(runSeed);
        // The last sequence is cut to what is left: 1000 events in lengths of 300 make 300, 300,
        // 300 and 100.
        const auto length =
            static_cast<std::size_t>(std::min<std::uint64_t>(runLength, count - report.eventsFired));
        events.clear();
        subject.open(runSeed);
        if (checked) {
            // The rules hold from the opening, before any event.
            std::string broken = subject.check();
            if (!broken.empty()) {
                report.failed = true;
                report.seed = runSeed;
                report.broken = std::move(broken);
                return report;
            }
        }
        for (std::size_t i = 0; i < length; ++i) {
            // Recorded before it is fired, so the event that breaks a rule is in the list that
            // goes to shrink().
            events.push_back(subject.next(dice));
            subject.fire(events.back());
            ++report.eventsFired;
            if (!checked) continue;
            const std::string broken = subject.check();
            if (broken.empty()) continue;
            report.failed = true;
            report.seed = runSeed;
            report.shortest = shrink(subject, runSeed, events, ruleOf(broken));
            Failure f;
            // The message is taken from the shortened sequence, whose details may differ from
            // those first seen. If the replay shows nothing, the first message stands.
            report.broken = replay(subject, runSeed, report.shortest, f) ? f.broken : broken;
            std::vector<std::string> described;
            for (const Event& e : report.shortest) described.push_back(subject.describe(e));
            report.described = std::move(described);
            return report;
        }
    }
    return report;
}

std::string Report::text() const {
    if (!failed) return subject + ": every rule held over " + std::to_string(eventsFired) + " events";
    std::ostringstream s;
    s << subject << ": broke \"" << broken << "\"\n";
    // std::hex stays in force on a stream until it is changed, so std::dec has to follow the seed
    // or the number of events would come out in hexadecimal.
    s << "  run seed 0x" << std::hex << seed << std::dec << "; the shortest sequence that shows it, "
      << described.size() << " event" << (described.size() == 1 ? "" : "s") << " after the window opens:\n";
    for (std::size_t i = 0; i < described.size(); ++i) s << "    " << i + 1 << ". " << described[i] << "\n";
    return s.str();
}

}  // namespace melvora::storm
