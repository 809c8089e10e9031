/*
 * Checks the player's hand for the master key and either shows that it is needed or unlocks the
 * exit and prepares the escape cinematic.
 */
#include "game/world/TouchExitBehaviour.h"

#include "game/audio/AudioManager.h"
#include "game/flow/CinematicsManager.h"
#include "game/interface/MessagesManager.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/TakeableObject.h"
#include "platform/anim/Animation.h"

namespace compline {

void TouchExitBehaviour::Touched(bool /*byPlayer*/, bool /*trapPlayer*/) {
    MyController* const player = PlayersManager::Current();
    // Flag, reference and id must all agree; a missing player or an empty hand counts as no key.
    const bool holdsKey = player != nullptr && player->hasObjectOnHand && player->objectOnHand &&
                          player->objectOnHand->id == kMasterKeyId;
    if (!holdsKey) {
        if (MessagesManager::instance != nullptr) MessagesManager::instance->ShowMessage("need_master_key");
        return;
    }
    AudioManager::Play("flickDoor");
    // Cleared only on success, so a touch without the key can be repeated.
    interactuable = false;
    Invoke("DelayedTouch", 0.0f, [this] { DelayedTouch(); });
    if (CinematicsManager::instance != nullptr) CinematicsManager::instance->PrepareExitSchoolCinematic();
}

void TouchExitBehaviour::DelayedTouch() {
    if (anim) anim->Play("unlock");
}

}  // namespace compline
