#pragma once

#include <functional>
#include <utility>

#include "platform/core/Math.h"

namespace compline {

// What a tween animates. The tween calls Begin when its delay ends, then Apply with the eased
// progress: 0 at the start value, 1 at the end value, beyond either for back and elastic eases.
// A tween calls its driver only while the tween's target lives.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;

    virtual void Begin() = 0;  // reads the start value
    virtual void Apply(float progress) = 0;
    virtual void Increment() {}  // an incremental loop: the next loop goes on from this one's end
};

// Blends of the values tweens animate. At t = 0 and t = 1 the ends come out exactly.
namespace TweenValues {
float Interpolate(float from, float to, float t);
Vector3 Interpolate(const Vector3& from, const Vector3& to, float t);
Color Interpolate(const Color& from, const Color& to, float t);
Quaternion Interpolate(const Quaternion& from, const Quaternion& to, float t);  // the short way

// The end of the next incremental loop: as far beyond `to` as `to` is beyond `from`.
float Extend(float from, float to);
Vector3 Extend(const Vector3& from, const Vector3& to);
Color Extend(const Color& from, const Color& to);
Quaternion Extend(const Quaternion& from, const Quaternion& to);
}  // namespace TweenValues

// A value read and written through a getter and a setter, blended from the start to the end.
template <typename T>
class ValueDriver final : public TweenDriver {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueDriver(Getter getter, Setter setter, const T& end)
        : getter_(std::move(getter)), setter_(std::move(setter)), start_(end), end_(end) {}

    void Begin() override { start_ = getter_(); }
    void Apply(const float progress) override { setter_(TweenValues::Interpolate(start_, end_, progress)); }
    void Increment() override {
        const T next = TweenValues::Extend(start_, end_);
        start_ = end_;
        end_ = next;
    }

private:
    Getter getter_;
    Setter setter_;
    T start_;  // read when the delay ends
    T end_;
};

}  // namespace compline
