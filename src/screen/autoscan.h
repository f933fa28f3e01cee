#pragma once
#include <functional>
#include <string>

#include "common/ports.h"
#include "common/teacherchoices.h"

namespace melvora {

// What the teacher turned on for a window, and the ports those aids work
// through: the pace of automatic scanning and the voice.
struct Aids {
    TeacherChoices choices;
    Pacer& pacer;
    Voice& voice;

    // Says the words only when the teacher turned the voice on.
    void say(const std::string& words) const {
        if (choices.voice && !words.empty()) voice.say(words);
    }
    // Nothing turned on: the window as it always was.
    static Aids off();
};

// Automatic scanning in one window, for a pupil with a single switch: the
// focus steps on by itself at the teacher's pace, and SPACE or ENTER, the
// switch, makes the key in focus act. The window supplies the step (its own
// scanning order) and tells the pace to start afresh whenever the focus moved
// by other means. Off, it does nothing at all: the window is as it always was.
class AutoScan {
public:
    explicit AutoScan(const Aids& aids) : stepMs_(aids.choices.scanStepMs), pacer_(aids.pacer) {}
    ~AutoScan();
    AutoScan(const AutoScan&) = delete;
    AutoScan& operator=(const AutoScan&) = delete;

    bool on() const { return stepMs_ > 0; }

    // The window opened: the pace starts, and `step` moves the focus on.
    void begin(std::function<void()> step);
    // The window closed, or a modal window lies over it: nothing moves.
    void pause();
    // The focus was moved by a press or by a key's own steps: it stays a
    // full interval before the next step.
    void restart();

    // A key went down. True when it is the switch and must act now; a held
    // switch acts once, when it goes down.
    enum class Switch { NotTheSwitch, Acts, Held };
    Switch keyDown(int code);
    void keyUp(int code);

private:
    int stepMs_;
    Pacer& pacer_;
    std::function<void()> step_;
    bool running_ = false;
    int heldCode_ = 0;  // the switch key still down, 0 when none
};

}  // namespace melvora
