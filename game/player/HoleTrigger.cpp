/*
 * Passes the player's entry into the volume on to FallHole of the current controller, and does
 * nothing without a manager or controller.
 */
#include "game/player/HoleTrigger.h"

#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "platform/physics/Collider.h"

namespace compline {

void HoleTrigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player") || PlayersManager::instance == nullptr) return;
    if (MyController* player = PlayersManager::instance->GetCurrentController()) player->FallHole();
}

}  // namespace compline
