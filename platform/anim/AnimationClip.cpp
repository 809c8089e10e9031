/*
 * Builds and stores the keyed data of a clip. FromKeys splits vector keys into one curve per axis
 * and fills in missing tangents, SetCurve files the result under a transform path and channel, and
 * AddEvent keeps calls sorted by time. Curves and events both raise keyedLength_, which is the
 * clip's length until SetLength overrides it.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>

namespace compline {
namespace {
// Value change per second: from 1 to 4 within 0.5 seconds gives 6. Two keys at the same time give
// 0 and avoid a division by zero.
float Slope(const Vector3Key& from, const Vector3Key& to, const int axis) {
    const float span = to.time - from.time;
    return span > 0.0f ? (to.value[axis] - from.value[axis]) / span : 0.0f;
}
}  // namespace

// Vector3Curve

Vector3Curve Vector3Curve::FromKeys(std::vector<Vector3Key> keys) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Vector3Key& a, const Vector3Key& b) { return a.time < b.time; });
    Vector3Curve curve;
    AnimationCurve* const axes[] = {&curve.x, &curve.y, &curve.z};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Vector3Key& key = keys[i];
        for (int axis = 0; axis < 3; ++axis) {
            // For x values 0, 10 and 10 at times 0, 2 and 3, the middle key gets 5 arriving and 0
            // leaving. The outer sides of the first and last key have no neighbour and get 0.
            const float lineIn = i > 0 ? Slope(keys[i - 1], key, axis) : 0.0f;
            const float lineOut = i + 1 < keys.size() ? Slope(key, keys[i + 1], axis) : 0.0f;
            axes[axis]->AddKey({key.time, key.value[axis], key.inTangent ? (*key.inTangent)[axis] : lineIn,
                                key.outTangent ? (*key.outTangent)[axis] : lineOut});
        }
    }
    return curve;
}

Vector3 Vector3Curve::Evaluate(const float time) const {
    return {x.Evaluate(time), y.Evaluate(time), z.Evaluate(time)};
}

float Vector3Curve::length() const {
    return std::max({x.length(), y.length(), z.length()});
}

// AnimationClip

float AnimationClip::length() const {
    return length_.value_or(keyedLength_);
}

void AnimationClip::SetLength(const float seconds) {
    length_ = std::max(0.0f, seconds);
}

void AnimationClip::SetCurve(const std::string_view path, const ClipChannel channel, Vector3Curve curve) {
    // Read before the switch moves the curve away.
    keyedLength_ = std::max(keyedLength_, curve.length());
    ClipBinding& binding = BindingFor(path);
    switch (channel) {
        case ClipChannel::Position:
            binding.position = std::move(curve);
            break;
        case ClipChannel::Rotation:
            binding.rotation = std::move(curve);
            break;
        case ClipChannel::Scale:
            binding.scale = std::move(curve);
            break;
    }
}

void AnimationClip::AddEvent(ClipEvent event) {
    event.time = std::max(0.0f, event.time);
    keyedLength_ = std::max(keyedLength_, event.time);
    // upper_bound finds the place behind equal times: a new event at 1 among 0, 1, 1, 2 goes in at
    // index 3.
    const auto place =
        std::upper_bound(events_.begin(), events_.end(), event.time,
                         [](const float time, const ClipEvent& other) { return time < other.time; });
    events_.insert(place, std::move(event));
}

ClipBinding& AnimationClip::BindingFor(const std::string_view path) {
    for (ClipBinding& binding : bindings_) {
        if (binding.path == path) return binding;
    }
    // Adding a binding may move the others in memory, so a returned reference holds only until the
    // next new path.
    bindings_.push_back(ClipBinding{std::string(path), {}, {}, {}});
    return bindings_.back();
}

}  // namespace compline
