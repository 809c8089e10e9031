/*
 * Checks when a pushed chair is heard, how loud it is and which clip it starts. A shove by the
 * player opens a window of about a second in which contact makes noise; contact with the Nun shuts
 * it at once. DragAt sets the chair's speed and calls the contact handler directly, and the
 * loudness of each reported noise is collected from the trace.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/player/PushBehaviour.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace compline {
namespace {

// A chair floating free of everything, so that only the test sets its speed.
class Dragging : public ::testing::Test {
protected:
    void SetUp() override {
        InstallPhysics(world);
        InstallAudio(world, AudioOutput::Null());
        world.trace().SetSink([this](const nlohmann::json& event) {
            if (event["ev"] == "noise") noises.push_back(event["loudness"].get<float>());
        });
        GameObject& chair = world.activeScene().CreateGameObject("chair");
        chair.SetTag("Pushable");
        chair.AddComponent<BoxCollider>();
        body = &chair.AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        AudioSource& source = chair.AddComponent<AudioSource>();
        source.playOnAwake = false;
        push = &chair.AddComponent<PushBehaviour>();
        push->high = AudioClip::Silent("high");
        push->low = AudioClip::Silent("low");
        world.Step(1.0 / 60.0);
    }
    // One physics step of contact at `speed`.
    void DragAt(const float speed) {
        body->SetVelocity(Vector3(speed, 0.0f, 0.0f));
        // An empty collision is enough here: the outcome follows from the body's speed and from
        // whether a shove came before.
        push->OnCollisionStay(Collision{});
    }

    World world{3};
    Rigidbody* body = nullptr;
    PushBehaviour* push = nullptr;
    std::vector<float> noises;
};

TEST_F(Dragging, TheChildsShoveMakesTheDragHeardByItsSpeed) {
    struct Case {
        float speed;
        std::vector<float> heard;
        const char* clip;  // null: nothing starts
    };
    // Between 1.0 and 1.5 the drag changes from loudness 1 with the low clip to loudness 3 with
    // the high one. At 0.5 it makes no sound, at 0.6 it does.
    const Case cases[] = {
        {1.5f, {3.0f}, "high"}, {1.0f, {1.0f}, "low"}, {0.6f, {1.0f}, "low"}, {0.5f, {}, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        noises.clear();
        // Source and clip are cleared so that a sound from the case before can't pass for one
        // started by this case.
        push->source->Stop();
        push->source->clip.reset();
        push->ContactWithPlayer();
        DragAt(c.speed);
        EXPECT_EQ(noises, c.heard);
        if (c.clip == nullptr) {
            EXPECT_EQ(push->source->clip, nullptr);
        } else {
            ASSERT_NE(push->source->clip, nullptr);
            EXPECT_EQ(push->source->clip->name(), c.clip);
        }
    }
}

TEST_F(Dragging, TheDragIsHeardForOneSecondAfterTheLastShoveAndNeverForTheNun) {
    push->ContactWithPlayer();
    for (int frame = 0; frame < 30; ++frame)
        world.Step(1.0 / 60.0);
    push->ContactWithPlayer();  // a second shove starts the second again
    // These 54 frames end 1.4 s after the first shove but 0.9 s after the second, so the noise is
    // still on only if the second shove restarted the time. Twelve more frames make it 1.1 s.
    for (int frame = 0; frame < 54; ++frame)
        world.Step(1.0 / 60.0);
    EXPECT_TRUE(push->doNoise);
    for (int frame = 0; frame < 12; ++frame)
        world.Step(1.0 / 60.0);
    EXPECT_FALSE(push->doNoise);
    noises.clear();
    // A speed of 2 would be loud inside the window, so the silence comes from the window being
    // over.
    DragAt(2.0f);
    EXPECT_TRUE(noises.empty());

    push->ContactWithPlayer();
    push->ContactWithNun();
    EXPECT_FALSE(push->doNoise);
}

}  // namespace
}  // namespace compline
