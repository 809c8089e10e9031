#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Math.h"

namespace compline {

class Random;

// The swings of one shake, drawn once: offsets from the rest pose (degrees of Euler angles for a
// rotation shake, metres for a position shake). Each swing points back across the rest pose,
// turned by up to `randomness` degrees from straight back; with fadeOut the swings shrink to
// nothing, and the last one always returns to rest.
class ShakePath {
public:
    ShakePath(Random& random, float duration, const Vector3& strength, int vibrato, float randomness,
              bool fadeOut);

    Vector3 OffsetAt(float progress) const;  // zero at 0 and from 1 on
    std::size_t swingCount() const { return swings_.size(); }

private:
    static Vector3 TurnBack(Random& random, const Vector3& direction, float randomness);

    std::vector<Vector3> swings_;  // the offset each swing reaches; the last is zero
};

}  // namespace compline
