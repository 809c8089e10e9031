// One frame of the presentation scene at 1280x720, drawn offscreen (on the software rasterizer
// where there is no GPU), waiting until the picture is finished.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include "platform/content/BuildList.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/World.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"

namespace compline {
namespace {

void RenderPresentationFrame(benchmark::State& state) {
    ComponentRegistry registry;
    RegisterRenderComponents(registry);
    World world;
    RenderSettings settings;
    settings.mode = RenderMode::Offscreen;
    settings.width = 1280;
    settings.height = 720;
    Renderer& renderer = InstallRenderer(world, settings);
    ContentLoader& loader = world.AddSystem<ContentLoader>(COMPLINE_CONTENT_DIR, registry);
    RegisterRenderSettings(loader);
    world.SetSceneLoader(loader.AsSceneLoader());
    std::vector<SceneEntry> scenes;
    std::string error;
    const SceneEntry* entry = nullptr;
    if (LoadBuildList(COMPLINE_CONTENT_DIR, scenes, error)) {
        world.SetBuildList(scenes);
        entry = world.FindScene("presentation");
    }
    if (renderer.mode() != RenderMode::Offscreen || entry == nullptr || !world.LoadSceneNow(*entry, error)) {
        state.SkipWithError(error.empty() ? "no offscreen renderer" : error.c_str());
        return;
    }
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
BENCHMARK(RenderPresentationFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("quality")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace compline

BENCHMARK_MAIN();
