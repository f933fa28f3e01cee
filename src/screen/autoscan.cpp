#include "screen/autoscan.h"

#include "common/keycodes.h"

namespace melvora {

AutoScan::~AutoScan() {
    if (running_) pacer_.stop();
}

void AutoScan::begin(std::function<void()> step) {
    step_ = std::move(step);
    heldCode_ = 0;  // a switch let go while another window had the keys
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
    if (!on() || !step_) return;
    running_ = true;
    const unsigned wait = ++wait_;
    if (!waitsForWords_) {
        pacer_.start(stepMs_, [this] { stepNow(); });
        return;
    }
    // Nothing moves until the words end; should the voice never say so, the
    // step comes all the same, late.
    pacer_.start(stepMs_ + longestWordsMs, [this] { stepNow(); });
    const std::weak_ptr<unsigned> alive = alive_;
    voice_.afterSaying([this, alive, wait] {
        if (alive.expired() || !running_ || wait != wait_) return;
        if (!toName_.empty()) {
            voice_.say(toName_);
            toName_.clear();
            restart();  // the interval counts from the end of the name
            return;
        }
        pacer_.start(stepMs_, [this] { stepNow(); });
    });
}

void AutoScan::nameAfterWords(std::string words) {
    if (!on() || !waitsForWords_) return;
    toName_ = std::move(words);
}

void AutoScan::stepNow() {
    toName_.clear();          // the step names the key it moves to
    const auto step = step_;  // the step may begin the scan afresh
    step();
    // The words the step said, if any, are waited for before the next one.
    if (running_ && waitsForWords_) restart();
}

AutoScan::Switch AutoScan::keyDown(int code) {
    if (!on() || (code != keys::space && code != keys::enter)) return Switch::NotTheSwitch;
    if (heldCode_ != 0) return Switch::Held;
    heldCode_ = code;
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
