/*
 * Keeps keyframes in time order and interpolates between them. Constructors and factories alike
 * pass their keys through AddKey, which keeps the times sorted and distinct. Evaluate relies on
 * that order to find the two keys around a time by binary search, and EvaluateSegment computes the
 * cubic between them.
 */
#include "platform/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace compline {

AnimationCurve::AnimationCurve(const std::initializer_list<Keyframe> keys) {
    // Keys may come in any order; when two share a time the first stays, as AddKey refuses the
    // second.
    for (const Keyframe& key : keys)
        AddKey(key);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (const Keyframe& key : keys)
        AddKey(key);
}

// factories

AnimationCurve AnimationCurve::Linear(const float time0, const float value0, const float time1,
                                      const float value1) {
    const float span = time1 - time0;
    // The same slope at both ends reduces the cubic to a straight line: from (0, 1) to (2, 5) the
    // slope is 2, giving 3 at time 1.
    const float slope = span != 0.0f ? (value1 - value0) / span : 0.0f;
    return AnimationCurve{{time0, value0, 0.0f, slope}, {time1, value1, slope, 0.0f}};
}

AnimationCurve AnimationCurve::EaseInOut(const float time0, const float value0, const float time1,
                                         const float value1) {
    return AnimationCurve{{time0, value0}, {time1, value1}};
}

AnimationCurve AnimationCurve::Constant(const float time0, const float time1, const float value) {
    return AnimationCurve{{time0, value}, {time1, value}};
}

// keys

int AnimationCurve::AddKey(const Keyframe& key) {
    const auto place =
        std::lower_bound(keys_.begin(), keys_.end(), key.time,
                         [](const Keyframe& existing, const float time) { return existing.time < time; });
    if (place != keys_.end() && place->time == key.time) return -1;
    const auto inserted = keys_.insert(place, key);
    return static_cast<int>(inserted - keys_.begin());
}

float AnimationCurve::startTime() const {
    return keys_.empty() ? 0.0f : keys_.front().time;
}

float AnimationCurve::length() const {
    return keys_.empty() ? 0.0f : keys_.back().time;
}

// evaluation

float AnimationCurve::Evaluate(const float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // A time equal to an inner key's selects the segment starting there, so a stepped curve
    // changes exactly at the key.
    const auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                        [](const float t, const Keyframe& key) { return t < key.time; });
    return EvaluateSegment(*(right - 1), *right, time);
}

float AnimationCurve::EvaluateSegment(const Keyframe& left, const Keyframe& right, const float time) {
    const float span = right.time - left.time;
    // The cubic runs over s from 0 to 1, so slopes per second are scaled by the span: 2 over half
    // a second becomes 1.
    const float m0 = left.outTangent * span;
    const float m1 = right.inTangent * span;
    // Has to precede the cubic: at s = 0 an infinite m0 would be multiplied by 0 and give NaN.
    if (!std::isfinite(m0) || !std::isfinite(m1)) return left.value;
    const float s = (time - left.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * left.value + h10 * m0 + h01 * right.value + h11 * m1;
}

}  // namespace compline
