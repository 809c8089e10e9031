#pragma once

#include "platform/core/Math.h"

namespace compline {

class GameObject;
class Rigidbody;
class SaveReader;
class SaveWriter;
class Transform;

// Where a loose thing of the school lies: its parent, by its place in the scene as it loaded, its
// local position, rotation and scale there, and whether its body is left to physics. Items, traps,
// boards and the like write it among their values.
struct SavedPlace {
    GameObject* parent = nullptr;
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
    bool kinematic = false;

    static void Write(SaveWriter& out, const Transform& transform, const Rigidbody* body);
    static SavedPlace Read(const SaveReader& in);
    // A body left to physics is put there at rest.
    void PutBack(Transform& transform, Rigidbody* body) const;
};

}  // namespace compline
