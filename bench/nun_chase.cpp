// A frame of the school with the Nun chasing the child, every system on and no picture: the child
// waits at the far end of the start room while she comes in at the other, sees it, runs and strikes;
// every five seconds both are put back. Reports the median and the 99th percentile of the whole frame
// over all frames and over the frames of the chase itself, and how much faster than real time the
// run goes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/SchoolBench.h"
#include "game/GameRuntime.h"
#include "game/flow/ProgressManager.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace compline {
namespace {

using bench::kFrame;
using bench::Percentile;
constexpr int kRoundFrames = 300;  // five seconds: seen, chased, caught, put back

bool Chasing(const NunState state) {
    return state == NunState::SEEN_PLAYER || state == NunState::FOLLOWING_PLAYER || state == NunState::ATTACK;
}

void NunChasingTheChild(benchmark::State& state) {
    GameRuntime runtime(bench::SchoolSettings("compline-bench-nun"));
    std::string error;
    if (!bench::StartSchool(runtime, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    World& world = runtime.world();
    MyController* const child = PlayersManager::Current();
    ZombieBehaviour* const nun = ZombieBehaviour::instance;
    if (child == nullptr || nun == nullptr) {
        state.SkipWithError("the school has no child or no Nun");
        return;
    }
    // the start room: the child at its spawn, the Nun 7 m ahead of it, facing it
    const Vector3 childAt = child->transform().position();
    const Vector3 ahead = Math::Normalized(
        Vector3(std::sin(185.0f * Math::kDegToRad), 0.0f, std::cos(185.0f * Math::kDegToRad)));
    const Vector3 nunAt = childAt + ahead * 7.0f + Vector3(0.0f, 0.3f, 0.0f);

    std::vector<double> frames, chase;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    int frame = 0;
    double simulated = 0.0, spent = 0.0;
    for (auto _ : state) {
        if (frame % kRoundFrames == 0) {
            if (ProgressManager::instance != nullptr)
                ProgressManager::instance->day = ProgressManager::kFirstDay;
            PlayersManager::instance->StartChild();
            child->transform().SetPosition(childAt);
            nun->ResetNun();
            nun->transform().SetPosition(nunAt);
            nun->transform().SetRotation(Math::LookRotation(-ahead, Vectors::up));
        }
        const double ms = bench::MeasuredFrame(world);
        frames.push_back(ms);
        if (Chasing(nun->state())) chase.push_back(ms);
        simulated += kFrame;
        spent += ms / 1000.0;
        ++frame;
    }
    state.counters["frame_mean_ms"] = bench::Mean(frames);
    state.counters["frame_p50_ms"] = Percentile(frames, 0.5);
    state.counters["frame_p99_ms"] = Percentile(frames, 0.99);
    state.counters["chase_p50_ms"] = Percentile(chase, 0.5);
    state.counters["chase_p99_ms"] = Percentile(chase, 0.99);
    state.counters["chase_frames"] = static_cast<double>(chase.size());
    state.counters["captures"] = world.trace().Count("attack");
    state.counters["times_real_time"] = spent > 0.0 ? simulated / spent : 0.0;
}
BENCHMARK(NunChasingTheChild)->Iterations(3000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace compline

BENCHMARK_MAIN();
