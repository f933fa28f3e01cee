// What one answer of the teacher's record costs the window's thread: keep()
// returns once the line is written and flushed to the disk. It must stay well
// under one frame (16.7 ms at 60 Hz).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "record/filerecord.h"
#include "record/storedrecord.h"

namespace {

using namespace melvora;

RecordEvent answer(int i) {
    RecordEvent e;
    e.kind = RecordEvent::Kind::Check;
    e.exercise = 2;
    e.operation = i;
    e.asked = "3/5";
    e.answer = "2/5";
    e.parts = 5;
    e.coloured = 2;
    e.seconds = 8.5;
    e.ways = ways::mouse | ways::automaticScanning;
    e.presses = 7;
    return e;
}

// The folder is the one in MELVORA_BENCH_FOLDER, so that a shared network
// folder can be measured too; by default a new one beside the others in /tmp.
void KeepOneAnswer(benchmark::State& state) {
    std::string folder;
    if (const char* given = std::getenv("MELVORA_BENCH_FOLDER")) {
        folder = given;
    } else {
        char name[] = "/var/tmp/melvora-bench-XXXXXX";
        if (!::mkdtemp(name)) {
            state.SkipWithError("no folder");
            return;
        }
        folder = name;
    }
    {
        record::FileRecord store(folder, "Anna", "aula-3", nullptr);
        int i = 0;
        double worst = 0;
        for (auto _ : state) {
            const auto from = std::chrono::steady_clock::now();
            store.keep(answer(++i));
            worst = std::max(
                worst,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count());
        }
        state.SetItemsProcessed(state.iterations());
        state.counters["worst_ms"] = worst;  // the longest one answer waited
    }
    if (!std::getenv("MELVORA_BENCH_FOLDER")) std::filesystem::remove_all(folder);
}
BENCHMARK(KeepOneAnswer)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

void FormatOneLine(benchmark::State& state) {
    record::StoredRecord r{record::isoTimeNow(), "Anna", "aula-3", "1.2", answer(1)};
    for (auto _ : state) benchmark::DoNotOptimize(record::formatLine(r));
}
BENCHMARK(FormatOneLine);

}  // namespace
