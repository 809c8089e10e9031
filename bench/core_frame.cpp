// Cost of the frame itself: behaviours' per-frame hooks and waiting routines.
#include <benchmark/benchmark.h>

#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace compline {
namespace {

// A behaviour doing a little real work each frame, as game behaviours do.
class Drifter : public Behaviour {
public:
    void Update() override { offset_ += time().deltaTime(); }
    // Reads the sum that Update builds up and counts frames only once it is past 1000; exactly
    // 1000 adds nothing.
    void LateUpdate() override { checks_ += offset_ > 1000.0f ? 1 : 0; }

private:
    float offset_ = 0.0f;
    int checks_ = 0;
};

class Waiter : public Behaviour {
public:
    Routine WaitForever() {
        // The co_await is the loop's only way to hand control back; without it the first resume
        // would never return.
        while (true)
            co_await NextFrame();
    }
    Routine WaitLong() {
        while (true)
            co_await Wait(1000.0f);
    }
};

// Building the world and its behaviours stays outside the timed loop, so only the steps are
// measured.
void FrameOfActiveBehaviours(benchmark::State& state) {
    World world;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        world.activeScene().CreateGameObject("drifter").AddComponent<Drifter>();
    // Takes the one step with real time in it before timing starts, so first-frame work stays out
    // of the figures.
    world.Step(1.0 / 60.0);
    for (auto _ : state)
        world.Step(0.0);  // no fixed step: the per-frame hooks only
    state.counters["behaviours"] = count;
    // One item is one behaviour's frame, Update and LateUpdate together: 100 iterations over 2000
    // behaviours give 200000 items.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FrameOfActiveBehaviours)->Arg(2000)->Unit(benchmark::kMicrosecond);

void ResumeWaitingRoutines(benchmark::State& state) {
    World world;
    const auto count = static_cast<int>(state.range(0));
    Waiter& waiter = world.activeScene().CreateGameObject("waiter").AddComponent<Waiter>();
    for (int i = 0; i < count; ++i)
        waiter.StartRoutine("wait", waiter.WaitForever());
    world.Step(1.0 / 60.0);
    for (auto _ : state)
        world.Step(0.0);  // each frame resumes every one of them
    state.counters["routines"] = count;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(ResumeWaitingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The counterpart of ResumeWaitingRoutines: the steps add up to 1/60, far short of the 1000 waited
// for, so no routine comes due while timed.
void CheckSleepingRoutines(benchmark::State& state) {
    World world;
    const auto count = static_cast<int>(state.range(0));
    Waiter& waiter = world.activeScene().CreateGameObject("waiter").AddComponent<Waiter>();
    for (int i = 0; i < count; ++i)
        waiter.StartRoutine("wait", waiter.WaitLong());
    world.Step(1.0 / 60.0);
    for (auto _ : state)
        world.Step(0.0);
    // No item rate is set here; the cost per routine is the frame time divided by this count.
    state.counters["routines"] = count;
}
BENCHMARK(CheckSleepingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace compline

BENCHMARK_MAIN();
