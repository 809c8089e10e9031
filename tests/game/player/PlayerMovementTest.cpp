/*
 * Walks a capsule over a floor for ten simulated seconds and checks that no footstep repeats the
 * clip before it and that the pace is right. A constant input on the vertical axis drives the
 * movement, and a null audio output takes the sound. The test notices a step by the change of
 * m_NextStep and reads the clip just played from slot 0 of the list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/player/PlayerMovement.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"

namespace compline {
namespace {

// A capsule walking forward over a floor with three footstep clips and a short step interval.
class Walking : public ::testing::Test {
protected:
    void SetUp() override {
        InstallPhysics(world);
        InstallAudio(world, AudioOutput::Null());
        GameObject& floor = world.activeScene().CreateGameObject("floor");
        floor.transform().SetPosition(Vector3(0.0f, -0.1f, 0.0f));
        // The box is 0.2 thick and centred at y = -0.1, which puts the walking surface at y = 0.
        floor.AddComponent<BoxCollider>().SetSize(Vector3(200.0f, 0.2f, 200.0f));
        GameObject& body = world.activeScene().CreateGameObject("walker");
        body.transform().SetPosition(Vector3(0.0f, 0.72f, 0.0f));
        CharacterController& capsule = body.AddComponent<CharacterController>();
        capsule.SetHeight(1.35f);
        capsule.SetRadius(0.2f);
        movement = &body.AddComponent<PlayerMovement>();
        movement->m_StepInterval = 0.4f;
        for (const char* name : {"a", "b", "c"})
            movement->m_FootstepSounds.push_back(AudioClip::Silent(name));
        AudioSource& steps = body.AddComponent<AudioSource>();
        steps.playOnAwake = false;
        movement->m_AudioSource = &steps;
        InputSystem& input = InputSystem::Install(world);
        input.SetAxisFeed(input.AddAxisFeed(), "Vertical", 1.0f);
    }

    World world{3};
    PlayerMovement* movement = nullptr;
};

TEST_F(Walking, AFootstepNeverRepeatsTheClipHeardLast) {
    // The clip in slot 0 counts as heard before any step, so the first step may not play it
    // either.
    const AudioClip* last = movement->m_FootstepSounds[0].get();
    int steps = 0;
    for (int frame = 0; frame < 600; ++frame) {
        // The value is taken before the frame, since a step taken during the frame moves it on.
        const float nextStep = movement->m_NextStep;
        world.Step(1.0 / 60.0);
        if (movement->m_NextStep == nextStep) continue;
        ++steps;
        const AudioClip* played = movement->m_FootstepSounds[0].get();  // the one just heard waits in slot 0
        EXPECT_NE(played, last) << "step " << steps;
        last = played;
    }
    // Guards the loop above, which would pass without checking a clip if no step were taken.
    EXPECT_GT(steps, 20);
    EXPECT_NEAR(movement->transform().position().z, 10 * 1.6f, 0.2f);  // the slow pace: no child to stand
}

}  // namespace
}  // namespace compline
