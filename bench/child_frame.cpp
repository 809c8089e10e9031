// A frame of the school without its picture: the child walking across the start room while a bottle
// it keeps throwing bounces on the floor, with everything else the school runs (the Nun, the head-up
// display, routines, physics). Reports the median and the 99th percentile of the frame's update and
// physics, as the run report counts them, and of the whole frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/SchoolBench.h"
#include "game/GameRuntime.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/TakeableObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/InputTimeline.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace compline {
namespace {

using bench::kFrame;
using bench::Percentile;
constexpr int kWalkFrames = 100;  // about 5 m, then back to the start of the walk

void HoldStick(World& world, const float vertical) {
    TimelineEvent axis;
    axis.kind = TimelineEvent::Kind::Axis;
    axis.axis = Vector2(0.0f, vertical);
    InputSystem::Of(world)->Play(axis);
}

void ChildWalkingAndThrowing(benchmark::State& state) {
    GameRuntime runtime(bench::SchoolSettings("compline-bench-child"));
    std::string error;
    if (!bench::StartSchool(runtime, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    World& world = runtime.world();
    MyController* child =
        PlayersManager::instance != nullptr ? PlayersManager::instance->GetChild() : nullptr;
    GameObject* bottleObject = world.Find("bottle_start_room");
    TakeableObject* bottle = bottleObject != nullptr ? bottleObject->GetComponent<TakeableObject>() : nullptr;
    if (child == nullptr || bottle == nullptr) {
        state.SkipWithError("the school has no child or no bottle in the start room");
        return;
    }
    const Vector3 walkStart = child->transform().position();
    HoldStick(world, 1.0f);

    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    int frame = 0;
    for (auto _ : state) {
        if (frame % kWalkFrames == 0) {
            child->transform().SetPosition(walkStart);
            bottle->Touched(true, false);
        } else if (frame % kWalkFrames == 10) {
            PlayersManager::instance->OnReleaseButton();  // thrown ahead while walking
        }
        const auto start = std::chrono::steady_clock::now();
        world.Step(kFrame);
        frames.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        ++frame;
    }
    state.counters["frame_p50_ms"] = Percentile(frames, 0.5);
    state.counters["frame_p99_ms"] = Percentile(frames, 0.99);
    nlohmann::json categories = nlohmann::json::object();
    world.frameStats().WriteJson(categories);
    for (const char* category : {"update", "physics"}) {
        state.counters[std::string(category) + "_p50_ms"] = categories[category]["p50"].get<double>();
        state.counters[std::string(category) + "_p99_ms"] = categories[category]["p99"].get<double>();
    }
}
BENCHMARK(ChildWalkingAndThrowing)->Iterations(3000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace compline

BENCHMARK_MAIN();
