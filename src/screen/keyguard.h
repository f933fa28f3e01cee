#pragma once
#include <array>
#include <cstddef>

#include "common/keycodes.h"

namespace melvora {

// One press of a key acts once, in an exercise window's two frames of keys:
// the keypad and the help panel.
//
// The window system sends, for each key pressed, a key-down and then the
// key's character (some keys have none: F2, the arrows), both to the control
// that had the focus when the key went down, even when the key-down moved the
// focus elsewhere. While the key is held it sends them again and again, now
// to whatever control has the focus; its release sends one key-up to the
// control in focus then.
//
// Each frame keeps two guards, one for key-downs and one for characters. An
// event that acts closes its guard, and its frame ignores that kind of event,
// from any key, until a key comes up in it. An event the frame has no use for
// (a key outside its table, a character it does not take) leaves the guard
// as it was. Two rules join the frames:
//   - every key-down the keypad acts on also closes the help panel's key-down
//     guard, so that the ENTER that opens the panel, still held, cannot also
//     answer it through its repeats;
//   - a mouse release on either frame opens both of the help panel's guards.
//
// The guards say only whether an event acts; what it does is the frame's.
class KeyGuard {
public:
    enum class Frame { Keypad, Help };

    // A key-down reaching `frame`. Unless the frame's key-down guard is
    // closed, runs `act`, which does what the key does there and says whether
    // the frame has that key at all. True when the key-down acted.
    template <class Act>
    bool keyDown(Frame frame, Act&& act) {
        return pass(frame, Event::KeyDown, act);
    }
    // A key's character reaching `frame`, as keyDown.
    template <class Act>
    bool keyPress(Frame frame, Act&& act) {
        return pass(frame, Event::KeyPress, act);
    }
    // Any key comes up with `frame` in focus: both of its guards open.
    void keyUp(Frame frame);
    // A mouse button comes up on a key of either frame: the help panel's
    // guards open.
    void mouseUp();
    // Every guard opens: whatever key was held was let go out of this
    // window's hearing (over a message that lay on it).
    void openAll();

    // Which key-downs begin a press, for counting the pupil's presses: a
    // key-down of the key still held is one of its repeats. Told every
    // key-down and key-up, whatever frame has the focus.
    bool pressBegins(int code);
    // When the key that went down last comes up, no key is held any more
    // (the window system repeats only the last key pressed): every guard
    // opens, whichever frame has the focus, so that the pupil's next press
    // acts. Without it, the ENTER that opens the help panel closed the
    // keypad's guards, its key-up reached the panel, and after an answer by
    // mouse the next key in the keypad did nothing.
    void released(int code);

private:
    enum class Event { KeyDown, KeyPress };
    static constexpr std::size_t slot(Frame frame, Event event) {
        return static_cast<std::size_t>(frame) * 2 + static_cast<std::size_t>(event);
    }
    template <class Act>
    bool pass(Frame frame, Event event, Act& act) {
        if (guards_[slot(frame, event)]) return false;  // a held key acts once: its repeats are ignored
        if (!act()) return false;
        // Closed after the act, which may itself have opened every guard.
        acted(frame, event);
        return true;
    }
    void acted(Frame frame, Event event);

    std::array<bool, 4> guards_{};  // by slot(): all open when the window opens
    int held_ = keys::none;         // the key whose key-down came last and that is not yet up
};

}  // namespace melvora
