/*
 * Spins the falling board about its own forward axis and makes the linked shutter interactable
 * when freed.
 */
#include "game/world/ElevatorBlockerBehaviour.h"

#include "game/world/PersianaElevatorBehaviour.h"
#include "platform/core/Transform.h"

namespace compline {

Vector3 ElevatorBlockerBehaviour::FallSpin() const {
    return transform().forward() * kLastNailSpin;
}

void ElevatorBlockerBehaviour::Free() {
    if (persiana) persiana->interactuable = true;
}

}  // namespace compline
