#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/World.h"

namespace compline {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kBones = 20;

// A chain of bones under the figure: "Bone0", "Bone0/Bone1", ...
std::vector<std::string> BuildChain(World& world, GameObject& figure) {
    std::vector<std::string> paths;
    Transform* parent = &figure.transform();
    std::string path;
    for (int i = 0; i < kBones; ++i) {
        const std::string name = "Bone" + std::to_string(i);
        parent = &world.activeScene().CreateGameObject(name, parent).transform();
        path += (path.empty() ? "" : "/") + name;
        paths.push_back(path);
    }
    return paths;
}

// A looping one-second clip that swings every bone and bobs it, with a footstep event per pass.
AnimationClip Swing(const std::vector<std::string>& paths, const float amplitude) {
    AnimationClip clip("swing");
    clip.SetWrapMode(WrapMode::Loop);
    for (const std::string& path : paths) {
        clip.SetCurve(path, ClipChannel::Rotation,
                      Vector3Curve::FromKeys({{0.0f, {-amplitude, 0, 0}},
                                              {0.25f, {0, amplitude * 0.5f, 0}},
                                              {0.5f, {amplitude, 0, 0}},
                                              {0.75f, {0, -amplitude * 0.5f, 0}},
                                              {1.0f, {-amplitude, 0, 0}}}));
        clip.SetCurve(
            path, ClipChannel::Position,
            Vector3Curve::FromKeys({{0.0f, {0, 0.1f, 0}}, {0.5f, {0, 0.12f, 0}}, {1.0f, {0, 0.1f, 0}}}));
    }
    clip.AddEvent({0.5f, "Step", {}});
    return clip;
}

// Hears the clips' footsteps, as a figure's sound behaviour would.
class Footsteps final : public Behaviour {
public:
    void Awake() override {
        RegisterMessage("Step", [this] { ++steps; });
    }
    int steps = 0;
};

// The animation step of one frame with N figures of 20 bones, each cross-fading between two
// clips half of the time, so that most frames blend.
void FiguresPerFrame(benchmark::State& state) {
    World world;
    const auto count = static_cast<int>(state.range(0));
    std::vector<Animation*> animations;
    for (int i = 0; i < count; ++i) {
        GameObject& figure = world.activeScene().CreateGameObject("Figure " + std::to_string(i));
        const std::vector<std::string> paths = BuildChain(world, figure);
        Animation& animation = figure.AddComponent<Animation>();
        animation.AddClip(Swing(paths, 20.0f), "walk");
        animation.AddClip(Swing(paths, 35.0f), "run");
        animation["run"].speed = 1.4f;
        animation.Play("walk");
        figure.AddComponent<Footsteps>();
        animations.push_back(&animation);
    }
    AnimationSystem& system = AnimationSystem::Of(world);
    world.Step(kFrame);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 60 == 0) {
            for (Animation* animation : animations)
                animation->CrossFade(animation->IsPlaying("run") ? "walk" : "run", 0.5f);
        }
        system.Animate();
    }
    state.SetItemsProcessed(state.iterations() * count * kBones);
}
BENCHMARK(FiguresPerFrame)->Arg(1)->Arg(50)->Arg(200);

}  // namespace
}  // namespace compline

BENCHMARK_MAIN();
