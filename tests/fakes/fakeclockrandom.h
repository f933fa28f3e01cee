#pragma once
#include <cstddef>
#include <cstdint>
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

// A fair generator with a fixed sequence for each starting value, and draws
// that a test forces ahead of it (a generator's strays at the ends of [0, 1)
// or outside it). Seeding changes nothing, so that a run is repeated exactly
// from the same starting value.
class SeededRandom : public Random {
public:
    explicit SeededRandom(std::uint64_t start = 1) : state_(start) {}

    void seed(float) override {}

    double draw() override {
        if (!forced_.empty()) {
            const double r = forced_.back();
            forced_.pop_back();
            return r;
        }
        // splitmix64, the top 53 bits as a fraction of one
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    }

    void force(double r) { forced_.insert(forced_.begin(), r); }

private:
    std::uint64_t state_;
    std::vector<double> forced_;
};

}  // namespace melvora
