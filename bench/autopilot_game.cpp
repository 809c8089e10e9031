// Whole games played by the autopilot, headless and without pictures, as `--autopilot` plays them:
// from the school's first frame to the escape or the last capture, on easy. Times each game on the
// wall clock and reports how much faster than real time it ran, how long the autopilot's own
// thinking took per frame, and how the game ended.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>

#include "bench/SchoolBench.h"
#include "game/GameRuntime.h"
#include "game/autopilot/Autopilot.h"
#include "game/flow/ProgressManager.h"
#include "game/flow/RunOptions.h"
#include "game/interface/GameUIController.h"
#include "platform/core/World.h"

namespace compline {
namespace {

constexpr double kLongestGame = 3600.0;  // game seconds: a game that lasts longer is cut off

bool Over() {
    const GameUIController* const hud = GameUIController::instance;
    return hud != nullptr && (hud->completed || hud->gameOver);
}

void AutopilotGame(benchmark::State& state) {
    const auto seed = static_cast<std::uint32_t>(state.range(0));
    double gameSeconds = 0.0;
    double wallSeconds = 0.0;
    for (auto _ : state) {
        RunOptions::Clear();
        RunOptions::difficulty = 0;
        RunOptions::autopilot = true;
        GameRuntimeSettings settings = bench::SchoolSettings("compline-bench-autopilot");
        settings.seed = seed;
        GameRuntime runtime(std::move(settings));
        std::string error;
        if (runtime.Initialize(error) != GameRuntime::Startup::Ready) {
            state.SkipWithError(error.c_str());
            return;
        }
        World& world = runtime.world();
        Autopilot::Install(world, seed);
        if (!runtime.LoadFirstScene("school", error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        while (!Over() && world.time().timeAsDouble() < kLongestGame)
            world.Step(bench::kFrame);
        wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds = world.time().timeAsDouble();
        const GameUIController* const hud = GameUIController::instance;
        state.counters["escaped"] = hud != nullptr && hud->completed ? 1 : 0;
        state.counters["day"] = ProgressManager::instance != nullptr ? ProgressManager::instance->day : 0;
        nlohmann::json report;
        world.WriteReport(report);
        state.counters["think_us_per_frame"] = report["autopilot"]["think_us_per_frame"].get<double>();
    }
    state.counters["game_seconds"] = gameSeconds;
    state.counters["wall_seconds"] = wallSeconds;
    state.counters["times_real_time"] = wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0;
}
BENCHMARK(AutopilotGame)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace compline

BENCHMARK_MAIN();
