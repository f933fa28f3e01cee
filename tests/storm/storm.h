// The storm: a window's logic, built with the fakes, takes seeded random
// events of every kind its window can send it (and some it never sends:
// indices outside its controls, releases of keys never pressed, the clock
// jumping about midnight), and after every event the storm checks what a
// pupil relies on. A broken rule is reported with the run's seed and the
// shortest sequence of events that still breaks it.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace melvora::storm {

// A small fast generator for the events themselves (splitmix64).
class Dice {
public:
    explicit Dice(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T, std::size_t N>
    const T& pick(const T (&items)[N]) {
        return items[below(static_cast<int>(N))];
    }

private:
    std::uint64_t state_;
};

enum class Kind : std::uint8_t {
    KeyDown,       // a: key code, b: character
    KeyUp,         // a: key code
    MousePress,    // a: control kind (0 none, 1 key, 2 help), b: index
    MouseRelease,  // a: control kind, b: index
    Handler,       // a: which handler, b: index, c: code or character
    Tab,           // a: 1 backwards
    Menu,          // a: 0 "Autore", 1 "Istruzioni"
    ClockStep,     // a: milliseconds forward (negative: back)
    ClockSet,      // a: milliseconds since midnight
    Draw,          // a: the next draw forced, in millionths
    Close,         // the close box
    Reopen,        // the window closed (if it is not) and opened anew
};

struct Event {
    Kind kind;
    int a = 0;
    int b = 0;
    int c = 0;
};

// One window's logic under the storm.
class Subject {
public:
    virtual ~Subject() = default;
    virtual std::string name() const = 0;
    // A fresh world (clock, generator, recorders) from `seed`, and the window opened in it.
    virtual void open(std::uint64_t seed) = 0;
    // The next event; the events do not depend on the window's state, so a
    // sequence replays exactly.
    virtual Event next(Dice& dice) = 0;
    virtual void fire(const Event& e) = 0;
    // "" while every rule holds, else "rule: what was seen".
    virtual std::string check() = 0;
    virtual std::string describe(const Event& e) const = 0;
    // How often the storm brought the window to the places a pupil goes
    // (a right answer, the help panel, the message, ...), over all runs: a
    // storm that never gets there checks little.
    const std::map<std::string, long>& reached() const { return reached_; }

protected:
    void reach(const char* place) { ++reached_[place]; }

private:
    std::map<std::string, long> reached_;
};

std::unique_ptr<Subject> startWindow();
std::unique_ptr<Subject> pupilWindow();  // "Chi sei?"
std::unique_ptr<Subject> exercise1();
std::unique_ptr<Subject> exercise2();

struct Failure {
    std::size_t at = 0;  // the event (0-based) after which the rule broke
    std::string broken;
    bool operator==(const Failure&) const = default;
};

struct Report {
    std::uint64_t eventsFired = 0;
    bool failed = false;
    std::uint64_t seed = 0;              // of the run that failed
    std::vector<Event> shortest;         // the shortest sequence that still breaks the rule
    std::vector<std::string> described;  // its events, readable
    std::string broken;                  // the rule, as the shortest sequence breaks it
    std::string subject;
    std::string text() const;  // the subject, the rule, the seed and the events
};

// Fires `count` events at `subject`, in runs of `runLength` from a fresh
// window, each run seeded from `seed`. With `checked` false the rules are not
// looked at (the baseline of the benchmark). Stops at the first broken rule
// and shrinks its sequence.
Report run(Subject& subject, std::uint64_t seed, std::uint64_t count, std::size_t runLength = 2000,
           bool checked = true);

// Replays `events` on a fresh window from `seed`: the first broken rule, if any.
bool replay(Subject& subject, std::uint64_t seed, const std::vector<Event>& events, Failure& failure);

// The shortest sequence found, by removing events while the same rule still
// breaks (delta debugging, then one event at a time).
std::vector<Event> shrink(Subject& subject, std::uint64_t seed, std::vector<Event> events,
                          const std::string& rule);

// The rule's name: the text of a broken rule up to its colon.
std::string ruleOf(const std::string& broken);

}  // namespace melvora::storm
