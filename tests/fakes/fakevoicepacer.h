#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/ports.h"

namespace melvora {

// Keeps every phrase in the order it was said. A phrase lasts until the
// test ends it with finishSaying(), or until a newer phrase cuts it off, so
// that the test decides when what waits for the words may go on.
class RecordingVoice : public Voice {
public:
    void say(const std::string& words) override {
        said.push_back(words);
        endWait();  // the phrase before, if any, is cut off
        speaking_ = true;
    }
    void afterSaying(std::function<void()> then) override {
        if (!speaking_) {
            then();
            return;
        }
        waiting_ = std::move(then);
    }

    // The phrase being said comes to its end.
    void finishSaying() {
        speaking_ = false;
        endWait();
    }
    // Every phrase is heard to its end, also those said because one ended
    // (the key the program moved the highlight to, named after its words).
    void hearAll() {
        for (int n = 0; speaking_ && n < 10; ++n) finishSaying();
    }
    bool speaking() const { return speaking_; }
    bool waitedOn() const { return static_cast<bool>(waiting_); }

    std::vector<std::string> said;

private:
    void endWait() {
        if (!waiting_) return;
        const auto then = std::move(waiting_);
        waiting_ = nullptr;
        then();
    }
    bool speaking_ = false;
    std::function<void()> waiting_;
};

// Keeps every step's sound in order: "tick", or "round" for the step that
// begins a round again.
class RecordingSteps : public StepSound {
public:
    void tick() override { heard.emplace_back("tick"); }
    void roundTone() override { heard.emplace_back("round"); }

    std::vector<std::string> heard;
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
