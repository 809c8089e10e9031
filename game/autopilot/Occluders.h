#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class BoxCollider;
class Scene;

// The solid boxes of the school that hide what lies behind them: walls, floors, furniture, and the
// doors, lockers and drawers, whose boxes follow their leaves. Lines of sight are tested against
// this copy, never against the physics world, so that looking changes nothing in the game.
class Occluders {
public:
    void Gather(const Scene& scene);
    std::size_t size() const { return fixed_.size() + moving_.size(); }

    // Whether a box stands between the two points; boxes around either end (what is looked at,
    // or who looks) do not count.
    bool Blocked(const Vector3& from, const Vector3& to) const;

private:
    struct Box {
        Matrix4 toLocal;      // world to the box's unit space: the box is [-1, 1] on each axis
        Vector3 centre;       // in the world
        float radius = 0.0f;  // a sphere around it, to skip it cheaply
    };
    static Matrix4 ToWorld(const BoxCollider& collider);
    static Box Bound(const Matrix4& toWorld);
    static bool Near(const Box& box, const Vector3& from, const Vector3& direction, float length);
    static bool Crosses(const Box& box, const Vector3& from, const Vector3& to);

    std::vector<Box> fixed_;
    std::vector<Ref<BoxCollider>> moving_;  // read afresh at each look
};

}  // namespace compline
