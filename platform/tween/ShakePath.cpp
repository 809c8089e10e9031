/*
 * Draws random peak offsets up front, then interpolates between them. The constructor derives each
 * direction from the previous one through TurnBack. OffsetAt only reads the stored list, so equal
 * progress gives equal offsets.
 */
#include "platform/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"

namespace compline {

ShakePath::ShakePath(Random& random, const float duration, const Vector3& strength, const int vibrato,
                     const float randomness, const bool fadeOut) {
    // At least two, one swing out and the return, which also keeps the fade divisor above zero.
    // Vibrato 10 over 0.5 s gives 5: fades 1, 0.75, 0.5, 0.25, then rest.
    const int count = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
    Vector3 direction = random.OnUnitSphere();
    for (int i = 0; i < count - 1; ++i) {
        const float fade = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
        swings_.push_back(direction * strength * fade);
        direction = TurnBack(random, direction, randomness);
    }
    swings_.push_back(Vectors::zero);
}

Vector3 ShakePath::OffsetAt(const float progress) const {
    if (!(progress > 0.0f) || progress >= 1.0f) return Vectors::zero;
    // With 5 swings, progress 0.5 gives 2.5: halfway from swings_[1] to swings_[2].
    const float position = progress * static_cast<float>(swings_.size());
    const auto swing = std::min(static_cast<std::size_t>(position), swings_.size() - 1);
    const Vector3 from = swing == 0 ? Vectors::zero : swings_[swing - 1];
    return Math::LerpUnclamped(from, swings_[swing], position - static_cast<float>(swing));
}

Vector3 ShakePath::TurnBack(Random& random, const Vector3& direction, const float randomness) {
    const Vector3 axis = Math::Cross(direction, random.OnUnitSphere());
    const float degrees = random.Range(0.0f, std::clamp(randomness, 0.0f, 180.0f));
    return Math::AngleAxis(degrees, axis) * -direction;
}

}  // namespace compline
