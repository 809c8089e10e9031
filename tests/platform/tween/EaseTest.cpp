/*
 * Checks each easing function against hand-computed values at a quarter and a half, exact values
 * at both ends and clamping outside the range. It also checks that the names used for eases
 * convert back to the same ease.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/tween/Ease.h"

namespace compline {
namespace {

struct EaseCase {
    Ease ease;
    float atQuarter;
    float atHalf;
};

TEST(Ease, StandardCurvesMatchHandComputedValues) {
    constexpr float kPi = 3.14159265f;
    // The in-out form of Back overshoots by a larger constant, about 2.595 instead of 1.70158.
    constexpr float kBackInOut = 1.70158f * 1.525f;
    // Most rows follow from the In form. Out(t) is 1 - In(1 - t), so OutQuad at a quarter is 1 -
    // 0.75 * 0.75 = 0.4375. InOut runs In at double speed and half height, so InOutQuad at a
    // quarter is 0.5 * 0.5 / 2 = 0.125. Bounce starts from its Out form instead, and InOutBack and
    // InOutElastic use constants of their own.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::InSine, 1.0f - std::cos(kPi / 8.0f), 1.0f - std::sqrt(0.5f)},
        {Ease::OutSine, std::sin(kPi / 8.0f), std::sqrt(0.5f)},
        {Ease::InOutSine, (1.0f - std::sqrt(0.5f)) / 2.0f, 0.5f},
        {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},
        {Ease::InCubic, 0.015625f, 0.125f},
        {Ease::OutCubic, 1.0f - 0.421875f, 0.875f},
        {Ease::InOutCubic, 0.0625f, 0.5f},
        {Ease::InQuart, 0.00390625f, 0.0625f},
        {Ease::OutQuart, 1.0f - 0.31640625f, 0.9375f},
        {Ease::InOutQuart, 0.03125f, 0.5f},
        {Ease::InQuint, 0.0009765625f, 0.03125f},
        {Ease::OutQuint, 1.0f - 0.2373046875f, 0.96875f},
        {Ease::InOutQuint, 0.015625f, 0.5f},
        {Ease::InExpo, std::exp2(-7.5f), 0.03125f},
        {Ease::OutExpo, 1.0f - std::exp2(-2.5f), 0.96875f},
        {Ease::InOutExpo, 0.015625f, 0.5f},
        {Ease::InCirc, 1.0f - std::sqrt(0.9375f), 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, std::sqrt(1.0f - 0.5625f), std::sqrt(0.75f)},
        {Ease::InOutCirc, (1.0f - std::sqrt(0.75f)) / 2.0f, 0.5f},
        // The elastic waves at these times: sin(-8.25 * 2pi/3) = 1, sin(-5.75 * 2pi/3) = 1/2,
        // sin(1.75 * 2pi/3) = -1/2, sin(4.25 * 2pi/3) = 1/2, sin(-6.125 * 2pi/4.5) = -sin(50 degrees).
        {Ease::InElastic, -std::exp2(-7.5f), -0.015625f},
        {Ease::OutElastic, 1.0f - std::exp2(-2.5f) / 2.0f, 1.015625f},
        {Ease::InOutElastic, std::sin(50.0f * kPi / 180.0f) / 64.0f, 0.5f},
        {Ease::InBack, 2.70158f / 64.0f - 1.70158f / 16.0f, 2.70158f / 8.0f - 1.70158f / 4.0f},
        {Ease::OutBack, 1.0f - 2.70158f * 0.421875f + 1.70158f * 0.5625f,
         1.0f - 2.70158f / 8.0f + 1.70158f / 4.0f},
        {Ease::InOutBack, 0.25f * ((kBackInOut + 1.0f) * 0.5f - kBackInOut) / 2.0f, 0.5f},
        {Ease::InBounce, 1.0f - (7.5625f * std::pow(0.75f - 2.25f / 2.75f, 2.0f) + 0.9375f), 0.234375f},
        {Ease::OutBounce, 7.5625f * 0.0625f, 0.765625f},
        {Ease::InOutBounce, (1.0f - 0.765625f) / 2.0f, 0.5f},
    };
    // Adding an ease without adding a row here fails the test.
    ASSERT_EQ(std::size(cases), std::size(EnumNames<Ease>::entries)) << "every ease has a case";
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(EnumName(c.ease));
        // The ends are compared exactly because animations must start and finish on their values.
        // The plain InExpo formula would give 2^-10 at 0, about 0.001, so it needs an exact end
        // case.
        EXPECT_EQ(Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.atQuarter, 1e-5f);
        EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
        EXPECT_EQ(Evaluate(c.ease, 1.0f), 1.0f);
        // Time is clamped before the curve applies, so even Back and Elastic, which overshoot
        // inside the range, rest at 0 and 1 outside it.
        EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f) << "clamped below";
        EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f) << "clamped above";
    }
}

TEST(Ease, EveryEaseHasAUniqueNameForSceneFiles) {
    for (const auto& [ease, name] : EnumNames<Ease>::entries) {
        // If two eases shared a name, the lookup could return only one of them and the other would
        // fail here.
        EXPECT_EQ(EnumFromName<Ease>(name), ease) << name;
    }
    EXPECT_EQ(EnumFromName<Ease>("OutQuad"), Ease::OutQuad);
    // Names are case-sensitive, and an unknown name gives no value rather than a default ease.
    EXPECT_EQ(EnumFromName<Ease>("outquad"), std::nullopt);
}

}  // namespace
}  // namespace compline
