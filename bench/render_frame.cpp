// Frames of a scene rendered offscreen at 1280x720, built the way the program builds the game: the
// interface, the 3D picture and everything else a frame does, each frame timed until its picture is
// finished. The school is drawn from every one of its viewpoints and along a walk through both
// floors, by one camera with the game camera's optics while the game runs on; both report the median
// and the 99th percentile of the frame at each quality level.
//
//   bench_render_frame [--shots DIR] [--render-scale S] [benchmark flags]
//
// --shots DIR saves the picture of every viewpoint and of every hundredth step of the walk, per
// quality level, to hold the look of one build against another's. --render-scale S draws the
// school's 3D picture at that scale whatever the level, to weigh another scale.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <time.h>
#include <algorithm>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/SchoolBench.h"
#include "game/GameRuntime.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Viewpoint.h"

namespace compline {
namespace {

using bench::kFrame;
using bench::Percentile;

std::filesystem::path shotsFolder;  // empty: no pictures saved
float renderScale = 0.0f;           // 0: the quality level's

constexpr double kPreRollStep = 0.1;  // in long steps until the first day's panel and message are gone
constexpr int kPreRollSteps = 80;
constexpr int kViewpointWarmFrames = 2;  // a new place uploads its meshes and builds its shader variants
constexpr int kViewpointFrames = 10;
constexpr float kWalkStride = 0.25f;  // metres of the walk a frame: every step of it, in fewer frames
constexpr float kWalkLookAhead = 2.0f;
constexpr float kEyeHeight = 1.4f;
constexpr int kWalkShotEvery = 100;

// The walk's corners on the floor: out of the start room, along the ground floor's corridors to
// the entrance shutter and back, up the stairs, through the upper hall and down the nuns' corridor.
const Vector3 kWalk[] = {
    {3.2f, 0.0f, 24.6f},  {3.3f, 0.0f, 20.3f},  {6.0f, 0.0f, 20.0f},  {7.5f, 0.0f, 19.5f},
    {7.5f, 0.0f, 11.0f},  {19.0f, 0.0f, 10.6f}, {23.5f, 0.0f, 10.5f}, {23.5f, 0.0f, 1.6f},
    {15.5f, 0.0f, 1.6f},  {23.5f, 0.0f, 1.7f},  {23.5f, 0.0f, 20.8f}, {22.0f, 0.0f, 21.2f},
    {19.8f, 0.0f, 21.0f}, {19.5f, 0.0f, 13.0f}, {21.2f, 0.0f, 12.5f}, {21.2f, 3.2f, 20.4f},
    {21.2f, 3.2f, 21.0f}, {19.0f, 3.2f, 19.0f}, {18.0f, 3.2f, 14.0f}, {11.0f, 3.2f, 14.0f},
    {18.0f, 3.2f, 14.1f}, {21.0f, 3.2f, 21.1f}, {23.5f, 3.2f, 21.0f}, {23.5f, 3.2f, 7.0f},
};

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

// The walk as one pose a frame: the eye follows the corners and looks a little ahead, down at the
// floor and from side to side as someone finding their way would.
std::vector<Pose> WalkPoses() {
    std::vector<Vector3> points;
    for (std::size_t i = 0; i + 1 < std::size(kWalk); ++i) {
        const Vector3 from = kWalk[i] + Vector3(0.0f, kEyeHeight, 0.0f);
        const Vector3 to = kWalk[i + 1] + Vector3(0.0f, kEyeHeight, 0.0f);
        const int steps = std::max(1, static_cast<int>(std::ceil(Math::Distance(from, to) / kWalkStride)));
        for (int s = 0; s < steps; ++s)
            points.push_back(Math::Lerp(from, to, static_cast<float>(s) / static_cast<float>(steps)));
    }
    points.push_back(kWalk[std::size(kWalk) - 1] + Vector3(0.0f, kEyeHeight, 0.0f));

    const auto ahead = static_cast<std::size_t>(kWalkLookAhead / kWalkStride);
    std::vector<Pose> poses;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vector3 target = points[std::min(i + ahead, points.size() - 1)];
        Vector3 direction = target - points[i];
        direction.y = 0.0f;
        Quaternion rotation = poses.empty() ? Quaternion(1.0f, 0.0f, 0.0f, 0.0f) : poses.back().rotation;
        if (Math::Magnitude(direction) >= 1e-3f) {
            const float sway = 15.0f * std::sin(static_cast<float>(i) * 0.03f);
            const Quaternion heading = Math::LookRotation(Math::Normalized(direction), Vectors::up);
            rotation = heading * Math::Euler(8.0f, sway, 0.0f);
        }
        poses.push_back(Pose{points[i], rotation});
    }
    return poses;
}

double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The frame's wall time until its picture is finished, and the processor time of every thread it
// took (which a busy machine does not inflate as much) added to `cpu`.
double TimedFrame(World& world, double& cpu) {
    const double cpuBefore = ProcessCpuMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    world.Step(kFrame);
    glFinish();
    const double wall =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    cpu += ProcessCpuMilliseconds() - cpuBefore;
    return wall;
}

void CaptureShot(Renderer& renderer, const std::string& name, const int quality) {
    if (shotsFolder.empty()) return;
    std::string file = "q";
    file += std::to_string(quality);
    file += '_';
    file += name;
    file += ".png";
    renderer.CaptureNextFrame(shotsFolder / file);
}

// The school as the program starts it, drawn offscreen at the quality asked, some seconds into the
// first day, with one camera of its own; false with the benchmark skipped when any of it fails.
struct RenderedSchool {
    GameRuntime runtime;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
    std::vector<Viewpoint*> viewpoints;

    RenderedSchool() : runtime(Settings()) {}

    static GameRuntimeSettings Settings() {
        GameRuntimeSettings settings = bench::SchoolSettings("compline-bench-render");
        settings.renderMode = RenderMode::Offscreen;
        return settings;
    }

    bool Start(benchmark::State& state, const int quality) {
        std::string error;
        if (!bench::StartSchool(runtime, error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        World& world = runtime.world();
        for (int i = 0; i < kPreRollSteps; ++i)
            world.Step(kPreRollStep);
        world.application().SetQualityLevel(quality);
        renderer = Renderer::Of(world);
        if (renderer != nullptr) renderer->SetRenderScale(renderScale);
        viewpoints = world.FindObjectsOfType<Viewpoint>(true);
        if (renderer == nullptr || renderer->mode() != RenderMode::Offscreen || viewpoints.empty()) {
            state.SkipWithError("no offscreen picture, or a school without viewpoints");
            return false;
        }
        camera = Viewpoint::ShowFrom(world, viewpoints.front()->displayName(), error);
        if (camera == nullptr) {
            state.SkipWithError(error.c_str());
            return false;
        }
        return true;
    }

    void Place(const Vector3& position, const Quaternion& rotation) {
        camera->transform().SetPositionAndRotation(position, rotation);
    }
    void Place(const Viewpoint& viewpoint) {
        Place(viewpoint.transform().position(), viewpoint.transform().rotation());
    }
};

void ReportFrames(benchmark::State& state, const std::vector<double>& frames, const double cpu,
                  const Renderer& renderer) {
    state.counters["frame_p50_ms"] = Percentile(frames, 0.5);
    state.counters["frame_p99_ms"] = Percentile(frames, 0.99);
    state.counters["cpu_ms_per_frame"] = frames.empty() ? 0.0 : cpu / static_cast<double>(frames.size());
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["draw_calls"] = renderer.lastFrame().drawCalls;
}

void SchoolViewpoints(benchmark::State& state) {
    const int quality = static_cast<int>(state.range(0));
    RenderedSchool school;
    if (!school.Start(state, quality)) return;
    World& world = school.runtime.world();
    for (const Viewpoint* viewpoint : school.viewpoints) {  // everything seen once
        school.Place(*viewpoint);
        world.Step(kFrame);
    }
    glFinish();

    std::vector<double> frames;
    double cpu = 0.0;
    std::string slowest;
    double slowestMedian = 0.0;
    for (auto _ : state) {
        for (const Viewpoint* viewpoint : school.viewpoints) {
            school.Place(*viewpoint);
            for (int i = 0; i < kViewpointWarmFrames; ++i)
                world.Step(kFrame);
            glFinish();
            std::vector<double> here;
            CaptureShot(*school.renderer, viewpoint->displayName(), quality);
            for (int i = 0; i < kViewpointFrames; ++i)
                here.push_back(TimedFrame(world, cpu));
            frames.insert(frames.end(), here.begin(), here.end());
            if (const double median = Percentile(here, 0.5); median > slowestMedian) {
                slowestMedian = median;
                slowest = viewpoint->displayName();
            }
        }
    }
    ReportFrames(state, frames, cpu, *school.renderer);
    state.counters["viewpoints"] = static_cast<double>(school.viewpoints.size());
    state.counters["slowest_p50_ms"] = slowestMedian;
    state.SetLabel("slowest: " + slowest);
}
BENCHMARK(SchoolViewpoints)
    ->DenseRange(0, 2)
    ->ArgName("quality")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void SchoolWalk(benchmark::State& state) {
    const int quality = static_cast<int>(state.range(0));
    RenderedSchool school;
    if (!school.Start(state, quality)) return;
    World& world = school.runtime.world();
    const std::vector<Pose> walk = WalkPoses();
    for (std::size_t i = 0; i < walk.size(); i += 8) {  // everything on the way seen once
        school.Place(walk[i].position, walk[i].rotation);
        world.Step(kFrame);
    }
    glFinish();

    std::vector<double> frames;
    double cpu = 0.0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < walk.size(); ++i) {
            school.Place(walk[i].position, walk[i].rotation);
            if (i % kWalkShotEvery == 0) CaptureShot(*school.renderer, "walk_" + std::to_string(i), quality);
            frames.push_back(TimedFrame(world, cpu));
        }
    }
    ReportFrames(state, frames, cpu, *school.renderer);
}
BENCHMARK(SchoolWalk)
    ->DenseRange(0, 2)
    ->ArgName("quality")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The first frames of a scene as it loads, from the game's own camera.
void RenderSceneFrame(benchmark::State& state, const char* scene) {
    GameRuntimeSettings settings;
    settings.renderMode = RenderMode::Offscreen;
    settings.dataDirectory = std::filesystem::temp_directory_path() / "compline-bench-render";
    GameRuntime runtime(settings);
    std::string error;
    if (runtime.Initialize(error) != GameRuntime::Startup::Ready || !runtime.LoadFirstScene(scene, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    World& world = runtime.world();
    Renderer& renderer = *Renderer::Of(world);
    world.application().SetQualityLevel(static_cast<int>(state.range(0)));
    world.Step(kFrame);  // shaders, meshes and textures go to the GL side on the first frame
    glFinish();

    for (auto _ : state) {
        world.Step(kFrame);
        glFinish();
    }
    state.counters["draw_calls"] = renderer.lastFrame().drawCalls;
    state.counters["triangles"] = renderer.lastFrame().triangles;
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

void RenderPresentationFrame(benchmark::State& state) {
    RenderSceneFrame(state, "presentation");
}
BENCHMARK(RenderPresentationFrame)
    ->DenseRange(0, 2)
    ->ArgName("quality")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void RenderSandboxFrame(benchmark::State& state) {
    RenderSceneFrame(state, "sandbox");
}
BENCHMARK(RenderSandboxFrame)->Arg(1)->ArgName("quality")->Unit(benchmark::kMillisecond)->UseRealTime();

void RenderSchoolFrame(benchmark::State& state) {
    RenderSceneFrame(state, "school");
}
BENCHMARK(RenderSchoolFrame)
    ->DenseRange(0, 2)
    ->ArgName("quality")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Takes --shots DIR and --render-scale S off the command line before the benchmark library reads
// the rest.
void TakeOwnFlags(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc) {
            shotsFolder = argv[++i];
            std::filesystem::create_directories(shotsFolder);
            continue;
        }
        if (std::strcmp(argv[i], "--render-scale") == 0 && i + 1 < argc) {
            renderScale = std::strtof(argv[++i], nullptr);
            continue;
        }
        argv[kept++] = argv[i];
    }
    argc = kept;
}

}  // namespace
}  // namespace compline

int main(int argc, char** argv) {
    compline::TakeOwnFlags(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
