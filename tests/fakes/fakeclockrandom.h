#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "common/ports.h"

namespace melvora {

// A clock that reads whatever the test set, and stays there until told.
class ManualClock : public Clock {
public:
    explicit ManualClock(float timeOfDay = 0.0f) : time_(timeOfDay) {}

    float timeOfDay() override { return time_; }

    void set(float timeOfDay) { time_ = timeOfDay; }
    void advance(float seconds) { time_ += seconds; }

private:
    float time_;
};

// Draws the scripted numbers in order; once they are used up it keeps
// repeating the last one (0 when none was scripted), so ScriptedRandom{0.0}
// draws 0 for ever. Seeding changes nothing but is counted.
class ScriptedRandom : public Random {
public:
    ScriptedRandom(std::initializer_list<double> draws = {}) : script_(draws) {}

    // Replaces what is left of the script.
    void script(std::initializer_list<double> draws) {
        script_ = draws;
        next_ = 0;
    }

    void seed(float timeOfDay) override {
        ++seeds_;
        lastSeed_ = timeOfDay;
    }

    double draw() override {
        ++draws_;
        if (script_.empty()) return 0.0;
        const double r = script_[next_ < script_.size() ? next_ : script_.size() - 1];
        ++next_;
        return r;
    }

    int seeds() const { return seeds_; }
    float lastSeed() const { return lastSeed_; }
    int draws() const { return draws_; }

private:
    std::vector<double> script_;
    std::size_t next_ = 0;
    int seeds_ = 0;
    float lastSeed_ = 0.0f;
    int draws_ = 0;
};

}  // namespace melvora
