#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace melvora {

// The ways in a teacher can turn on for a pupil who cannot use a mouse and a
// keyboard as they come, and the timings that forgive a tremor. All off: the
// window gets its keys and clicks exactly as the window system sends them.
struct InputSettings {
    int dwellMs = 0;                 // the pointer resting on a key this long makes it act; 0 is off
    std::vector<int> switches;       // the inputs that are the switch, by the window system's key
                                     // number, or leftButton; at most two
    bool automaticScanning = false;  // every switch presses the key in focus
    int acceptanceMs = 0;            // a switch counts only when held this long
    int pauseAfterMs = 0;            // after a press acts, presses within this time are ignored
};

// One model of a window's input for dwell, switches, acceptance and pause.
// The window feeds it what the window system reports, each event with the
// time it arrived (milliseconds of one steady clock), and ticks it at the
// time nextWake() names; the model says which key acts and when, as a list of
// actions the window then runs: keys to hand to the window's logic as the
// keyboard would, and keys to click.
class InputModel {
public:
    using Ms = std::int64_t;
    static constexpr int leftButton = -1;  // the mouse's left button, as a switch

    explicit InputModel(InputSettings settings);

    // Whether anything at all is turned on; off, the model takes nothing.
    bool on() const;
    bool dwellOn() const { return s_.dwellMs > 0; }

    // ---- keys and switches ----

    // A key went down (not a repeat of the window system's), or came up. True
    // when the model took it: the window then hands it to nobody, and the
    // logic gets what take() returns instead. `code` and `character` are the
    // logic's, of the key as it is.
    bool keyDown(int key, int code, int character, Ms now);
    bool keyUp(int key, int code, Ms now);
    // The press of a held key that the window system split into a release
    // and a press carrying one timestamp: the key was never let go.
    void keyStillDown(int key);
    // Whether the model takes this key, its repeats included.
    bool takes(int key, int code) const { return roleOf(key, code, 0).has_value(); }
    // Whether a switch or scanning key is down now.
    bool holding() const { return !held_.empty(); }
    // The window lost the keys (another window came over it): a key still
    // held will be let go there; here it ends at once.
    void forgetHeld();
    // The left mouse button anywhere in the window; true when it is a switch.
    bool buttonDown(Ms now) { return keyDown(leftButton, 0, 0, now); }
    bool buttonUp(Ms now) { return keyUp(leftButton, 0, now); }

    // ---- dwell ----

    // A key the pointer can rest on, in the window's coordinates (any unit, the
    // same as the pointer's). `repeats`: after acting it acts again after one
    // more full dwell, without the pointer leaving it.
    struct Target {
        int id = 0;
        int x = 0, y = 0, width = 0, height = 0;
        bool usable = true;  // enabled, shown, not under a modal window
        bool repeats = false;
    };
    void setTargets(std::vector<Target> targets, Ms now);
    // How many times larger than its layout the window is drawn, in the
    // pointer's units: the pointer's stillness is measured at that scale.
    void setScale(double scale);
    void pointerAt(int x, int y, Ms now);
    void pointerGone(Ms now);  // left the window
    // The mouse's own button went down where the pointer is: the key there has
    // acted by the click, and the dwell does not make it act once more.
    void pressedByHand(Ms now);
    // The key filling up and how far, 0 to 1; none while nothing fills.
    struct Fill {
        int target = -1;
        double fraction = 0;
        bool operator==(const Fill&) const = default;
    };
    Fill fill(Ms now) const;
    // How far the pointer may wander from where it came to rest and still be
    // resting: a few pixels, grown with the window's scale. A pointer that
    // goes farther is moving, and its rest begins again where it is.
    int stillRadius() const { return stillRadius_; }
    static constexpr int stillPixels = 5;  // at the layout's own size

    // ---- time and what follows ----

    void tick(Ms now);
    // When the next tick is due, if anything waits on the time.
    std::optional<Ms> nextWake() const;

    struct Action {
        enum class Kind { KeyDown, KeyUp, Click };
        Kind kind = Kind::KeyDown;
        int code = 0;       // KeyDown, KeyUp: the logic's key code
        int character = 0;  // KeyDown: the character typed, 0 for none
        int target = -1;    // Click: the target's id
        bool operator==(const Action&) const = default;
    };
    // The actions since the last call, in order.
    std::vector<Action> take();

private:
    // What a switch or scanning key does when it acts.
    struct Role {
        int code = 0;
        int character = 0;
    };
    struct Press {
        int key = 0;
        Role role;
        Ms downAt = 0;
        bool acted = false;
        bool ignored = false;  // came within the pause after a press
    };
    std::optional<Role> roleOf(int key, int code, int character) const;
    void act(Press& p, Ms now);
    void settleDwell(Ms now);
    void restHere(Ms now);  // the pointer's rest begins where it is now
    const Target* target(int id) const;
    const Target* targetAt(int x, int y) const;  // the key drawn at the point, if any
    bool stillOn(const Target& t) const;         // the pointer on t, or no farther off than it may wander
    bool dwellCounting() const;

    InputSettings s_;
    std::vector<Press> held_;
    std::optional<Press> released_;  // the last press let go, should it turn out still held
    std::optional<Ms> lastActAt_;
    std::vector<Action> out_;

    std::vector<Target> targets_;
    int stillRadius_ = stillPixels;
    bool pointerIn_ = false;
    int px_ = 0, py_ = 0;
    int restX_ = 0, restY_ = 0;  // where the pointer came to rest
    int over_ = -1;              // the key under that point
    bool counting_ = false;
    Ms since_ = 0;    // when its fill began
    int spent_ = -1;  // the key that acted, until the pointer leaves it
};

}  // namespace melvora
