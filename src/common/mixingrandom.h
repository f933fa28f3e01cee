#pragma once
#include <array>
#include <cstdint>

#include "common/ports.h"

namespace melvora {

// The program's generator: xoshiro256** with 53-bit uniform doubles.
//
// The clock reading ticks far slower than the program seeds: a layout and the
// colouring that follows it seed within the same tick. Restarting from the
// reading would make the second routine repeat the first one's draws, so a
// reading is stirred into the running state instead, and each seeding leaves
// the generator somewhere it has not been before.
class MixingRandom final : public Random {
public:
    static constexpr std::uint64_t defaultInitialState = 0x4D454C564F524121ULL;

    explicit MixingRandom(std::uint64_t initialState = defaultInitialState);

    void seed(float timeOfDay) override;
    double draw() override;

private:
    std::uint64_t next();

    std::array<std::uint64_t, 4> state_{};
    std::uint64_t seedings_ = 0;
};

}  // namespace melvora
