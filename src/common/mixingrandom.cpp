#include "common/mixingrandom.h"

#include <bit>

namespace melvora {

namespace {

constexpr std::uint64_t golden = 0x9E3779B97F4A7C15ULL;

// The splitmix64 finaliser: every input bit reaches every output bit.
constexpr std::uint64_t mix64(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

MixingRandom::MixingRandom(std::uint64_t initialState) {
    std::uint64_t x = initialState;
    for (std::uint64_t& word : state_) {
        x += golden;
        word = mix64(x);
    }
}

void MixingRandom::seed(float timeOfDay) {
    // The count of seedings makes the same reading stir in differently each
    // time; xor alone would undo a reading seeded twice in a row.
    ++seedings_;
    const std::uint64_t reading = std::bit_cast<std::uint32_t>(timeOfDay);
    const std::uint64_t stir = mix64((reading << 32) ^ mix64(seedings_ * golden));
    for (std::uint64_t& word : state_) word ^= mix64(stir ^ word);
    // xoshiro never leaves the all-zero state, should the stirring ever land there.
    if (state_ == std::array<std::uint64_t, 4>{}) state_[0] = golden;
    next();
}

double MixingRandom::draw() {
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

std::uint64_t MixingRandom::next() {
    const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = std::rotl(state_[3], 45);
    return result;
}

}  // namespace melvora
