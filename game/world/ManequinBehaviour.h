#pragma once

#include <vector>

#include "game/flow/SavedPart.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class GameObject;
class Rigidbody;

// The mannequin hanging in the hole room: cut down, it falls, and when it hits the floor the
// things hidden in it scatter around it.
class ManequinBehaviour final : public Behaviour, public SavedPart {
public:
    // scene fields
    Ref<Rigidbody> manequin;             // its body, kinematic while it hangs
    std::vector<Ref<GameObject>> items;  // hidden in it, each with a body and a collider
    bool used = false;                   // it has hit the floor

    void OnAction();  // the rope is cut
    void Message();

    // physics
    void OnCollisionEnter(const Collision& collision) override;

    // SavedPart: hanging, falling or on the floor, and where its body is (its hidden items are items of their
    // own)
    std::string_view SavedKind() const override { return "mannequin"; }
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;

private:
    void ScatterItems();
};

}  // namespace compline
