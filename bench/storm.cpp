// The storm at length: ten million seeded random events per window (or as
// many as the first argument says), every rule checked after each one, and
// the same events fired without the checks as the baseline of the same run.
//   ./storm_bench [events per window] [seed]
#include "storm/storm.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace melvora::storm;
using Clock = std::chrono::steady_clock;

double secondsFor(Subject& subject, std::uint64_t seed, std::uint64_t events, bool checked, Report& report) {
    const auto start = Clock::now();
    report = run(subject, seed, events, 2000, checked);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::uint64_t events = argc > 1 ? std::strtoull(argv[1], nullptr, 0) : 10'000'000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 0) : 0x53544F524DULL;
    std::printf("storm: %llu events per window, seed 0x%llx\n", static_cast<unsigned long long>(events),
                static_cast<unsigned long long>(seed));
    std::printf("%-14s %16s %20s %14s\n", "window", "events/s checked", "events/s unchecked", "checks cost");
    int failures = 0;
    for (auto make : {startWindow, exercise1, exercise2}) {
        auto subject = make();
        Report plain, checked;
        const double base = secondsFor(*subject, seed, events, false, plain);
        const double full = secondsFor(*subject, seed, events, true, checked);
        std::printf("%-14s %16.0f %20.0f %13.2fx\n", subject->name().c_str(),
                    static_cast<double>(checked.eventsFired) / full,
                    static_cast<double>(plain.eventsFired) / base,
                    (full / static_cast<double>(checked.eventsFired)) /
                        (base / static_cast<double>(plain.eventsFired)));
        if (checked.failed) {
            ++failures;
            std::printf("%s", checked.text().c_str());
        }
    }
    return failures == 0 ? 0 : 1;
}
