/*
 * Repairs a broken elevator in exchange for the held oil bottle and starts it at once. A working
 * lift, or a hand without the bottle, ends in a message with nothing used up.
 */
#include "game/world/ElevatorMechanicSystemBehaviour.h"

#include "game/audio/AudioManager.h"
#include "game/interface/MessagesManager.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/TakeableObject.h"
#include "game/world/ElevatorBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace compline {
namespace {

void Say(const char* term) {
    if (MessagesManager::instance != nullptr) MessagesManager::instance->ShowMessage(term);
}

}  // namespace

void ElevatorMechanicSystemBehaviour::Touched(bool /*byPlayer*/, bool /*trapPlayer*/) {
    ElevatorBehaviour* const lift = elevator ? elevator.get() : ElevatorBehaviour::instance;
    if (lift == nullptr) return;
    if (lift->works) {
        Say("elevator_works");
        return;
    }
    MyController* const player = PlayersManager::Current();
    TakeableObject* const held =
        player != nullptr && player->hasObjectOnHand ? player->objectOnHand.get() : nullptr;
    if (held == nullptr || held->id != kOilBottle) {
        Say("elevator_broken");
        return;
    }
    Say("elevator_fix_oil");
    world().Destroy(held->gameObject());
    // Cleared before OnObjectUsed, so the player is told with the hand already marked empty.
    player->hasObjectOnHand = false;
    player->OnObjectUsed();
    // Repair comes before the trip: the call button, too, sends only a working cage.
    lift->Repair("oil");
    lift->UseElevator();
    AudioManager::Play("gears");
}

}  // namespace compline
