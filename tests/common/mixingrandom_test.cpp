#include "common/mixingrandom.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace melvora {
namespace {

std::vector<double> drawsOf(Random& random, int n) {
    std::vector<double> draws;
    for (int i = 0; i < n; ++i) draws.push_back(random.draw());
    return draws;
}

// Readings the program meets: midnight, the morning, the last tick of the day.
constexpr std::array<float, 3> readings{0.0f, 36000.25f, 86399.99f};

TEST(MixingRandom, DrawsAreUniformOverZeroToOne) {
    MixingRandom random;
    std::array<int, 10> buckets{};
    bool finerThan32Bits = false;
    constexpr int n = 200000;
    for (int i = 0; i < n; ++i) {
        if (i % 1000 == 0) random.seed(readings[static_cast<std::size_t>(i / 1000) % readings.size()]);
        const double r = random.draw();
        ASSERT_GE(r, 0.0);
        ASSERT_LT(r, 1.0);
        ++buckets[static_cast<std::size_t>(r * 10)];
        const double scaled = std::ldexp(r, 32);
        finerThan32Bits = finerThan32Bits || scaled != std::floor(scaled);
    }
    for (int count : buckets) EXPECT_NEAR(count, n / 10, n / 100);  // some 20 standard deviations
    EXPECT_TRUE(finerThan32Bits);
}

// A layout and the colouring after it seed within one clock tick: the second
// must not draw what the first drew.
TEST(MixingRandom, SeedingAgainWithTheSameReadingDoesNotRepeatTheDraws) {
    for (float reading : readings) {
        MixingRandom random;
        random.seed(reading);
        const std::vector<double> first = drawsOf(random, 3);
        random.seed(reading);
        const std::vector<double> second = drawsOf(random, 3);
        random.seed(reading);
        random.seed(reading);
        const std::vector<double> afterTwoSeedings = drawsOf(random, 3);
        EXPECT_NE(first, second) << reading;
        EXPECT_NE(first, afterTwoSeedings) << reading;
        EXPECT_NE(second, afterTwoSeedings) << reading;
    }
}

// Seeding stirs the reading into what the generator has been through; it
// does not put every generator on one sequence per reading.
TEST(MixingRandom, SeedingMixesIntoTheRunningStateInsteadOfRestarting) {
    MixingRandom fresh;
    MixingRandom used;
    drawsOf(used, 5);
    MixingRandom otherStart(12345);
    fresh.seed(36000.25f);
    used.seed(36000.25f);
    otherStart.seed(36000.25f);
    const std::vector<double> a = drawsOf(fresh, 3);
    EXPECT_NE(a, drawsOf(used, 3));
    EXPECT_NE(a, drawsOf(otherStart, 3));
}

TEST(MixingRandom, TheSameStartAndReadingsGiveTheSameDraws) {
    MixingRandom a(7);
    MixingRandom b(7);
    for (float reading : readings) {
        a.seed(reading);
        b.seed(reading);
        EXPECT_EQ(drawsOf(a, 4), drawsOf(b, 4)) << reading;
    }
}

// Nearby readings, a hundredth of a second apart, land on unrelated draws.
TEST(MixingRandom, NeighbouringReadingsGiveDifferentDraws) {
    MixingRandom a(7);
    MixingRandom b(7);
    a.seed(36000.25f);
    b.seed(std::nextafter(36000.25f, 86400.0f));
    EXPECT_NE(drawsOf(a, 3), drawsOf(b, 3));
}

}  // namespace
}  // namespace melvora
