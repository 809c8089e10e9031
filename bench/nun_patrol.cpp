// A frame of the school as a new day begins and nobody touches the screen: the child stands in the
// start room while the Nun walks her random ways through the school, every system on and no picture.
// Reports the mean, the median and the 99th percentile of the whole frame, how many frames she
// spent walking, and how much faster than real time the run goes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/SchoolBench.h"
#include "game/GameRuntime.h"
#include "game/nun/ZombieBehaviour.h"
#include "platform/core/World.h"

namespace compline {
namespace {

using bench::kFrame;
using bench::Percentile;

void NunPatrolling(benchmark::State& state) {
    GameRuntime runtime(bench::SchoolSettings("compline-bench-patrol"));
    std::string error;
    if (!bench::StartSchool(runtime, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    World& world = runtime.world();
    const ZombieBehaviour* const nun = ZombieBehaviour::instance;
    if (nun == nullptr) {
        state.SkipWithError("the school has no Nun");
        return;
    }
    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    int walking = 0;
    for (auto _ : state) {
        frames.push_back(bench::MeasuredFrame(world));
        walking += nun->state() == NunState::RANDOM_WAY;
    }
    const double mean = bench::Mean(frames);
    state.counters["frame_mean_ms"] = mean;
    state.counters["frame_p50_ms"] = Percentile(frames, 0.5);
    state.counters["frame_p99_ms"] = Percentile(frames, 0.99);
    state.counters["walking_frames"] = walking;
    state.counters["captures"] = world.trace().Count("attack");
    state.counters["times_real_time"] = mean > 0.0 ? kFrame * 1000.0 / mean : 0.0;
}
// a hundred seconds of her rounds: several ways walked end to end, with the pauses between them
BENCHMARK(NunPatrolling)->Iterations(6000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace compline

BENCHMARK_MAIN();
