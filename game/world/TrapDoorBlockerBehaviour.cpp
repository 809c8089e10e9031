#include "game/world/TrapDoorBlockerBehaviour.h"

#include "game/flow/EasyModeColliderBehaviour.h"
#include "platform/core/GameObject.h"

namespace compline {

Vector3 TrapDoorBlockerBehaviour::FallSpin() const {
    return torque * kLastNailSpin;
}

void TrapDoorBlockerBehaviour::Free() {
    if (nunEntranceTrigger) nunEntranceTrigger->SetActive(true);
    if (seeCollider) seeCollider->DoDisable();
}

}  // namespace compline
