/*
 * Evaluates keyframe curves and compares them with values worked out by hand from the cubic
 * Hermite formula. The tests also cover constant ends, sorted insertion, the factory functions and
 * stepped keys with infinite tangents.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/AnimationCurve.h"

namespace compline {
namespace {

struct CurveCase {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
};

TEST(AnimationCurve, HermiteSegmentsMatchHandComputedValues) {
    // h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2, h11 = s^3 - s^2, with the
    // tangents scaled by the segment's span.
    const AnimationCurve flat{{0, 0}, {1, 1}};
    // Keys are given as time, value, in-tangent and out-tangent, and omitted tangents are zero. At
    // time 0.5 this curve is a quarter along its 2-second span, so the tangent adds 0.140625 * 2 *
    // 2 and the end value adds 0.15625, giving 0.71875.
    const AnimationCurve leaving{{0, 0, 0, 2}, {2, 1}};
    // Halfway, the start value gives 0.5 * 2 = 1 and each tangent term takes off 0.125 * 2 = 0.25,
    // leaving 0.5.
    const AnimationCurve bothTangents{{1, 2, 0, -1}, {3, 0, 1, 0}};
    // Each key's in-tangent differs from its out-tangent: a segment must use the left key's out
    // and the right key's in.
    const AnimationCurve threeKeys{{0, 0, 99, 0}, {1, 1, 0, 5}, {2, 1, 0, 99}};
    const CurveCase cases[] = {
        {"flat at the middle", flat, 0.5f, 0.5f},
        {"flat at a quarter", flat, 0.25f, 0.15625f},
        {"out-tangent 2 over a 2 s span", leaving, 0.5f, 0.140625f * 4.0f + 0.15625f},
        {"tangents on both ends", bothTangents, 2.0f, 0.5f},
        {"first of three", threeKeys, 0.5f, 0.5f},
        {"second of three", threeKeys, 1.5f, 0.5f + 0.125f * 5.0f + 0.5f},
        {"on a key", threeKeys, 1.0f, 1.0f},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-5f);
    }
}

TEST(AnimationCurve, IsConstantOutsideItsKeysAndWithFewKeys) {
    // The steep tangents face inwards, so the curve moves fast near its ends but must still meet
    // the key values exactly and stay flat beyond them.
    const AnimationCurve curve{{1, 3, 0, 7}, {2, -1, 7, 0}};
    EXPECT_EQ(curve.Evaluate(-5.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), -1.0f);
    EXPECT_EQ(curve.Evaluate(100.0f), -1.0f);

    // A curve without keys evaluates to 0, and a single key ignores its tangents.
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    const AnimationCurve single{{0.5f, 4.0f, 9.0f, 9.0f}};
    EXPECT_EQ(single.Evaluate(-1.0f), 4.0f);
    EXPECT_EQ(single.Evaluate(0.5f), 4.0f);
    EXPECT_EQ(single.Evaluate(3.0f), 4.0f);
}

TEST(AnimationCurve, KeepsKeysSortedAndRefusesASecondKeyAtOneTime) {
    AnimationCurve curve;
    // AddKey returns the index where the key lands: 0.5 goes before 2, then 1 goes between them. A
    // time already present gives -1 and leaves the old value of 10.
    EXPECT_EQ(curve.AddKey({2.0f, 20.0f}), 0);
    EXPECT_EQ(curve.AddKey({0.5f, 5.0f}), 0);
    EXPECT_EQ(curve.AddKey({1.0f, 10.0f}), 1);
    EXPECT_EQ(curve.AddKey({1.0f, 99.0f}), -1);
    ASSERT_EQ(curve.size(), 3u);
    EXPECT_EQ(curve.keys()[0].time, 0.5f);
    EXPECT_EQ(curve.keys()[1].value, 10.0f);
    EXPECT_EQ(curve.keys()[2].time, 2.0f);
    EXPECT_EQ(curve.startTime(), 0.5f);
    // The length is the last key's time, not the 1.5 between the first and last keys.
    EXPECT_EQ(curve.length(), 2.0f);
    EXPECT_EQ(AnimationCurve().length(), 0.0f);
    // Keys given out of order are sorted too.
    EXPECT_EQ(AnimationCurve({{1, 1}, {0, 0}}), AnimationCurve({{0, 0}, {1, 1}}));
}

TEST(AnimationCurve, FactoriesMakeLinesEasesAndConstants) {
    // From value 2 at time 1 to value 6 at time 3, the slope is 4 / 2 = 2.
    const AnimationCurve line = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
    for (const float t : {1.0f, 1.3f, 2.0f, 2.9f, 3.0f})
        EXPECT_NEAR(line.Evaluate(t), 2.0f + 2.0f * (t - 1.0f), 1e-5f);

    const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 10.0f, 2.0f, 20.0f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 10.0f + 10.0f * 0.15625f, 1e-4f);
    EXPECT_NEAR(ease.Evaluate(1.0f), 15.0f, 1e-5f);

    const AnimationCurve constant = AnimationCurve::Constant(0.0f, 4.0f, 0.7f);
    EXPECT_EQ(constant.Evaluate(2.5f), 0.7f);
    EXPECT_EQ(constant.length(), 4.0f);
}

TEST(AnimationCurve, InfiniteTangentHoldsTheValueUntilTheNextKey) {
    const float step = std::numeric_limits<float>::infinity();
    // Put into the Hermite formula, an infinite tangent would not give a finite value, so such a
    // segment has to hold its left value, up to but not including the next key.
    const AnimationCurve stepped{{0, 1, 0, step}, {1, 5, step, 0}};
    EXPECT_EQ(stepped.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(stepped.Evaluate(1.0f), 5.0f);
}

}  // namespace
}  // namespace compline
