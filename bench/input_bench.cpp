// What one input event costs the input model: a pointer move over exercise
// 2's nine keys with the dwell on (the window refreshes the keys before each
// move, as it does), and a switch press and release with acceptance and pause.
#include <benchmark/benchmark.h>

#include <vector>

#include "common/keycodes.h"
#include "input/inputmodel.h"

namespace {

using namespace melvora;

// Exercise 2's keypad at its layout's size, in pixels.
std::vector<InputModel::Target> keypad() {
    return {
        {0, 483, 303, 183, 52, false, false}, {1, 670, 358, 56, 51, true, true},
        {2, 728, 358, 56, 51, true, true},    {3, 483, 357, 183, 51, false, false},
        {4, 670, 306, 56, 51, true, true},    {5, 728, 305, 56, 51, true, true},
        {6, 485, 412, 298, 51, true, false},  {7, 485, 462, 298, 51, false, false},
        {8, 485, 514, 297, 51, false, false},
    };
}

// The pointer wanders over the keys as an eye does: mostly small jitter on
// one key, now and then a jump to another.
void PointerMoveWithDwell(benchmark::State& state) {
    InputModel m({1000, {}, false, 0, 0});
    const auto keys = keypad();
    InputModel::Ms now = 0;
    int i = 0;
    for (auto _ : state) {
        now += 8;
        ++i;
        const auto& k = keys[static_cast<std::size_t>((i / 200) % 9)];
        m.setTargets(keys, now);
        m.pointerAt(k.x + k.width / 2 + (i % 7) - 3, k.y + k.height / 2 + (i % 5) - 2, now);
        m.tick(now);
        benchmark::DoNotOptimize(m.take());
        benchmark::DoNotOptimize(m.fill(now));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PointerMoveWithDwell);

void SwitchPressWithAcceptanceAndPause(benchmark::State& state) {
    constexpr int f7 = 1000;
    InputModel m({0, {f7}, true, 200, 300});
    InputModel::Ms now = 0;
    for (auto _ : state) {
        m.keyDown(f7, keys::other, 0, now);
        now += 250;
        m.tick(now);
        m.keyUp(f7, keys::other, now);
        now += 400;
        benchmark::DoNotOptimize(m.take());
        benchmark::DoNotOptimize(m.nextWake());
    }
    state.SetItemsProcessed(state.iterations() * 3);  // press, tick, release
}
BENCHMARK(SwitchPressWithAcceptanceAndPause);

void KeyNotTaken(benchmark::State& state) {
    InputModel m({1000, {1000}, true, 200, 300});
    for (auto _ : state) benchmark::DoNotOptimize(m.keyDown(65, keys::letter('A'), 'a', 0));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(KeyNotTaken);

}  // namespace
