#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "common/aids.h"
#include "common/ports.h"

namespace melvora {

// Automatic scanning in one window, for a pupil with a single switch: the
// focus steps on by itself at the teacher's pace, and SPACE or ENTER, the
// switch, makes the key in focus act. The window supplies the step (its own
// scanning order) and tells the pace to start afresh whenever the focus moved
// by other means. With the voice, each step lasts until what was said has
// been said, then the teacher's interval: a pupil who listens hears every
// name whole. With the steps' sound each step ticks as it moves, and the step
// that begins a round again gives the round's tone; neither is waited for, so
// the pace is the same with them and without. Off, it does nothing at all:
// the window is as it always was.
class AutoScan {
public:
    // A voice that never tells that its words have ended holds a step no
    // longer than this beyond the interval.
    static constexpr int longestWordsMs = 10000;

    // The window's own pacer steps its focus.
    AutoScan(const Aids& aids, Pacer& pacer)
        : stepMs_(aids.choices.scanStepMs),
          waitsForWords_(aids.choices.voice),
          restAfterRounds_(aids.choices.restAfterRounds),
          firstStepExtraMs_(aids.choices.firstStepExtraMs),
          pacer_(pacer),
          voice_(aids.voice),
          steps_(aids.steps),
          restingSaid_(aids.words().said(Phrase::ScanResting)) {}
    ~AutoScan();
    AutoScan(const AutoScan&) = delete;
    AutoScan& operator=(const AutoScan&) = delete;

    bool on() const { return stepMs_ > 0; }

    // What the scan says, and the window shows, when it rests after the
    // teacher's rounds without a press.
    static constexpr std::string_view restingWords = "La scansione si ferma. Premi per ripartire.";
    // The scan rests: nothing moves until the next press, which only wakes it.
    bool resting() const { return resting_; }

    // The window opened: the pace starts, and `step` moves the focus on; it
    // returns true when it took the highlight back to the first key, so that
    // a new round begins. The window's first key begins the first round.
    void begin(std::function<bool()> step);
    // The window closed, or a modal window lies over it: nothing moves.
    void pause();
    // The focus was moved by a press or by a key's own steps, or a key acted:
    // it stays a full interval before the next step, counted, with the voice,
    // from the end of what is being said.
    void restart();
    // A key acted: the pace starts afresh from the end of what it said,
    // unless the action closed the window or hid it under another.
    void acted() {
        if (running_) restart();
    }
    // The focus was moved by the program itself (a new question, an answer
    // refused, a window opening): with the voice, the key now in focus is
    // named once what is being said has been said, so that a pupil who
    // listens always knows where the highlight is. Named before the next step.
    void nameAfterWords(std::string words);
    // Something else is being said: a key still to be named is named no
    // more, lest its name cut the newer words off.
    void dropName() { toName_.clear(); }
    // A modal window took the keys and has closed: a switch pressed before it
    // was let go there, so the next press acts.
    void resumeAfterModal();

    // A key went down. True when it is the switch and must act now; a held
    // switch acts once, when it goes down.
    // Wakes: the scan was resting, and the press only starts it again.
    enum class Switch { NotTheSwitch, Acts, Held, Wakes };
    Switch keyDown(int code);
    void keyUp(int code);

private:
    void stepNow();
    void pace();  // the next step after a full interval, as restart() but counting no press
    int intervalMs() const { return stepMs_ + (firstOfRound_ ? firstStepExtraMs_ : 0); }

    int stepMs_;
    bool waitsForWords_;
    int restAfterRounds_;   // 0: never rests
    int firstStepExtraMs_;  // the first key of a round is held this much longer
    int rounds_ = 0;        // rounds begun since the last press
    bool firstOfRound_ = true;
    bool resting_ = false;
    Pacer& pacer_;
    Voice& voice_;
    StepSound& steps_;
    std::string restingSaid_;  // what the scan says as it rests, in the pupil's words
    std::function<bool()> step_;
    std::string toName_;  // the words of the key the program moved the focus to, still to be said
    bool running_ = false;
    int heldCode_ = 0;  // the switch key still down, 0 when none
    // What a wait for the words answers to: a newer wait, a pause or the
    // window's end leaves an older one without effect.
    unsigned wait_ = 0;
    std::shared_ptr<unsigned> alive_ = std::make_shared<unsigned>(0);
};

}  // namespace melvora
