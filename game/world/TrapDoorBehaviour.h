#pragma once

#include "game/world/OpenCloseBehaviour.h"

namespace compline {

class BoxCollider;
class EasyModeColliderBehaviour;
class GameObject;
class Rigidbody;

// A hinged trap door: touched, it swings open under physics and opens its passage to the Nun; she
// sets it back when she stands under it, except on easy.
class TrapDoorBehaviour final : public OpenCloseBehaviour {
public:
    // scene fields
    bool used = false;                            // it has fallen open
    Vector3 originalPosition{0.0f}, euler{0.0f};  // its world pose when shut
    Ref<BoxCollider> trigger;                     // on only while it lies open
    Ref<GameObject> nunEntranceTrigger;           // active only while it lies open
    Ref<EasyModeColliderBehaviour> seeCollider;   // closes the passage to the Nun while it is shut

    // OpenCloseBehaviour
    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer) override;

    void Reset();  // shut again, as it was at the start (by her, or by a new day)

    // SavedPart: shut or fallen open, where it hangs, and what it opens to the Nun (its blocker keeps its
    // own)
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;

    // physics
    void FixedUpdate() override;
    void OnTriggerStay(Collider& other) override;

private:
    void FallOpen();
    void Land();
    void Shut();  // closes the passage behind it
    bool NunMaySetItBack() const;

    Ref<Rigidbody> rb_;
    bool swinging_ = false;  // dynamic, between a touch and the landing
};

}  // namespace compline
