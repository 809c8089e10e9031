#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace compline {

// One key of a curve. Tangents are slopes (value per second); an infinite tangent on either side
// of a segment holds the left key's value until the right key (a stepped curve).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at this key
    float outTangent = 0.0f;  // slope leaving this key
    bool operator==(const Keyframe&) const = default;
};

// A value over time through keyframes, cubic Hermite between neighbouring keys and constant
// before the first and after the last. No keys evaluates to 0, one key to its value. Keys are kept
// sorted by time; the animation player wraps time itself before calling Evaluate.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // factories
    static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);  // zero tangents
    static AnimationCurve Constant(float time0, float time1, float value);

    // keys
    // Inserts in time order and returns the key's index, or -1 (and leaves the curve alone) when
    // a key already sits at that time.
    int AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    std::size_t size() const { return keys_.size(); }
    bool empty() const { return keys_.empty(); }
    float startTime() const;  // the first key's time, 0 without keys
    float length() const;     // the last key's time, 0 without keys

    // evaluation
    float Evaluate(float time) const;

    bool operator==(const AnimationCurve&) const = default;

private:
    static float EvaluateSegment(const Keyframe& left, const Keyframe& right, float time);

    std::vector<Keyframe> keys_;  // sorted by time, no two at the same time
};

}  // namespace compline
