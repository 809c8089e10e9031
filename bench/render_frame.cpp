// A frame of a scene rendered offscreen at 1280x720, built the way the program builds the game:
// the interface, the 3D picture and everything else a frame does.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <filesystem>

#include "game/GameRuntime.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace compline {
namespace {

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
    world.Step(1.0 / 60.0);  // shaders, meshes and textures go to the GL side on the first frame
    glFinish();

    for (auto _ : state) {
        world.Step(1.0 / 60.0);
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

}  // namespace
}  // namespace compline

BENCHMARK_MAIN();
