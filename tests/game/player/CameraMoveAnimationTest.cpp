/*
 * Drives the camera's movement clips on a two-level rig and checks which clip plays and where the
 * camera ends up. The fixture loads the clips from the content directory into an Animation, adds
 * the component under test beside it, and runs one frame before a test body begins. Tests then
 * call the component directly and advance the world in frames of 1/60 s, reading clip times, local
 * poses and, for the fall, the log. World poses belong to the rig, while the clips move the mount
 * beneath it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/player/CameraMoveAnimation.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClipCache.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace compline {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The rig as the school has it: the look, and under it the mount with the camera's clips.
class CameraMoveAnimationTest : public ::testing::Test {
protected:
    CameraMoveAnimationTest() {
        AnimationClipCache::SetContentDirectory(COMPLINE_CONTENT_DIR);
        InstallAnimation(world_);
        rig_ = &world_.activeScene().CreateGameObject("look");
        GameObject& mount = world_.activeScene().CreateGameObject("camera_mount", &rig_->transform());
        animation_ = &mount.AddComponent<Animation>();
        for (const char* clip : {"Step", "Camera_Idle", "die", "die_crawl", "dieHole"}) {
            std::string error;
            auto loaded = AnimationClipCache::Load(std::string("clips/camera_") + clip + ".json", error);
            // EXPECT rather than ASSERT, because a fatal assertion returns from its function and a
            // constructor cannot do that. The null check below then keeps a clip that failed to
            // load away from AddClip.
            EXPECT_NE(loaded, nullptr) << error;
            if (loaded != nullptr) animation_->AddClip(loaded, clip);
        }
        // Cleared before the first frame is stepped, so that a clip seen playing later was asked
        // for by a test.
        animation_->playAutomatically = false;
        camera_ = &mount.AddComponent<CameraMoveAnimation>();
        Step(1);
    }

    void Step(const int frames) {
        for (int i = 0; i < frames; ++i)
            world_.Step(kFrame);
    }

    World world_;
    GameObject* rig_ = nullptr;
    Animation* animation_ = nullptr;
    CameraMoveAnimation* camera_ = nullptr;
};

TEST_F(CameraMoveAnimationTest, WalkingKeepsTheStepGoingInsteadOfRestartingIt) {
    camera_->CameraStepAnimation();
    Step(30);
    ASSERT_TRUE(animation_->IsPlaying("Step"));
    const float before = (*animation_)["Step"].time;
    // Asking again on each of six frames must add 0.1 s to the clip's time. A restart would leave
    // it near one frame, about 0.017 s.
    for (int i = 0; i < 6; ++i) {
        camera_->CameraStepAnimation();
        Step(1);
    }
    EXPECT_NEAR((*animation_)["Step"].time, before + 6 * kFrame, 1e-3);
    // the bob moves the camera: about 3 cm down at each footfall
    float lowest = 0;
    for (int i = 0; i < 60; ++i) {
        Step(1);
        lowest = std::min(lowest, camera_->transform().localPosition().y);
    }
    EXPECT_NEAR(lowest, -0.03f, 0.004f);
}

TEST_F(CameraMoveAnimationTest, AfterAllAnimationsStopWalkingNoLongerBobsUntilTheReset) {
    camera_->CameraStepAnimation();
    Step(20);
    camera_->StopAllAnimations();
    // Taken by value straight after the stop, so the comparison 30 frames later shows whether
    // either ignored request moved the camera.
    const Vector3 resting = camera_->transform().localPosition();
    camera_->CameraStepAnimation();
    camera_->CameraIdleAnimation();
    Step(30);
    EXPECT_FALSE(animation_->isPlaying());
    EXPECT_EQ(camera_->transform().localPosition(), resting);
    camera_->ResetAnimation();
    Step(20);
    EXPECT_TRUE(animation_->IsPlaying("Camera_Idle"));
    camera_->CameraStepAnimation();
    Step(20);
    EXPECT_TRUE(animation_->IsPlaying("Step"));
}

TEST_F(CameraMoveAnimationTest, TheFallIntoAHoleStartsLevelAtTheFallPointAndEndsWithItsLastEvent) {
    GameObject& fall = world_.activeScene().CreateGameObject("fall_position");
    fall.transform().SetPosition({19.5f, 4.5f, 8.5f});
    camera_->fallPosition = &fall.transform();
    // Pitch and yaw are both set so that the test can tell them apart: the fall levels the pitch
    // of 40 to 0 but keeps the yaw of 120.
    rig_->transform().SetEulerAngles({40, 120, 0});
    std::vector<std::string> log;
    // The sink holds a reference to the local log, so it has to be replaced before this function
    // ends.
    Log::SetSink([&log](Log::Level, std::string_view line) { log.emplace_back(line); });
    camera_->PlayFallHoleAnimation();
    EXPECT_NEAR(rig_->transform().eulerAngles().x, 0, 1e-3);
    EXPECT_NEAR(rig_->transform().eulerAngles().y, 120, 1e-3);
    EXPECT_EQ(rig_->transform().position(), fall.transform().position());
    EXPECT_TRUE(animation_->IsPlaying("dieHole"));
    Step(60);
    EXPECT_LT(camera_->transform().position().y, 1.0f);  // down on the floor below
    EXPECT_TRUE(std::find(log.begin(), log.end(), "on finish fall") == log.end());
    // Sixty frames passed without the event; these bring the total to three seconds. Counting
    // exactly one line also rules out a repeat.
    Step(120);
    Log::SetSink({});
    EXPECT_EQ(std::count(log.begin(), log.end(), "on finish fall"), 1);
}

TEST_F(CameraMoveAnimationTest, TheBlowEndsOnTheFloorOnItsSide) {
    camera_->PlayDiedAnimation();  // standing, with nobody to ask
    Step(3 * 60);
    EXPECT_TRUE(animation_->IsPlaying("die"));
    EXPECT_LT(camera_->transform().localPosition().y, -1.0f);
    // DeltaAngle measures the roll as a signed turn from 0, so a roll of 280 counts as -80 and
    // lying on either side passes.
    EXPECT_GT(std::abs(Math::DeltaAngle(0, camera_->transform().localEulerAngles().z)), 60);
}

}  // namespace
}  // namespace compline
