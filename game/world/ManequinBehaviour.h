#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class GameObject;
class Rigidbody;

// The mannequin hanging in the hole room: cut down, it falls, and when it hits the floor the
// things hidden in it scatter around it.
class ManequinBehaviour final : public Behaviour {
public:
    // scene fields
    Ref<Rigidbody> manequin;             // its body, kinematic while it hangs
    std::vector<Ref<GameObject>> items;  // hidden in it, each with a body and a collider
    bool used = false;                   // it has hit the floor

    void OnAction();  // the rope is cut
    void Message();

    // physics
    void OnCollisionEnter(const Collision& collision) override;

private:
    void ScatterItems();
};

}  // namespace compline
