/*
 * Puts the child into a quick hiding spot and brings it out again. OnTriggerStay points the
 * current character's currentHide at the spot it stands beside and offers the button;
 * OnFastHideButton finds the spot through that field and chooses OnHide or OnExitHide by isHidden.
 * Those two work on the child, switching its capsule and walking and telling the Nun, the look and
 * the trace, while the button and the volume work on the current character.
 */
#include "game/player/FastHide.h"

#include "game/audio/AudioManager.h"
#include "game/interface/GameUIController.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/CameraMoveAnimation.h"
#include "game/player/MyController.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayersManager.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Joystick.h"

namespace compline {

namespace {

MyController* Child() {
    return PlayersManager::instance != nullptr ? PlayersManager::instance->GetChild() : nullptr;
}

bool NunAttacks() {
    return ZombieBehaviour::instance != nullptr && ZombieBehaviour::instance->state() == NunState::ATTACK;
}

void ShowControl(Ref<GameObject> GameUIController::*control, const bool shown) {
    GameUIController* const ui = GameUIController::instance;
    if (ui != nullptr && ui->*control) (ui->*control)->SetActive(shown);
}

void SetBodyActive(MyController& child, const bool active) {
    if (child.movement) child.movement->SetEnabled(active);
    if (child.controller) child.controller->SetEnabled(active);
}

}  // namespace

// the fast-hide button

void FastHide::OnFastHideButton() {
    MyController* const controller = PlayersManager::Current();
    if (controller == nullptr || controller->blocked) return;
    // During an attack a press only takes the button away; hiding can no longer begin or end.
    if (NunAttacks()) {
        if (GameUIController::instance != nullptr) GameUIController::instance->HideFastHiddingUI();
        return;
    }
    // Null when the current hiding place is a locker or there is none; neither OnHide nor
    // OnExitHide runs then.
    auto* const spot = dynamic_cast<FastHide*>(controller->currentHide.get());
    if (controller->isHidden) {
        if (spot != nullptr) spot->OnExitHide();
        ShowControl(&GameUIController::joystickUI, true);
        ShowCarriedObjectButtons(*controller);
    } else if (spot != nullptr) {
        ShowReleaseButton(false);
        spot->OnHide();
        ShowControl(&GameUIController::joystickUI, false);
    }
    AudioManager::Play("hide");
}

// entering and leaving the spot

void FastHide::OnHide() {
    MyController* const child = Child();
    if (child == nullptr) return;
    // In spite of its name this call sets the hidden flag.
    child->IsHidden();
    child->currentHide = this;
    ShowControl(&GameUIController::standupButton, false);
    isHiddenHere = true;
    // The Nun decides at this moment whether she saw it, from her last ray and her angle to the
    // child's position. She has to be told before HideIn runs and before her next RefreshSight,
    // which clears canSeePlayer_ for a hidden child.
    if (ZombieBehaviour::instance != nullptr) ZombieBehaviour::instance->OnPlayerHidden();
    SetBodyActive(*child, false);
    if (SimpleSmoothMouseLook::instance != nullptr) SimpleSmoothMouseLook::instance->HideIn(*this);
    if (CameraMoveAnimation::instance != nullptr) CameraMoveAnimation::instance->ResetAnimation();
    // A direction still held on the stick would otherwise be left over from before hiding.
    if (GameUIController::instance != nullptr && GameUIController::instance->j)
        GameUIController::instance->j->ResetAxes();
    TraceHiding(true);
}

void FastHide::OnExitHide() {
    MyController* const child = Child();
    if (child == nullptr) return;
    isHiddenHere = false;
    child->isHidden = false;
    if (ZombieBehaviour::instance != nullptr) ZombieBehaviour::instance->OnPlayerCameOut();
    // The capsule comes back before HideOut and walking only after it, so the child cannot walk
    // off until the look has been told to leave the spot.
    if (child->controller) child->controller->SetEnabled(true);
    ShowControl(&GameUIController::standupButton, true);
    if (const MyController* const current = PlayersManager::Current())
        ShowDollButtonIfCarried(*current, false);
    if (GameUIController::instance != nullptr) GameUIController::instance->HideFastHiddingUI();
    if (SimpleSmoothMouseLook::instance != nullptr) SimpleSmoothMouseLook::instance->HideOut(*this);
    if (child->movement) child->movement->SetEnabled(true);
    TraceHiding(false);
}

// the volume beside the spot

void FastHide::OnTriggerStay(Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (MyController* const controller = PlayersManager::Current()) controller->currentHide = this;
    if (!NunAttacks() && GameUIController::instance != nullptr)
        GameUIController::instance->ShowFastHiddingUI();
}

void FastHide::OnTriggerExit(Collider& other) {
    // Leaving the volume while hidden here must not take the button away, because it is the way
    // back out.
    if (!other.CompareTag("Player") || isHiddenHere) return;
    if (GameUIController::instance != nullptr) GameUIController::instance->HideFastHiddingUI();
}

}  // namespace compline
