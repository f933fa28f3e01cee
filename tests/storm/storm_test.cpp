// Every window's logic through the storm: seeded random events of every kind,
// every rule a pupil relies on checked after each one. MELVORA_STORM_EVENTS
// sets the events per window, MELVORA_STORM_SEED the seed (a failure prints
// the seed that repeats it).
#include "storm/storm.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

namespace melvora::storm {
namespace {

// Puts each window through run() and then tests the storm's own machinery. The seed and the event
// count come from the environment, with a default when the variable is missing or empty; base 0
// lets strtoull read the 0x form in which a failure prints the seed. Each Window pairs a factory
// with the places its subject must have reached, so a storm that breaks no rule but gets nowhere
// still fails. The machinery is tested on a planted fault whose shortest sequence is known, and by
// comparing the events two subjects draw from equal seeds.
std::uint64_t fromEnvironment(const char* name, std::uint64_t otherwise) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoull(value, nullptr, 0) : otherwise;
}

// The places must match, letter for letter, the strings the subject passes to reach(); a differing
// spelling counts as zero visits and fails the test.
struct Window {
    const char* name;
    std::function<std::unique_ptr<Subject>()> make;
    std::vector<const char*> places;  // where the storm must have taken it
};

// GoogleTest finds this by its name and argument type, and prints the window's name where it would
// otherwise show the raw bytes of the parameter.
void PrintTo(const Window& w, std::ostream* os) {
    *os << w.name;
}

class Storm : public ::testing::TestWithParam<Window> {};

TEST_P(Storm, EveryRuleHoldsAfterEveryEvent) {
    const std::uint64_t seed = fromEnvironment("MELVORA_STORM_SEED", 0x4D454C564F5241ULL);
    const std::uint64_t events = fromEnvironment("MELVORA_STORM_EVENTS", 300'000);
    auto subject = GetParam().make();
    const Report report = run(*subject, seed, events);
    // Has to stop the test here: run() ends at the first broken rule, so the event count and the
    // visited places below would be incomplete.
    ASSERT_FALSE(report.failed) << report.text() << "  the whole storm again: MELVORA_STORM_SEED=0x"
                                << std::hex << seed;
    EXPECT_EQ(report.eventsFired, events);
    // EXPECT lets one run list every place that was missed. With a very small MELVORA_STORM_EVENTS
    // places can stay unvisited and fail here without a broken rule.
    for (const char* place : GetParam().places)
        EXPECT_GT(subject->reached().count(place) ? subject->reached().at(place) : 0, 0)
            << "the storm never reached: " << place;
}

INSTANTIATE_TEST_SUITE_P(
    EachWindow, Storm,
    ::testing::Values(Window{"StartWindow",
                             startWindow,
                             {"window opened", "program ended", "SPACE moved the focus",
                              "the move switch moved the focus", "a menu entry opened"}},
                      Window{"ChiSei",
                             pupilWindow,
                             {"name chosen", "page turned", "SPACE moved the focus",
                              "the move switch moved the focus", "the scan moved the focus",
                              "the scan rested", "program ended"}},
                      Window{"Exercise1",
                             exercise1,
                             {"help panel shown", "answer right", "applause", "message of the third refusal",
                              "left by its own key", "SPACE moved the focus", "a click moved the focus",
                              "the move switch moved the focus", "third exercise or later"}},
                      Window{"Exercise2",
                             exercise2,
                             {"help panel shown", "answer right", "applause", "message of the third refusal",
                              "left by its own key", "SPACE moved the focus", "a click moved the focus",
                              "the move switch moved the focus", "third exercise or later"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The storm's own machinery, on a window with a planted fault: its rule
// breaks once "B" has come after "A", whatever else came between.
class Planted final : public Subject {
public:
    std::string name() const override { return "planted"; }
    // Clears both flags for each replay; an A left over from an earlier one would make a lone B
    // seem enough, and shrinking would go wrong.
    void open(std::uint64_t) override { sawA_ = sawB_ = false; }
    // The codes 0 to 199 include 'A' (65) and 'B' (66), each with a chance of 1 in 200, so a run
    // of 2000 events almost surely holds an A with a B after it.
    Event next(Dice& dice) override { return {Kind::KeyDown, dice.below(200), 0}; }
    void fire(const Event& e) override {
        if (e.a == 'A') sawA_ = true;
        // Order matters: B, A, B breaks the rule at the third event, and shrinking drops the first
        // B.
        if (e.a == 'B' && sawA_) sawB_ = true;
    }
    std::string check() override { return sawB_ ? "no B after A: it came" : ""; }
    std::string describe(const Event& e) const override { return std::string(1, static_cast<char>(e.a)); }

private:
    bool sawA_ = false, sawB_ = false;
};

TEST(StormMachinery, AFailureShrinksToTheEventsThatShowItAndReplaysFromItsSeed) {
    Planted planted;
    const Report report = run(planted, 7, 1'000'000);
    ASSERT_TRUE(report.failed);
    EXPECT_EQ(report.broken, "no B after A: it came");
    EXPECT_EQ(report.described, (std::vector<std::string>{"A", "B"}));
    EXPECT_LT(report.eventsFired, 1'000'000u) << "the storm stops at the first broken rule";
    Failure failure;
    ASSERT_TRUE(replay(planted, report.seed, report.shortest, failure));
    // The position counts from 0, so 1 is the B; the report's text below numbers the same event 2.
    EXPECT_EQ(failure.at, 1u);
    const std::string text = report.text();
    EXPECT_NE(text.find("run seed 0x"), std::string::npos) << text;
    EXPECT_NE(text.find("1. A\n    2. B"), std::string::npos) << text;
}

// Nothing is fired here, since the events must not depend on the window's state. The descriptions
// are compared because Event has no equality operator, and they are what a report shows.
TEST(StormMachinery, TheSameSeedFiresTheSameEvents) {
    for (auto make : {startWindow, pupilWindow, exercise1, exercise2}) {
        auto a = make(), b = make();
        Dice da(99), db(99);
        a->open(99);
        b->open(99);
        for (int i = 0; i < 5000; ++i) {
            const Event ea = a->next(da), eb = b->next(db);
            ASSERT_EQ(a->describe(ea), b->describe(eb)) << a->name() << ", event " << i;
        }
    }
}

}  // namespace
}  // namespace melvora::storm
