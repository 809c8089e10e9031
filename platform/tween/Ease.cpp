/*
 * Maps normalized time to eased progress. Evaluate settles both ends itself and hands only times
 * strictly between 0 and 1 to Interior, which picks the formula. The power and bounce helpers
 * serve whole families, with the Out and InOut forms built by mirroring and halving the In or Out
 * form.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/core/Math.h"

namespace compline {
namespace {
constexpr float kBack = 1.70158f;             // overshoot of the back eases, about 10 %
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot over each half
// Multiplied by 10t, this gives one oscillation per 0.3 of the duration.
constexpr float kElastic = 2.0f * Math::kPi / 3.0f;
// Multiplied by 20t, this gives one oscillation per 0.225 of the duration.
constexpr float kElasticInOut = 2.0f * Math::kPi / 4.5f;

float Power(const float t, const int exponent) {
    float result = 1.0f;
    for (int i = 0; i < exponent; ++i)
        result *= t;
    return result;
}

// Power flipped in both time and value: for exponent 2, t = 0.5 gives 1 - 0.25 = 0.75.
float OutPower(const float t, const int exponent) {
    return 1.0f - Power(1.0f - t, exponent);
}

// The factor 2^(exponent - 1) makes the halves meet at 0.5: for a cubic, 4 * 0.125 = 0.5 on the
// left and 1 - 1/2 on the right.
float InOutPower(const float t, const int exponent) {
    if (t < 0.5f) return Power(2.0f, exponent - 1) * Power(t, exponent);
    return 1.0f - Power(2.0f - 2.0f * t, exponent) / 2.0f;
}

// Four parabolas that touch 1 where they join. As n equals d squared, the first reaches 1 at t =
// 1/d; the second spans 0.5/d either side of its centre, so it dips to 0.75 and returns to 0.75 +
// 0.25 = 1. The later arcs are narrower and dip only to 0.9375 and 0.984375.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Expects 0 < t < 1, since some formulas miss the exact ends: InExpo at 0 would give 2^-10, about
// 0.001.
float Interior(const Ease ease, const float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * Math::kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * Math::kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(Math::kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return Power(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return Power(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return Power(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return Power(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - Power(2.0f - 2.0f * t, 2)) + 1.0f) / 2.0f;
        case Ease::InElastic:
            // The 10.75 shift puts the sine at -1 when t = 1, as -0.75 * 2pi/3 = -pi/2, so the
            // curve arrives at 1.
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic: {
            // Shared by both halves; at t = 0.5 it is -1, which brings either formula to 0.5.
            const float wave = std::sin((20.0f * t - 11.125f) * kElasticInOut);
            return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * wave) / 2.0f
                            : std::exp2(-20.0f * t + 10.0f) * wave / 2.0f + 1.0f;
        }
        case Ease::InBack:
            // Negative until t passes kBack / (kBack + 1), about 0.63, which is the pull
            // backwards.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            if (t < 0.5f) return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
            const float v = u - 2.0f;
            return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) / 2.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is not one of the enumerators; it eases linearly.
    return t;
}
}  // namespace

float Evaluate(const Ease ease, const float t) {
    // Written as a negation so that NaN also gives 0.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Interior(ease, t);
}

}  // namespace compline
