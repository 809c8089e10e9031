/*
 * Draws numbers and points from one seeded Mersenne Twister, with NextBits as the single way to
 * the engine. Rejection loops in Below and the shape samplers use a varying number of draws, so
 * results depend on the seed and on the order of earlier calls.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace compline {

Random::Random(const std::uint32_t seed) : engine_(seed), seed_(seed) {}

void Random::Seed(const std::uint32_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

std::uint32_t Random::NextBits() {
    return static_cast<std::uint32_t>(engine_());
}

std::uint32_t Random::Below(const std::uint32_t bound) {
    // bound must not be 0. For bound 10 the limit is 4294967290, and the six draws from there up
    // are repeated because they would favour 0 to 5.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    std::uint32_t bits = NextBits();
    while (bits >= limit)
        bits = NextBits();
    return bits % bound;
}

float Random::Value() {
    return static_cast<float>(static_cast<double>(NextBits()) / 4294967295.0);
}

int Random::Range(const int low, const int highExclusive) {
    if (highExclusive <= low) return low;
    // The subtraction is done in 64 bits because the span of two ints can overflow an int.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(highExclusive) - low);
    return static_cast<int>(static_cast<std::int64_t>(low) + Below(span));
}

float Random::Range(const float low, const float high) {
    return low + (high - low) * Value();
}

Vector3 Random::InsideUnitSphere() {
    while (true) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (Math::SqrMagnitude(p) <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    while (true) {
        const Vector3 p = InsideUnitSphere();
        const float length = Math::Magnitude(p);
        // Too near the centre, the division would magnify rounding or divide by zero.
        if (length > 1e-3f) return p / length;
    }
}

Vector2 Random::InsideUnitCircle() {
    while (true) {
        const Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

}  // namespace compline
