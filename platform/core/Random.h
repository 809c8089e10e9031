#pragma once

#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace compline {

// The one random engine of a run, seeded once, so that a seed repeats a run exactly.
// Conventions of the game: Value() is uniform in [0, 1]; Range(a, b) on integers excludes b,
// so a digit from 1 to 3 is Range(1, 4); Range(a, b) on floats includes both ends.
class Random {
public:
    explicit Random(std::uint32_t seed = 1);

    void Seed(std::uint32_t seed);
    std::uint32_t seed() const { return seed_; }

    float Value();
    int Range(int low, int highExclusive);
    float Range(float low, float high);
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Vector2 InsideUnitCircle();

private:
    std::uint32_t NextBits();
    std::uint32_t Below(std::uint32_t bound);  // uniform in [0, bound), no modulo bias

    std::mt19937 engine_;
    std::uint32_t seed_;
};

}  // namespace compline
