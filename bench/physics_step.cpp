/*
 * Times the fixed physics step alone, by calling FixedStep directly instead of stepping the whole
 * world. Playground loads the scene through the content system, then adds its own crates and balls
 * and keeps pointers to their bodies. Both benchmarks run some untimed steps first and throw slow
 * balls again before each step, so there is steady contact work. They differ in whether the crates
 * may sleep.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/content/BuildList.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/LayerTable.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace compline {
namespace {

constexpr float kStep = Time::kFixedDeltaTime;
constexpr int kResting = 200;
constexpr int kMoving = 20;

// The physics_playground scene with 200 crates resting on its floor and 20 balls kept bouncing.
class Playground {
public:
    // The order matters: the component types and the build list are in place before the scene is
    // looked up and loaded, and the crates and balls go into the scene that is active after that.
    // A failed load is logged and construction carries on.
    Playground() {
        std::string error;
        if (!LoadLayerTable(COMPLINE_CONTENT_DIR, error)) Log::Error(error);
        RegisterPhysicsComponents(registry_);
        std::vector<SceneEntry> scenes;
        if (!LoadBuildList(COMPLINE_CONTENT_DIR, scenes, error)) Log::Error(error);
        world.SetBuildList(std::move(scenes));
        ContentLoader& loader = world.AddSystem<ContentLoader>(COMPLINE_CONTENT_DIR, registry_);
        world.SetSceneLoader(loader.AsSceneLoader());
        physics = &InstallPhysics(world);
        const SceneEntry* entry = world.FindScene("physics_playground");
        if (entry == nullptr || !world.LoadSceneNow(*entry, error)) Log::Error("physics_playground: ", error);
        AddCrates();
        AddBalls();
    }

    // Balls that have slowed down are thrown up again, each its own way.
    void KeepBallsMoving() {
        for (std::size_t i = 0; i < balls.size(); ++i) {
            // Only speed is tested, not contact with the floor, so a slow ball is thrown wherever
            // it is.
            if (Math::Magnitude(balls[i]->velocity()) > 0.5f) continue;
            // The throw count turns the direction a little further each time: if the first call
            // throws every ball, ball 0 gets 0.1 rad and ball 1 gets 0.7 + 0.2 = 0.9.
            const float angle = static_cast<float>(i) * 0.7f + static_cast<float>(++throws_) * 0.1f;
            balls[i]->SetVelocity(Vector3(std::sin(angle), 4.0f, std::cos(angle)));
        }
    }

    World world{7};
    PhysicsWorld* physics = nullptr;
    // Borrowed pointers: the bodies belong to objects in the world and must not be used after
    // their objects are gone.
    std::vector<Rigidbody*> crates;
    std::vector<Rigidbody*> balls;

private:
    // A 20 x 10 grid of crates standing on the floor in the playground's free corner.
    void AddCrates() {
        for (int i = 0; i < kResting; ++i) {
            GameObject& crate = world.activeScene().CreateGameObject("Resting crate " + std::to_string(i));
            // Crate 45 is column 5, row 2, at x -14 and z -16.4. A centre height of 0.2 is half
            // the 0.4 m edge, so the crates start touching a floor at height 0, with 0.4 m between
            // neighbours.
            crate.transform().SetPosition(Vector3(-18.0f + 0.8f * static_cast<float>(i % 20), 0.2f,
                                                  -18.0f + 0.8f * static_cast<float>(i / 20)));
            crate.AddComponent<BoxCollider>().SetSize(Vector3(0.4f));
            crates.push_back(&crate.AddComponent<Rigidbody>());
        }
    }
    void AddBalls() {
        for (int i = 0; i < kMoving; ++i) {
            GameObject& ball = world.activeScene().CreateGameObject("Bouncing ball " + std::to_string(i));
            // Rows of five, each ball 0.2 m higher than the last, so they do not all land in the
            // same step. Ball 7 starts at x 1, y 2.4, z 9.5.
            ball.transform().SetPosition(Vector3(-2.0f + 1.5f * static_cast<float>(i % 5),
                                                 1.0f + 0.2f * static_cast<float>(i),
                                                 8.0f + 1.5f * static_cast<float>(i / 5)));
            SphereCollider& collider = ball.AddComponent<SphereCollider>();
            collider.SetRadius(0.15f);
            collider.SetBounciness(0.9f);
            balls.push_back(&ball.AddComponent<Rigidbody>());
        }
    }

    ComponentRegistry registry_;
    int throws_ = 0;
};

// One fixed step of the playground's physics after the resting crates have gone to sleep, as
// they do in play.
void PlaygroundStep(benchmark::State& state) {
    Playground playground;
    // Untimed steps that let the crates settle; without them the first timed steps would include
    // solving crates still awake.
    for (int i = 0; i < 200; ++i) {
        playground.KeepBallsMoving();
        playground.physics->FixedStep(kStep);
    }
    for (auto _ : state) {
        playground.KeepBallsMoving();
        playground.physics->FixedStep(kStep);
    }
    // Counts crates only, so a value of 200 confirms that the timed steps ended with every crate
    // asleep.
    int sleeping = 0;
    for (const Rigidbody* crate : playground.crates)
        sleeping += crate->IsSleeping();
    state.counters["bodies"] = static_cast<double>(playground.physics->bodyCount());
    state.counters["sleeping"] = sleeping;
}
BENCHMARK(PlaygroundStep)->Unit(benchmark::kMicrosecond);

// The same with every resting crate kept awake: the worst case, every crate solved every step.
void PlaygroundStepAllAwake(benchmark::State& state) {
    Playground playground;
    for (int i = 0; i < 50; ++i) {
        playground.KeepBallsMoving();
        playground.physics->FixedStep(kStep);
    }
    for (auto _ : state) {
        // Repeated before every step because a crate at rest could fall asleep again. The 200
        // calls are inside the timed loop and count towards the result.
        for (Rigidbody* crate : playground.crates)
            crate->WakeUp();
        playground.KeepBallsMoving();
        playground.physics->FixedStep(kStep);
    }
    state.counters["bodies"] = static_cast<double>(playground.physics->bodyCount());
}
BENCHMARK(PlaygroundStepAllAwake)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace compline

BENCHMARK_MAIN();
