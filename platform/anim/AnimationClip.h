#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/WrapMode.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace compline {

// One key of a vector channel. A tangent left out points at the neighbouring key on its side, so
// keys without tangents meet in straight lines.
struct Vector3Key {
    float time = 0.0f;
    Vector3 value{0.0f};
    std::optional<Vector3> inTangent;   // value per second arriving at the key
    std::optional<Vector3> outTangent;  // value per second leaving the key
};

// A vector over time, one curve per axis. An axis without keys is 0.
struct Vector3Curve {
    AnimationCurve x, y, z;

    static Vector3Curve FromKeys(std::vector<Vector3Key> keys);  // sorted by time here

    Vector3 Evaluate(float time) const;
    float length() const;  // the last key's time over the three axes
};

// The channels of a transform that a clip can key.
enum class ClipChannel { Position, Rotation, Scale };

// What a clip keys on one transform of the animated hierarchy. A channel without curves leaves the
// transform's value alone.
struct ClipBinding {
    std::string path;                      // below the animated object: "" for itself, "Spine/Neck/Head"
    std::optional<Vector3Curve> position;  // local position
    std::optional<Vector3Curve> rotation;  // local Euler angles in degrees, each axis its own curve
    std::optional<Vector3Curve> scale;     // local scale
};

// A call by name on the animated object's behaviours when playback passes `time`.
struct ClipEvent {
    float time = 0.0f;
    std::string functionName;
    MessageArgument argument;
};

// Keyed transform channels of a hierarchy, events, a length and a wrap mode. Built in code or read
// from a clip file (ClipReader.h); shared, unchanged, by every Animation that plays it.
class AnimationClip {
public:
    AnimationClip() = default;
    explicit AnimationClip(std::string name) : name_(std::move(name)) {}

    // identity
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // length: the last key or event unless set
    float length() const;
    void SetLength(float seconds);

    // the end
    WrapMode wrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

    // curves
    void SetCurve(std::string_view path, ClipChannel channel, Vector3Curve curve);
    const std::vector<ClipBinding>& bindings() const { return bindings_; }

    // events, kept in time order (events at one time in the order they were added)
    void AddEvent(ClipEvent event);
    const std::vector<ClipEvent>& events() const { return events_; }

private:
    ClipBinding& BindingFor(std::string_view path);

    std::string name_;
    std::optional<float> length_;  // set explicitly
    float keyedLength_ = 0.0f;     // the last key or event
    WrapMode wrapMode_ = WrapMode::Once;
    std::vector<ClipBinding> bindings_;
    std::vector<ClipEvent> events_;
};

}  // namespace compline
