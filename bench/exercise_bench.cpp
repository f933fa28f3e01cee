// How much a pupil's key press costs the logic, against the copy of the view
// that the window makes after every event.
#include <benchmark/benchmark.h>

#include "common/keycodes.h"
#include "common/mixingrandom.h"
#include "exercise2/exercise2.h"

namespace {

using namespace melvora;

struct Quiet final : Clock, Sound, Dialogs, ExerciseNavigator {
    float now = 1000;
    float timeOfDay() override { return now += 0.01f; }
    void playAsync(const std::string&) override {}
    void information(const std::string&, const std::string&) override {}
    void showStartWindow() override {}
    void closeThisWindow() override {}
};

// One exercise by keyboard: build some picture, check it, take the help if
// offered, then start the next one.
void oneExercise(Exercise2& e) {
    auto press = [&](int code, int ch = 0) {
        e.keyDown(code, ch);
        e.keyUp(code);
    };
    press(keys::digit(3));
    for (int i = 0; i < e.denominatoreDato() - 1; ++i) press(keys::enter, 13);
    press(keys::digit(1));
    for (int i = 0; i < e.numeratoreDato(); ++i) press(keys::enter, 13);
    press(keys::letter('V'));
    press(keys::enter, 13);
    if (e.view().helpVisible) press(keys::letter('S'), 's');
    press(keys::letter('N'), 'n');
}

void BM_ExerciseByKeyboard(benchmark::State& state) {
    Quiet q;
    MixingRandom random;
    Exercise2 e({q, random, q, q, q, "."});
    e.Load();
    e.Activate();
    for (auto _ : state) {
        oneExercise(e);
        benchmark::DoNotOptimize(e.view());
    }
}
BENCHMARK(BM_ExerciseByKeyboard);

// The baseline: copying the whole view once, as the window does per event.
void BM_CopyView(benchmark::State& state) {
    Quiet q;
    MixingRandom random;
    Exercise2 e({q, random, q, q, q, "."});
    e.Load();
    for (auto _ : state) {
        ExerciseView copy = e.view();
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyView);

}  // namespace
