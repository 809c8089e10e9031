// The saved game of the school as the first day begins: the save written at the start of a day (the
// parts gathered, the text made and committed to the settings store) and the continue that reads it
// back (read from the store, checked against the school and every part put back). Reports the
// median, the 99th percentile and the longest of each, in milliseconds, and the size of the text;
// each should stay within 5 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench/SchoolBench.h"
#include "game/GameRuntime.h"
#include "game/flow/SaveSystem.h"
#include "game/flow/SavedGame.h"
#include "game/flow/SavedKeys.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace compline {
namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(const Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void Report(benchmark::State& state, std::vector<double> samples) {
    state.counters["p50_ms"] = bench::Percentile(samples, 0.5);
    state.counters["p99_ms"] = bench::Percentile(samples, 0.99);
    state.counters["max_ms"] = bench::Percentile(samples, 1.0);
}

// The school at the start of its first day, with its save system; null with the state skipped.
SaveSystem* SchoolSaves(benchmark::State& state, GameRuntime& runtime) {
    std::string error;
    if (!bench::StartSchool(runtime, error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    SaveSystem* const saves = SaveSystem::Of(runtime.world());
    if (saves == nullptr || saves->partCount() == 0) state.SkipWithError("the school has no saved parts");
    return saves;
}

void SaveTheDay(benchmark::State& state) {
    GameRuntime runtime(bench::SchoolSettings("compline-bench-save"));
    SaveSystem* const saves = SchoolSaves(state, runtime);
    if (saves == nullptr) return;
    std::vector<double> samples;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        saves->SaveTheDay();
        samples.push_back(MillisecondsSince(start));
    }
    Report(state, std::move(samples));
    state.counters["bytes"] = static_cast<double>(runtime.store().GetString(SavedKeys::kSavedGame).size());
    state.counters["parts"] = static_cast<double>(saves->partCount());
}
BENCHMARK(SaveTheDay)->Iterations(500)->Unit(benchmark::kMillisecond);

void ContinueTheDay(benchmark::State& state) {
    GameRuntime runtime(bench::SchoolSettings("compline-bench-continue"));
    SaveSystem* const saves = SchoolSaves(state, runtime);
    if (saves == nullptr) return;
    saves->SaveTheDay();
    std::vector<double> samples;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        SavedGame::Read read = SavedGame::ReadFrom(runtime.store());
        if (!read.game) {
            state.SkipWithError(read.problem.c_str());
            return;
        }
        saves->Continue(std::move(*read.game));
        const std::optional<SaveSystem::Resume> resume = saves->ResumeTheGame();
        if (!resume) {
            state.SkipWithError("the school refused its own save");
            return;
        }
        for (const SaveRestore& restore : resume->before)
            restore();
        for (const SaveRestore& restore : resume->after)
            restore();
        samples.push_back(MillisecondsSince(start));
    }
    Report(state, std::move(samples));
}
BENCHMARK(ContinueTheDay)->Iterations(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace compline

BENCHMARK_MAIN();
