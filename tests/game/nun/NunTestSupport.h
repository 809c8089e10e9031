/*
 * Sets up a small world in which the Nun can be tested without the rest of the game: a navigation
 * scene, her body with her clips, and a child for her to notice. SetUp registers the components,
 * loads the scene, builds the two bodies and runs one frame with the child hidden. Tests then
 * place the child, set her state, step time by frames or seconds, and read her fields or the
 * traced events. She starts with no speed and unable to attack, so a test that needs either must
 * allow it first.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameComponents.h"
#include "game/flow/VariablesGlobales.h"
#include "game/nun/NunComponents.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "platform/anim/Animation.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/game/nun/ZombieStateProbe.h"
#include "tests/platform/nav/NavTestSupport.h"

namespace compline::nun_test {

// The child as the Nun perceives it: a tagged capsule with eyes and feet; blocking only records.
class Child final : public MyController {
public:
    int blocks = 0;
    // The base version is not called: the count and the flag are all that happens, so a test can
    // tell one block from several.
    void BlockPlayer() override {
        ++blocks;
        blocked = true;
    }
};

// The Nun in nav_test (two rooms joined by a doorway along x = 10, an upper floor, an island) with
// her clips, and a child she can see. She is reset where she stands: the day reset leaves her.
class NunWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        // The global record is shared by all tests of the process, so it is reset both before and
        // after each one.
        VariablesGlobales::ResetToDefaults();
        // The registry is filled before the scene is loaded, because the loader builds the scene's
        // components from it.
        RegisterNavComponents(components);
        RegisterNunComponents(components);
        RegisterFlowComponents(components);
        InstallPhysics(world);
        ContentLoader& loader = world.AddSystem<ContentLoader>(COMPLINE_CONTENT_DIR, components);
        RegisterNavSettings(loader);
        InstallNavigation(world, {});
        world.SetSceneLoader(loader.AsSceneLoader());
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(SceneEntry{-1, "nav_test", "scenes/nav_test.json"}, error)) << error;
        // Set after the scene has loaded, so the list holds nothing from the loading itself.
        world.trace().SetSink([this](const nlohmann::json& event) { events.push_back(event); });

        GameObject& body = Make("Nun");
        body.transform().SetPosition(Vector3(3.0f, 0.0f, 4.6f));
        body.transform().SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));  // facing +x, towards room B
        nun = &body.AddComponent<ZombieBehaviour>();
        nun->maxSpeed = 0.0f;
        nun->cantAttack = true;
        // Bit 8 is the layer the child is put on below, so her sight can hit the child as well as
        // what stands on layer 0. The two crawling masks leave that bit out, and the child does
        // not count as an obstacle there.
        nun->layersToCheckifSeePlayer = LayerMask{(1u << 0) | (1u << 8)};
        nun->layersToCheckCrawlEntrance = LayerMask{1u << 0};
        nun->layersToCheckCrawling = LayerMask{1u << 0};
        nun->distanceToSeePlayer = 15.0f;
        animation = &body.AddComponent<Animation>();
        // Each clip gets a name and a length and no curves: enough for code that waits for a clip
        // to end, while no bone is moved by it.
        for (const auto& [clip, length] : std::vector<std::pair<const char*, float>>{{"idle1", 3.0f},
                                                                                     {"idle2", 2.4f},
                                                                                     {"idle3", 3.6f},
                                                                                     {"walk", 1.3f},
                                                                                     {"run", 0.75f},
                                                                                     {"crawl", 1.4f},
                                                                                     {"crawl_idle", 2.0f},
                                                                                     {"attack", 1.3f},
                                                                                     {"crawl_attack", 1.0f},
                                                                                     {"look_around", 3.2f},
                                                                                     {"open", 1.0f},
                                                                                     {"open_inside", 1.0f},
                                                                                     {"start_pray", 1.5f},
                                                                                     {"idle_pray", 2.5f}}) {
            AnimationClip made(clip);
            made.SetLength(length);
            animation->AddClip(std::move(made), clip);
        }
        nun->anim = animation;

        GameObject& players = Make("Players");
        manager = &players.AddComponent<PlayersManager>();
        GameObject& childBody = Make("Child");
        childBody.SetTag("Player");
        childBody.SetLayer(8);
        CapsuleCollider& capsule = childBody.AddComponent<CapsuleCollider>();
        // The body's position is the middle of the capsule, so the eyes and feet below are offsets
        // up and down from there.
        capsule.SetHeight(1.6f);
        capsule.SetRadius(0.3f);
        child = &childBody.AddComponent<Child>();
        GameObject& eyes = Make("eyes", &childBody.transform());
        eyes.transform().SetLocalPosition(Vector3(0.0f, 0.6f, 0.0f));
        GameObject& feet = Make("feet", &childBody.transform());
        feet.transform().SetLocalPosition(Vector3(0.0f, -0.9f, 0.0f));
        child->eyesTrans = &eyes.transform();
        child->feetPosition = &feet.transform();
        manager->child = child;
        // PlaceChild makes the child visible, so the hiding has to come after it.
        PlaceChild(Vector3(18.0f, 0.0f, 6.0f), 0.0f);  // in a corner of room B,
        child->isHidden = true;                        // out of her sight
        Step(1);
    }
    void TearDown() override { VariablesGlobales::ResetToDefaults(); }

    // Without a parent the object stands at the root of the active scene. The scene owns it, so
    // the reference must not be kept past the world.
    GameObject& Make(const std::string& name, Transform* parent = nullptr) {
        return world.activeScene().CreateGameObject(name, parent);
    }
    // The child standing in the open with its feet at `feet`, facing `yaw` degrees.
    void PlaceChild(const Vector3& feet, const float yaw) {
        child->isHidden = false;
        // The feet are 0.9 below the body's middle, so lifting the body by as much puts them at
        // the given point; the eyes then are 1.5 above it.
        child->transform().SetPosition(feet + Vector3(0.0f, 0.9f, 0.0f));
        child->transform().SetEulerAngles(Vector3(0.0f, yaw, 0.0f));
    }
    void Step(const int frames) {
        for (int i = 0; i < frames; ++i)
            world.Step(kFrame);
    }
    // Rounds to whole frames: 0.2 s is 12 frames, whichever way the float product errs.
    void Seconds(const float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Steps until `done` holds or `seconds` pass; whether it held.
    template <typename Done>
    bool Within(const float seconds, Done done) {
        // The condition is tested before each frame and once more after the last, so half a second
        // gives up to 30 frames and 31 tests, and zero seconds tests it once without moving time.
        // It may be called many times and should change nothing.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            world.Step(kFrame);
        }
        return done();
    }
    // Lets the day reset run and keeps her standing: no idle walk of her own.
    void StandStill() {
        // The reset must have run before the stop, or it could start the idle routine again
        // afterwards.
        Seconds(0.2f);
        nun->Stop(NunRoutine::StartIdle);
        ZombieStateProbe probe(*nun);
        // With the routine stopped, clearing both flags takes away the wish to move that it may
        // have left behind.
        probe.shouldMove = probe.needMove = false;
    }
    // Copies of the events of one name, in the order they were traced. The list is not emptied
    // between steps, so it reaches back to the set-up.
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& e : events)
            if (e["ev"] == name) found.push_back(e);
        return found;
    }
    // The states she entered, oldest first; the one she began in shows up only if it was traced as
    // a change.
    std::vector<std::string> States() const {
        std::vector<std::string> states;
        for (const nlohmann::json& e : Events("nun_state"))
            states.push_back(e["to"]);
        return states;
    }
    // True if she entered the state at some time since the set-up, even if she has left it by now.
    bool WentThrough(const std::string& state) const {
        const std::vector<std::string> states = States();
        return std::find(states.begin(), states.end(), state) != states.end();
    }

    // Declared before the world and so destroyed after it: the loader inside the world was given
    // this registry.
    ComponentRegistry components;
    World world{5};
    ZombieBehaviour* nun = nullptr;
    Animation* animation = nullptr;
    PlayersManager* manager = nullptr;
    Child* child = nullptr;
    std::vector<nlohmann::json> events;
};

}  // namespace compline::nun_test
