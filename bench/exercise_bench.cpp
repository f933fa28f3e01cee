// How much a pupil's exercise costs the logic, played by keyboard in each of
// the ways it can go (right at once, wrong then "SI", three times wrong and
// "NO" with the message), against the copy of the view that the window makes
// after every event: the baseline of the same run.
#include <benchmark/benchmark.h>

#include "common/keycodes.h"
#include "common/mixingrandom.h"
#include "exercise1/exercise1.h"
#include "exercise2/exercise2.h"

namespace {

using namespace melvora;

struct Quiet final : Clock, Sound, Dialogs, ExerciseNavigator {
    float now = 1000;
    int messages = 0;
    float timeOfDay() override { return now += 0.01f; }
    void playAsync(const std::string&) override {}
    void information(const std::string&, const std::string&) override { ++messages; }
    void showStartWindow() override {}
    void closeThisWindow() override {}
};

enum class Play { Right, WrongThenSi, ThreeNo };

void press(ExerciseScreen& e, int code, int character = 0) {
    e.keyDown(code, character);
    e.keyUp(code);
}

// Exercise 2: the target's picture, or one coloured part on an empty square,
// which is wrong whatever the target.
void answer(Exercise2& e, bool right) {
    press(e, keys::digit(3));
    if (right)
        for (int i = 0; i < e.denominatoreDato() - 1; ++i) press(e, keys::enter, 13);
    press(e, keys::digit(1));
    for (int i = 0; i < (right ? e.numeratoreDato() : 1); ++i) press(e, keys::enter, 13);
    press(e, keys::letter('V'));
    press(e, keys::enter, 13);
}

// Exercise 1: the coloured quarters, or 1/2, which a figure in quarters never is.
void answer(Exercise1& e, bool right) {
    press(e, right ? keys::digit(e.rispostaAttesa()[0] - '0') : keys::digit(1));
    press(e, keys::letter('L'), 'l');
    press(e, right ? keys::digit(4) : keys::digit(2));
    press(e, keys::letter('V'), 'v');
    press(e, keys::enter, 13);
}

// Returns whether the answer was taken as right.
template <class Exercise>
bool oneExercise(Exercise& e, Play play) {
    bool right = false;
    switch (play) {
        case Play::Right:
            answer(e, true);
            right = e.view().lblEsito == "Esatto";
            break;
        case Play::WrongThenSi:
            answer(e, false);
            press(e, keys::letter('S'), 's');
            break;
        case Play::ThreeNo:
            for (int refusal = 0; refusal < 3; ++refusal) {
                answer(e, false);
                press(e, keys::letter('N'), 'n');  // the third brings the message and the answer
            }
            break;
    }
    press(e, keys::letter('N'), 'n');  // "Nuova frazione"
    return right;
}

template <class Exercise>
void BM_Exercise(benchmark::State& state) {
    const auto play = static_cast<Play>(state.range(0));
    Quiet q;
    MixingRandom random;
    Exercise e({q, random, q, q, q, "."});
    e.Load();
    e.Activate();
    long right = 0;
    const long wrongBefore = e.score().wrong();
    for (auto _ : state) {
        right += oneExercise(e, play) ? 1 : 0;
        benchmark::DoNotOptimize(e.view());
    }
    // What was played, per exercise, so that a run that went astray shows
    // (the score's own count of right answers stops at 32767).
    state.counters["right"] =
        benchmark::Counter(static_cast<double>(right), benchmark::Counter::kAvgIterations);
    state.counters["wrong"] = benchmark::Counter(static_cast<double>(e.score().wrong() - wrongBefore),
                                                 benchmark::Counter::kAvgIterations);
    state.counters["messages"] = benchmark::Counter(q.messages, benchmark::Counter::kAvgIterations);
}

void plays(benchmark::internal::Benchmark* b) {
    b->ArgName("play");
    for (Play p : {Play::Right, Play::WrongThenSi, Play::ThreeNo}) b->Arg(static_cast<int>(p));
}
BENCHMARK(BM_Exercise<Exercise1>)->Apply(plays);
BENCHMARK(BM_Exercise<Exercise2>)->Apply(plays);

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
