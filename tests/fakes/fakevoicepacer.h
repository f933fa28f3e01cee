#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/ports.h"

namespace melvora {

// Keeps every phrase in the order it was said.
class RecordingVoice : public Voice {
public:
    void say(const std::string& words) override { said.push_back(words); }
    std::vector<std::string> said;
};

// A pacer on a clock the test moves by hand: advance() runs the steps that
// fall due, in order, exactly as a steady timer would.
class ManualPacer : public Pacer {
public:
    void start(int intervalMs, std::function<void()> step) override {
        intervalMs_ = intervalMs;
        step_ = std::move(step);
        nextDue_ = nowMs_ + intervalMs;
        running_ = true;
        ++starts;
    }
    void stop() override { running_ = false; }

    void advance(int ms) {
        const long end = nowMs_ + ms;
        while (running_ && nextDue_ <= end) {
            nowMs_ = nextDue_;
            nextDue_ += intervalMs_;
            const auto step = step_;  // a step may start the pace afresh
            step();
        }
        nowMs_ = end;
    }

    bool running() const { return running_; }
    int intervalMs() const { return intervalMs_; }
    long nowMs() const { return nowMs_; }
    long nextDueMs() const { return nextDue_; }
    int starts = 0;

private:
    std::function<void()> step_;
    int intervalMs_ = 0;
    long nowMs_ = 0;
    long nextDue_ = 0;
    bool running_ = false;
};

}  // namespace melvora
