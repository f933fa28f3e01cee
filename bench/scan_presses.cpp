// What a right answer costs a pupil who scans, at a pace of one second: the
// presses and the seconds, by one switch (automatic scanning) and by two
// (move and press, one press a second), key by key and by rows, over every
// question of exercise 1 (its fourteen patterns) and every fraction of
// exercise 2 (n/d, d from 2 to 9). Played on the logic with a manual pace,
// so the figures are the pupil's, not the machine's.
#include <cstdio>
#include <string>
#include <vector>

#include "fakes/scanpupil.h"

namespace {

using namespace melvora::scanpupil;

struct Row {
    const char* hands;
    Hands h;
    bool rows;
};

void report(const char* exercise, const Row& r, const std::vector<Outcome>& runs) {
    std::vector<double> presses, seconds;
    int wrong = 0;
    for (const Outcome& o : runs) {
        presses.push_back(o.presses);
        seconds.push_back(o.seconds);
        if (!o.right) ++wrong;
    }
    std::printf("| %-10s | %-13s | %-5s | %6.1f | %6.0f | %6.1f | %6.1f |%s\n", exercise, r.hands,
                r.rows ? "rows" : "keys", median(presses), *std::ranges::max_element(presses),
                median(seconds), *std::ranges::max_element(seconds), wrong ? " NOT ALL RIGHT" : "");
}

}  // namespace

// One exercise on one fraction, as bench/scan_real.py met it in the real
// program: "1 3/4" or "2 5/8", by one switch or two, keys or rows.
int oneFraction(const char* exercise, const char* fraction) {
    int n = 0, d = 0;
    if (std::sscanf(fraction, "%d/%d", &n, &d) != 2) return 2;
    const std::vector<Row> rows{{"one switch", Hands::OneSwitch, false},
                                {"one switch", Hands::OneSwitch, true},
                                {"two switches", Hands::TwoSwitches, false},
                                {"two switches", Hands::TwoSwitches, true}};
    for (const Row& r : rows) {
        Outcome o;
        if (std::string(exercise) == "1") {
            // The first pattern whose answer is n/4.
            for (int pattern = 1; pattern <= 14; ++pattern) {
                std::string asked;
                o = exercise1(r.h, r.rows, pattern, &asked);
                if (asked == std::to_string(n) + "/4") break;
            }
        } else {
            o = exercise2(r.h, r.rows, n, d);
        }
        std::printf("exercise %s %d/%d %-12s %-4s: %2d presses, %5.1f s\n", exercise, n, d, r.hands,
                    r.rows ? "rows" : "keys", o.presses, o.seconds);
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 3) return oneFraction(argv[1], argv[2]);
    const std::vector<Row> rows{{"one switch", Hands::OneSwitch, false},
                                {"one switch", Hands::OneSwitch, true},
                                {"two switches", Hands::TwoSwitches, false},
                                {"two switches", Hands::TwoSwitches, true}};
    std::printf("| exercise   | hands         | scan  | presses median | max | seconds median | max |\n");
    for (const Row& r : rows) {
        std::vector<Outcome> runs;
        for (int pattern = 1; pattern <= 14; ++pattern) runs.push_back(exercise1(r.h, r.rows, pattern));
        report("exercise 1", r, runs);
    }
    for (const Row& r : rows) {
        std::vector<Outcome> runs;
        for (int d = 2; d <= 9; ++d)
            for (int n = 1; n < d; ++n) runs.push_back(exercise2(r.h, r.rows, n, d));
        report("exercise 2", r, runs);
    }
    std::printf("\nexercise 2, the two fractions measured by hand:\n");
    for (const Row& r : rows)
        for (const auto& [n, d] : {std::pair{4, 9}, std::pair{1, 7}}) {
            const Outcome o = exercise2(r.h, r.rows, n, d);
            std::printf("  %d/%d %-12s %-4s: %2d presses, %5.1f s\n", n, d, r.hands, r.rows ? "rows" : "keys",
                        o.presses, o.seconds);
        }
    for (const Row& r : rows) {
        std::string asked;
        const Outcome o = exercise1(r.h, r.rows, 6, &asked);
        std::printf("  exercise 1 %s %-12s %-4s: %2d presses, %5.1f s\n", asked.c_str(), r.hands,
                    r.rows ? "rows" : "keys", o.presses, o.seconds);
    }
    return 0;
}
