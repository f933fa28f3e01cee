#include "screen/autoscan.h"

#include "common/keycodes.h"

namespace melvora {

namespace {
class NoPacer final : public Pacer {
public:
    void start(int, std::function<void()>) override {}
    void stop() override {}
};
class NoVoice final : public Voice {
public:
    void say(const std::string&) override {}
};
}  // namespace

Aids Aids::off() {
    // Stateless: one of each serves every window.
    static NoPacer pacer;
    static NoVoice voice;
    return Aids{{}, pacer, voice};
}

AutoScan::~AutoScan() {
    if (running_) pacer_.stop();
}

void AutoScan::begin(std::function<void()> step) {
    step_ = std::move(step);
    heldCode_ = 0;  // a switch let go while another window had the keys
    restart();
}

void AutoScan::pause() {
    if (!running_) return;
    running_ = false;
    pacer_.stop();
}

void AutoScan::restart() {
    if (!on() || !step_) return;
    running_ = true;
    pacer_.start(stepMs_, step_);
}

AutoScan::Switch AutoScan::keyDown(int code) {
    if (!on() || (code != keys::space && code != keys::enter)) return Switch::NotTheSwitch;
    if (heldCode_ != 0) return Switch::Held;
    heldCode_ = code;
    restart();
    return Switch::Acts;
}

void AutoScan::keyUp(int code) {
    if (!on() || code != heldCode_) return;
    heldCode_ = 0;
    // A pupil who holds the switch long still has a full interval after letting go.
    if (running_) restart();
}

}  // namespace melvora
