/*
 * Gives the guests' things their sounds, messages and presence tests. A touched item plays its
 * sound and deactivates its own object. The guest objects and Tarvix's board writer instead test
 * the typed name in Start and deactivate themselves when it differs.
 */
#include "game/interface/GuestBehaviours.h"

#include "game/audio/AudioManager.h"
#include "game/interface/CarboardController.h"
#include "game/interface/GuestNames.h"
#include "game/interface/MessagesManager.h"
#include "platform/core/GameObject.h"

namespace compline {

void GuestItemBehaviour::Touched(bool /*byPlayer*/, bool /*trapPlayer*/) {
    AudioManager::Play("hide");
    gameObject().SetActive(false);
}

void GuestItemBehaviour::OnCollisionEnter(const Collision& /*collision*/) {
    if (AudioManager::instance != nullptr)
        AudioManager::instance->PlaySoundAtPoint("caer_objeto_03", transform().position());
}

void LusomirItemBehaviour::Touched(const bool byPlayer, const bool trapPlayer) {
    // Shown before the base call, which deactivates this object; an empty key shows nothing.
    if (!key.empty() && MessagesManager::instance != nullptr) MessagesManager::instance->ShowMessage(key);
    GuestItemBehaviour::Touched(byPlayer, trapPlayer);
}

void GuestObjectBehaviour::Start() {
    if (!GuestNames::Matches(guest_)) gameObject().SetActive(false);
}

// The base keeps only a view, which stays valid because these names are compile-time constants.
OrtolenItemBehaviour::OrtolenItemBehaviour() : GuestObjectBehaviour(GuestNames::kOrtolen) {}
Pobrek58ItemBehaviour::Pobrek58ItemBehaviour() : GuestObjectBehaviour(GuestNames::kPobrek) {}
VesmundBehaviour::VesmundBehaviour() : GuestObjectBehaviour(GuestNames::kVesmund) {}

void TarvixBehaviour::Start() {
    if (!GuestNames::Matches(GuestNames::kTarvix)) {
        gameObject().SetActive(false);
        return;
    }
    if (board) board->SetTarvixText();
}

}  // namespace compline
