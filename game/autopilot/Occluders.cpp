#include "game/autopilot/Occluders.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "game/player/TouchableElement.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"

namespace compline {
namespace {

constexpr float kThinnest = 0.15f;  // a box no wider than this either way hides nothing worth it

// Something that moves on its own lies under a touchable (doors, lockers, drawers) or an animation
// (the shutter, the elevator's cage).
bool CanMove(const GameObject& object) {
    return object.GetComponentInParent<TouchableElement>() != nullptr ||
           object.GetComponentInParent<Animation>() != nullptr;
}

}  // namespace

void Occluders::Gather(const Scene& scene) {
    fixed_.clear();
    moving_.clear();
    for (const auto& object : scene.objects()) {
        if (object->isDestroyed()) continue;
        for (BoxCollider* collider : object->GetComponents<BoxCollider>()) {
            if (collider->isTrigger() || collider->attachedRigidbody() != nullptr) continue;
            const Vector3 size = collider->size() * collider->transform().lossyScale();
            const float widest = std::max({std::abs(size.x), std::abs(size.y), std::abs(size.z)});
            const float sides = std::abs(size.x) + std::abs(size.y) + std::abs(size.z) - widest;
            if (widest < kThinnest || sides < kThinnest) continue;
            if (CanMove(*object)) {
                moving_.emplace_back(collider);
            } else {
                const Matrix4 toWorld = ToWorld(*collider);
                Box box = Bound(toWorld);
                box.toLocal = glm::inverse(toWorld);
                fixed_.push_back(box);
            }
        }
    }
}

Matrix4 Occluders::ToWorld(const BoxCollider& collider) {
    return glm::scale(glm::translate(collider.transform().localToWorldMatrix(), collider.center()),
                      collider.size() * 0.5f);
}

// A sphere around the box; its unit space (the inverse) waits until a line comes near.
Occluders::Box Occluders::Bound(const Matrix4& toWorld) {
    Box box;
    box.centre = Vector3(toWorld[3]);
    box.radius = glm::length(Vector3(toWorld[0])) + glm::length(Vector3(toWorld[1])) +
                 glm::length(Vector3(toWorld[2]));
    return box;
}

// The sphere around the box against the segment first: most boxes are far from any line of sight.
bool Occluders::Near(const Box& box, const Vector3& from, const Vector3& direction, const float length) {
    const float along = std::clamp(glm::dot(box.centre - from, direction), 0.0f, length);
    return glm::length(from + direction * along - box.centre) <= box.radius;
}

// The segment against the box, in the box's unit space: the slabs of the three axes.
bool Occluders::Crosses(const Box& box, const Vector3& from, const Vector3& to) {
    const Vector3 a = Vector3(box.toLocal * Vector4(from, 1.0f));
    const Vector3 b = Vector3(box.toLocal * Vector4(to, 1.0f));
    const auto inside = [](const Vector3& p) {
        return glm::all(glm::lessThanEqual(glm::abs(p), Vector3(1.0f)));
    };
    if (inside(a) || inside(b)) return false;  // an end in the box: the looker or the looked-at
    float enter = 0.0f;
    float leave = 1.0f;
    const Vector3 d = b - a;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-7f) {
            if (std::abs(a[axis]) > 1.0f) return false;
            continue;
        }
        float t0 = (-1.0f - a[axis]) / d[axis];
        float t1 = (1.0f - a[axis]) / d[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

bool Occluders::Blocked(const Vector3& from, const Vector3& to) const {
    const float length = glm::length(to - from);
    if (length < 1e-4f) return false;
    const Vector3 direction = (to - from) / length;
    for (const Box& box : fixed_)
        if (Near(box, from, direction, length) && Crosses(box, from, to)) return true;
    for (const Ref<BoxCollider>& moving : moving_) {
        const BoxCollider* const collider = moving.get();
        if (collider == nullptr || !collider->isActiveAndEnabled()) continue;
        const Matrix4 toWorld = ToWorld(*collider);
        Box box = Bound(toWorld);
        if (!Near(box, from, direction, length)) continue;
        box.toLocal = glm::inverse(toWorld);
        if (Crosses(box, from, to)) return true;
    }
    return false;
}

}  // namespace compline
