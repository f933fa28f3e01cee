// What a right answer costs a pupil who scans at one second a step, played
// on the logic: by rows, exercise 1 is much shorter than key after key, and
// exercise 2 no longer.
#include <gtest/gtest.h>

#include <vector>

#include "fakes/scanpupil.h"

namespace melvora {
namespace {

using namespace scanpupil;

struct Figures {
    double presses = 0, seconds = 0;
    bool allRight = true;
};

Figures exercise1Figures(Hands hands, bool rows) {
    std::vector<double> presses, seconds;
    Figures f;
    for (int pattern = 1; pattern <= 14; ++pattern) {
        const Outcome o = exercise1(hands, rows, pattern);
        presses.push_back(o.presses);
        seconds.push_back(o.seconds);
        f.allRight = f.allRight && o.right;
    }
    f.presses = median(presses);
    f.seconds = median(seconds);
    return f;
}

Figures exercise2Figures(Hands hands, bool rows) {
    std::vector<double> presses, seconds;
    Figures f;
    for (int d = 2; d <= 9; ++d)
        for (int n = 1; n < d; ++n) {
            const Outcome o = exercise2(hands, rows, n, d);
            presses.push_back(o.presses);
            seconds.push_back(o.seconds);
            f.allRight = f.allRight && o.right;
        }
    f.presses = median(presses);
    f.seconds = median(seconds);
    return f;
}

TEST(ScanPresses, Exercise1ByRowsTakesAtMostSixteenSecondsAndTenPressesByOneSwitch) {
    const Figures keys = exercise1Figures(Hands::OneSwitch, false);
    const Figures rows = exercise1Figures(Hands::OneSwitch, true);
    ASSERT_TRUE(keys.allRight && rows.allRight);
    EXPECT_LE(rows.seconds, 16.0);
    EXPECT_LE(rows.presses, 10.0);
    EXPECT_LT(rows.seconds, keys.seconds);
}

// Key by key the highlight goes to the key the pupil needs next and passes
// over the keys that would do nothing: close to rows.
TEST(ScanPresses, Exercise1KeyByKeyTakesAtMostTwelveSecondsAndEightPressesByOneSwitch) {
    const Figures keys = exercise1Figures(Hands::OneSwitch, false);
    ASSERT_TRUE(keys.allRight);
    EXPECT_LE(keys.seconds, 12.0);
    EXPECT_LE(keys.presses, 8.0);
    const Figures two = exercise1Figures(Hands::TwoSwitches, false);
    ASSERT_TRUE(two.allRight);
    EXPECT_LE(two.presses, 12.0) << "by two switches, key by key";
}

TEST(ScanPresses, Exercise1ByRowsTakesAtMostTwelvePressesByTwoSwitches) {
    const Figures keys = exercise1Figures(Hands::TwoSwitches, false);
    const Figures rows = exercise1Figures(Hands::TwoSwitches, true);
    ASSERT_TRUE(keys.allRight && rows.allRight);
    EXPECT_LE(rows.presses, 12.0);
    EXPECT_LT(rows.presses, keys.presses);
}

TEST(ScanPresses, Exercise2ByRowsIsNoSlower) {
    for (const Hands hands : {Hands::OneSwitch, Hands::TwoSwitches}) {
        const Figures keys = exercise2Figures(hands, false);
        const Figures rows = exercise2Figures(hands, true);
        ASSERT_TRUE(keys.allRight && rows.allRight);
        EXPECT_LE(rows.seconds, keys.seconds);
        EXPECT_LE(rows.presses, keys.presses);
    }
}

}  // namespace
}  // namespace melvora
