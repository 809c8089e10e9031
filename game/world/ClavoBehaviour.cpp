/*
 * A nail that comes out only while the hammer is held; without it, touching just shows a message.
 */
#include "game/world/ClavoBehaviour.h"

#include "game/audio/AudioManager.h"
#include "game/world/ElevatorBlockerBehaviour.h"
#include "game/world/Puzzle.h"
#include "game/world/TrapDoorBlockerBehaviour.h"
#include "platform/core/GameObject.h"

namespace compline {

void ClavoBehaviour::Touched(bool /*byPlayer*/, bool /*trapPlayer*/) {
    if (!puzzle::Holds(kHammerId)) {
        puzzle::Say("need_hammer");
        return;
    }
    AudioManager::Play("remove_nail");
    puzzle::Trace(*this, "nail_pulled");
    // Each linked blocker gets the nail's transform before the nail is switched off.
    if (blocker) blocker->OnRemovedClavo(transform());
    if (persianaBlocker) persianaBlocker->OnRemovedClavo(transform());
    gameObject().SetActive(false);
}

}  // namespace compline
