#include "platform/anim/PoseBlender.h"

namespace compline {
namespace {
Vector3 Blend(const Vector3& own, const Vector3& sum, const float weight) {
    const Vector3 blended = sum / weight;
    return weight >= 1.0f ? blended : Math::LerpUnclamped(own, blended, weight);
}

Quaternion Blend(const Quaternion& own, const Quaternion& sum, const float weight) {
    const Quaternion blended = glm::normalize(sum);
    return weight >= 1.0f ? blended : Math::Slerp(own, blended, weight);
}

// The mixed value of one channel, when it has one this frame.
template <typename Channel, typename V>
bool Mix(Channel& channel, const V& current, V& out) {
    if (channel.weight <= 0.0f) return false;
    if (!channel.hasWritten || current != channel.written) channel.own = current;
    out = Blend(channel.own, channel.sum, channel.weight);
    return true;
}

// Remembers the value as the transform keeps it, so that the next frame tells it from game code's.
template <typename Channel, typename V>
void Wrote(Channel& channel, const V& kept) {
    channel.written = kept;
    channel.hasWritten = true;
}
}  // namespace

// targets

int PoseBlender::AddTarget(Transform& transform) {
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        if (targets_[i].transform.get() == &transform) return static_cast<int>(i);
    }
    targets_.push_back(Target{Ref<Transform>(transform), {}, {}, {}});
    return static_cast<int>(targets_.size() - 1);
}

// one frame

void PoseBlender::Begin() {
    for (Target& target : targets_) {
        target.position.sum = target.scale.sum = Vector3(0.0f);
        target.rotation.sum = Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
        target.position.weight = target.rotation.weight = target.scale.weight = 0.0f;
    }
}

void PoseBlender::AddPosition(const int target, const Vector3& position, const float weight) {
    targets_[target].position.sum += position * weight;
    targets_[target].position.weight += weight;
}

void PoseBlender::AddRotation(const int target, const Quaternion& rotation, const float weight) {
    Channel<Quaternion>& into = targets_[target].rotation;
    // q and -q are one rotation; sum them on one side so that they do not cancel.
    const float side = glm::dot(into.sum, rotation) < 0.0f ? -1.0f : 1.0f;
    into.sum += rotation * (side * weight);
    into.weight += weight;
}

void PoseBlender::AddScale(const int target, const Vector3& scale, const float weight) {
    targets_[target].scale.sum += scale * weight;
    targets_[target].scale.weight += weight;
}

void PoseBlender::Write() {
    for (Target& target : targets_) {
        if (Transform* const transform = target.transform.get()) WriteTarget(target, *transform);
    }
}

void PoseBlender::WriteTarget(Target& target, Transform& transform) {
    if (Vector3 position; Mix(target.position, transform.localPosition(), position)) {
        if (position != transform.localPosition()) transform.SetLocalPosition(position);
        Wrote(target.position, transform.localPosition());
    }
    if (Quaternion rotation; Mix(target.rotation, transform.localRotation(), rotation)) {
        // Compared as the transform would keep it, so that an unchanged pose is not written again.
        if (glm::normalize(rotation) != transform.localRotation()) transform.SetLocalRotation(rotation);
        Wrote(target.rotation, transform.localRotation());
    }
    if (Vector3 scale; Mix(target.scale, transform.localScale(), scale)) {
        if (scale != transform.localScale()) transform.SetLocalScale(scale);
        Wrote(target.scale, transform.localScale());
    }
}

}  // namespace compline
