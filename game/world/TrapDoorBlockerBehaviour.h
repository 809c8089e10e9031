#pragma once

#include "game/world/NailedBoard.h"

namespace compline {

class EasyModeColliderBehaviour;
class GameObject;

// The board nailed across a trap door: fallen, it opens the passage to the Nun.
class TrapDoorBlockerBehaviour final : public NailedBoard {
public:
    // scene fields
    Ref<GameObject> nunEntranceTrigger;
    Ref<EasyModeColliderBehaviour> seeCollider;
    Vector3 torque{0.0f};  // how it turns as it falls

    // SavedPart: the board, and whether the passage it frees is open to the Nun
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;

private:
    Vector3 FallSpin() const override;
    void Free() override;
};

}  // namespace compline
