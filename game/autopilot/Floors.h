#pragma once

#include <cmath>

#include "platform/core/Math.h"

// The school's two floors, the ground floor walked at y 0 and the upper one at 3.2, and distances
// across the ground as the child walks them.
namespace compline::floors {

inline constexpr float kUpperFloorAbove = 1.6f;
inline constexpr float kUpperFloorHeight = 3.2f;

inline int Of(const Vector3& point) {
    return point.y > kUpperFloorAbove ? 1 : 0;
}

inline float HeightOf(const Vector3& point) {
    return Of(point) == 1 ? kUpperFloorHeight : 0.0f;
}

inline float Across(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace compline::floors
