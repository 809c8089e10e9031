#pragma once

#include "game/flow/SavedPart.h"
#include "game/player/MyController.h"

namespace compline {

class GameObject;

// The wind-up doll with its dynamite: sent out from a hiding place, it walks straight ahead while
// the player steers it with the look, holds the Nun's stare, and a minute later explodes, throwing
// her down when she stands within reach; the doll and the rope it was made of drop where it blew up.
class BabyController final : public MyController, public SavedPart {
public:
    static constexpr float kBlastReach = 2.5f;  // metric distance within which she is thrown down

    // scene fields
    float dollSpeed = 1;              // metres a second, always ahead
    Ref<GameObject> explosionEffect;  // placed and played where it blows up
    Ref<GameObject> doll;             // the parts the elevator built it from: the doll and the rope
    Ref<GameObject> rope;             // drop again at the explosion,
    Ref<GameObject> dynamite;         // the dynamite is used up

    // MyController
    void StartControlling() override;
    void StopControlling() override;
    void DoUpdate() override;
    void BlockPlayer() override;

    void DismountDoll();
    void Explode();

    // SavedPart: the things the elevator made it of; a day never begins with it out
    std::string_view SavedKind() const override { return "doll"; }
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;

private:
    static constexpr float kEffectAbove = 0.5f;

    void StandAtStartPoint();
    Vector3 WalkOutDirection() const;  // away from the hiding place it leaves
    void SetOwnHudControls() const;
};

}  // namespace compline
