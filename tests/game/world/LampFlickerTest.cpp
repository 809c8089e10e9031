/*
 * Checks that a lamp burns steadily, stutters for a while and returns to its full light, with the
 * glow of its shade following the light all along. The fixture pins the lengths of both phases, so
 * the tests can step to a known moment and compare the light and shade with the values they were
 * given.
 */
#include <gtest/gtest.h>

#include "game/world/LampFlicker.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace compline {
namespace {

// A lamp as the school has them: a glowing shade and its light on a child below.
class FailingLamp : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& lamp = world_.activeScene().CreateGameObject("lamp");
        shade_ = &lamp.AddComponent<MeshRenderer>();
        shade_->emission = Color{0.6f, 0.7f, 0.9f, 1.0f};
        GameObject& bulb = world_.activeScene().CreateGameObject("light");
        bulb.transform().SetParent(&lamp.transform(), false);
        light_ = &bulb.AddComponent<Light>();
        light_->intensity = 2.0f;
        flicker_ = &lamp.AddComponent<LampFlicker>();
        // Equal minimum and maximum leave nothing to chance in the timing: 1 s steady, then 0.8 s
        // of burst.
        flicker_->minSteady = flicker_->maxSteady = 1.0f;
        flicker_->minBurst = flicker_->maxBurst = 0.8f;
    }
    void Run(const float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i)
            world_.Step(1.0 / 60.0);
    }

    World world_{3};
    MeshRenderer* shade_ = nullptr;
    Light* light_ = nullptr;
    LampFlicker* flicker_ = nullptr;
};

TEST_F(FailingLamp, BurnsSteadyThenStuttersWithTheShadeFollowingAndRecovers) {
    Run(0.9f);
    EXPECT_FALSE(flicker_->inBurst());
    EXPECT_FLOAT_EQ(light_->intensity, 2.0f);
    EXPECT_FLOAT_EQ(shade_->emission.b, 0.9f);

    int dark = 0, changes = 0;
    float last = 1.0f;
    for (int i = 0; i < 45; ++i) {  // the burst, from about 1.0 s to 1.8 s
        world_.Step(1.0 / 60.0);
        // The level is the share of the full intensity of 2. Red and blue must shrink by the same
        // share, while alpha stays at 1.
        const float level = light_->intensity / 2.0f;
        EXPECT_NEAR(shade_->emission.r, 0.6f * level, 1e-5f);
        EXPECT_NEAR(shade_->emission.b, 0.9f * level, 1e-5f);
        EXPECT_FLOAT_EQ(shade_->emission.a, 1.0f);
        dark += level < 0.5f ? 1 : 0;
        changes += level != last ? 1 : 0;
        last = level;
    }
    EXPECT_GT(dark, 0) << "a burst drops out or dims";
    EXPECT_GT(changes, 3) << "a burst is several stutters, not one blink";

    // The count stood at 54 + 45 = 99 frames, or 1.65 s. Eighteen more reach 1.95 s, after the
    // burst and well before the next one.
    Run(0.3f);
    EXPECT_FALSE(flicker_->inBurst());
    EXPECT_FLOAT_EQ(light_->intensity, 2.0f);
    EXPECT_FLOAT_EQ(shade_->emission.g, 0.7f);
}

TEST_F(FailingLamp, FindsItsLightAndShadeWhenTheSceneLeavesThemEmpty) {
    // The fixture sets neither reference; the component fills them by the end of this step, the
    // light from a child object and the shade from its own.
    world_.Step(1.0 / 60.0);
    EXPECT_EQ(flicker_->light.get(), light_);
    EXPECT_EQ(flicker_->shade.get(), shade_);
}

}  // namespace
}  // namespace compline
