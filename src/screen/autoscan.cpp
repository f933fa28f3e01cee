#include "screen/autoscan.h"

#include "common/keycodes.h"

namespace melvora {

AutoScan::~AutoScan() {
    if (running_) pacer_.stop();
}

void AutoScan::begin(std::function<bool()> step) {
    step_ = std::move(step);
    heldCode_ = 0;  // a switch let go while another window had the keys
    firstOfRound_ = true;
    resting_ = false;
    restart();
}

void AutoScan::pause() {
    ++wait_;
    toName_.clear();
    if (!running_) return;
    running_ = false;
    pacer_.stop();
}

void AutoScan::resumeAfterModal() {
    heldCode_ = 0;
    restart();
}

void AutoScan::restart() {
    rounds_ = 0;  // the pupil is there: the rounds count from now
    resting_ = false;
    pace();
}

void AutoScan::pace() {
    if (!on() || !step_) return;
    running_ = true;
    const unsigned wait = ++wait_;
    if (!waitsForWords_) {
        pacer_.start(intervalMs(), [this] { stepNow(); });
        return;
    }
    // Nothing moves until the words end; should the voice never say so, the
    // step comes all the same, late. A sound server that does not answer
    // holds the step no longer than one more interval beyond the words.
    pacer_.start(intervalMs() + longestWordsMs, [this] { stepNow(); });
    const std::weak_ptr<unsigned> alive = alive_;
    voice_.afterSayingWithin(intervalMs(), [this, alive, wait] {
        if (alive.expired() || !running_ || wait != wait_) return;
        if (!toName_.empty()) {
            voice_.say(toName_);
            toName_.clear();
            pace();  // the interval counts from the end of the name
            return;
        }
        pacer_.start(intervalMs(), [this] { stepNow(); });
    });
}

void AutoScan::nameAfterWords(std::string words) {
    if (!on() || !waitsForWords_) return;
    toName_ = std::move(words);
}

void AutoScan::stepNow() {
    toName_.clear();          // the step names the key it moves to
    const auto step = step_;  // the step may begin the scan afresh
    firstOfRound_ = step();
    // Heard as the highlight moves, and never waited for: the pace is the
    // same with the sound and without.
    steps_.stepped(firstOfRound_);
    if (firstOfRound_ && restAfterRounds_ > 0 && ++rounds_ >= restAfterRounds_ && running_) {
        // Nobody pressed for the teacher's rounds: the scan rests, and says so.
        resting_ = true;
        running_ = false;
        pacer_.stop();
        voice_.say(restingSaid_);
        return;
    }
    // The words the step said, if any, are waited for before the next one;
    // without a voice the pacer goes on, unless the first key of a round is
    // held longer.
    if (running_ && (waitsForWords_ || firstStepExtraMs_ > 0)) pace();
}

AutoScan::Switch AutoScan::keyDown(int code) {
    if (!on() || (code != keys::space && code != keys::enter)) return Switch::NotTheSwitch;
    if (heldCode_ != 0) return Switch::Held;
    heldCode_ = code;
    if (resting_) {
        // The press wakes the scan where it rests; it presses nothing.
        resting_ = false;
        firstOfRound_ = true;
        restart();
        return Switch::Wakes;
    }
    toName_.clear();  // the pupil chose: what the key does is said now
    restart();        // nothing moves while the key acts; the window starts the pace afresh after it
    return Switch::Acts;
}

void AutoScan::keyUp(int code) {
    if (!on() || code != heldCode_) return;
    heldCode_ = 0;
    // A pupil who holds the switch long still has a full interval after letting go.
    if (running_) restart();
}

}  // namespace melvora
