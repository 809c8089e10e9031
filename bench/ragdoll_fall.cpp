// A frame of the school while the Nun falls as a ragdoll, every system on and no picture: in the start
// room a blast 1.2 m from her throws her down, and every four seconds she is put together and thrown
// again. Reports the median and the 99th percentile of the whole frame over all frames and over the
// two seconds after each blast, while her bodies fly and land.
//
//   bench_ragdoll_fall [benchmark flags]
//   bench_ragdoll_fall --pictures DIR   pictures of her falling and lying, from three sides, instead
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "bench/SchoolBench.h"
#include "game/GameRuntime.h"
#include "game/nun/ZombieBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

namespace compline {
namespace {

using bench::kFrame;
using bench::Percentile;

constexpr int kRoundFrames = 240;  // four seconds: thrown, fallen, lying still
constexpr int kFallFrames = 120;   // the first two, while the bodies fly and land
const Vector3 kHerFeet{3.0f, 0.0f, 21.5f};
const Vector3 kBlastFromHer{0.0f, 0.2f, 1.2f};  // on her north side: she is thrown south
constexpr float kHerRootAboveFeet = 0.86f;

// Stands her at the spot, still and put together, and lets her clip pose the bones there.
void StandHer(World& world, ZombieBehaviour& nun) {
    if (nun.thrown()) nun.RecoverFromRagDollNow();
    nun.BlockNun();
    nun.transform().SetPosition(kHerFeet + Vector3(0.0f, kHerRootAboveFeet, 0.0f));
    nun.transform().SetRotation(Math::LookRotation(Vector3(0.0f, 0.0f, 1.0f), Vectors::up));
    world.Step(kFrame);
    world.Step(kFrame);
}

void RagdollFalling(benchmark::State& state) {
    GameRuntime runtime(bench::SchoolSettings("compline-bench-ragdoll"));
    std::string error;
    if (!bench::StartSchool(runtime, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    World& world = runtime.world();
    ZombieBehaviour* const nun = ZombieBehaviour::instance;
    if (nun == nullptr || nun->ragdollJoints.empty()) {
        state.SkipWithError("the school has no Nun with a ragdoll");
        return;
    }
    std::vector<double> frames, falling;
    frames.reserve(static_cast<std::size_t>(state.max_iterations));
    int frame = 0;
    double simulated = 0.0, spent = 0.0;
    for (auto _ : state) {
        if (frame % kRoundFrames == 0) {
            state.PauseTiming();
            StandHer(world, *nun);
            nun->StartRagDoll(kHerFeet + kBlastFromHer);
            state.ResumeTiming();
        }
        const double ms = bench::MeasuredFrame(world);
        frames.push_back(ms);
        if (frame % kRoundFrames < kFallFrames) falling.push_back(ms);
        simulated += kFrame;
        spent += ms / 1000.0;
        ++frame;
    }
    state.counters["frame_p50_ms"] = Percentile(frames, 0.5);
    state.counters["frame_p99_ms"] = Percentile(frames, 0.99);
    state.counters["fall_p50_ms"] = Percentile(falling, 0.5);
    state.counters["fall_p99_ms"] = Percentile(falling, 0.99);
    state.counters["fall_max_ms"] = Percentile(falling, 1.0);
    state.counters["blasts"] = static_cast<double>((frame + kRoundFrames - 1) / kRoundFrames);
    state.counters["times_real_time"] = spent > 0.0 ? simulated / spent : 0.0;
}
BENCHMARK(RagdollFalling)->Iterations(4800)->Unit(benchmark::kMillisecond);

// A camera of its own, over every other one, looking at her hips from a side.
Camera& PictureCamera(World& world) {
    GameObject& object = world.activeScene().CreateGameObject("Picture camera");
    Camera& camera = object.AddComponent<Camera>();
    camera.depth = 100.0f;
    camera.fieldOfView = 55.0f;
    camera.nearClipPlane = 0.05f;
    camera.farClipPlane = 30.0f;
    for (Canvas* canvas : world.FindObjectsOfType<Canvas>(true))
        canvas->SetEnabled(false);
    return camera;
}

// Her falling a quarter of a second after the blast and lying three seconds after it, each from her
// front, her left and behind her, as PNG files in `folder`.
int TakePictures(const std::filesystem::path& folder) {
    GameRuntimeSettings settings = bench::SchoolSettings("compline-bench-ragdoll-pictures");
    settings.renderMode = RenderMode::Offscreen;
    GameRuntime runtime(std::move(settings));
    std::string error;
    if (!bench::StartSchool(runtime, error)) {
        std::cerr << "bench_ragdoll_fall: " << error << "\n";
        return 1;
    }
    World& world = runtime.world();
    ZombieBehaviour* const nun = ZombieBehaviour::instance;
    Renderer* const renderer = Renderer::Of(world);
    if (nun == nullptr || renderer == nullptr) {
        std::cerr << "bench_ragdoll_fall: no Nun or no renderer\n";
        return 1;
    }
    std::filesystem::create_directories(folder);
    Camera& camera = PictureCamera(world);
    StandHer(world, *nun);
    nun->StartRagDoll(kHerFeet + kBlastFromHer);
    struct Moment {
        const char* name;
        int frames;  // since the blast
    };
    struct Side {
        const char* name;
        Vector3 from;  // from where she stood
    };
    const Side sides[] = {
        {"front", {0.0f, 1.3f, 2.6f}}, {"left", {-2.4f, 1.3f, -0.6f}}, {"back", {0.6f, 1.5f, -3.0f}}};
    int done = 0;
    for (const Moment moment : {Moment{"falling", 15}, Moment{"lying", 180}}) {
        while (done < moment.frames) {
            world.Step(kFrame);
            ++done;
        }
        world.time().SetTimeScale(0.0f);  // the same instant from every side
        const Vector3 hips = nun->ragdollJoints.size() > 10 && nun->ragdollJoints[10].rb
                                 ? nun->ragdollJoints[10].rb->transform().position()
                                 : nun->transform().position();
        for (const Side& side : sides) {
            camera.transform().SetPosition(kHerFeet + side.from);
            camera.transform().LookAt(hips);
            renderer->CaptureNextFrame(folder /
                                       (std::string("ragdoll_") + moment.name + "_" + side.name + ".png"));
            world.Step(kFrame);
        }
        world.time().SetTimeScale(1.0f);
    }
    for (const std::string& failure : renderer->captureErrors())
        std::cerr << "bench_ragdoll_fall: " << failure << "\n";
    return renderer->captureErrors().empty() ? 0 : 1;
}

}  // namespace
}  // namespace compline

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--pictures") == 0) return compline::TakePictures(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
