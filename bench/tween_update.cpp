#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace compline {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A frame of the tween step with N looping moves running, each on its own object.
void MovesPerFrame(benchmark::State& state) {
    World world;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        Transform& crate = world.activeScene().CreateGameObject("Crate " + std::to_string(i)).transform();
        Tweens::Move(crate, {1.0f, static_cast<float>(i), 0.0f}, 2.0f).SetLoops(-1, LoopType::Yoyo);
    }
    TweenManager& tweens = TweenManager::Of(world);
    world.Step(kFrame);
    for (auto _ : state)
        tweens.AfterUpdate();
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(MovesPerFrame)->Arg(100)->Arg(1000)->Arg(10000);

// Starting and finishing short tweens, as a busy interface does: N tweens of two frames each,
// started every frame.
void ChurnPerFrame(benchmark::State& state) {
    World world;
    Transform& panel = world.activeScene().CreateGameObject("Panel").transform();
    const auto count = static_cast<int>(state.range(0));
    float alpha = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            Tweens::To(
                panel, [&] { return alpha; }, [&](const float value) { alpha = value; }, 1.0f, 2.0f / 60.0f);
        }
        world.Step(kFrame);
    }
    benchmark::DoNotOptimize(alpha);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ChurnPerFrame)->Arg(10)->Arg(100);

}  // namespace
}  // namespace compline

BENCHMARK_MAIN();
