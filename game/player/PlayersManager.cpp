/*
 * Keeps the flag that says which of the two characters is controlled, hands control between them,
 * and turns button presses into actions on the current one. GetCurrentController reads isBaby at
 * the moment of the call, so the flag has to change before code that asks for the current
 * character runs. A trip with the doll goes through OnUseDollButton and StartBaby, and ends in
 * BackToChild, directly or after the delay of WaitAndBackToChild. StartChild is the other way
 * back, used for a new day.
 */
#include "game/player/PlayersManager.h"

#include <typeinfo>

#include "game/audio/AudioManager.h"
#include "game/interface/GameUIController.h"
#include "game/interface/MessagesManager.h"
#include "game/player/BabyController.h"
#include "game/player/FastHide.h"
#include "game/player/MyController.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "game/player/TakeableObject.h"
#include "game/world/OpenCloseBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace compline {
namespace {

constexpr float kActionPause = 0.5f;  // seconds the action button stays hidden after a press
constexpr float kBackToChildDelay = 1.5f;

}  // namespace

PlayersManager* PlayersManager::instance = nullptr;

void PlayersManager::Awake() {
    instance = this;
}

void PlayersManager::OnDestroy() {
    // Clears the pointer only while it is still this object, so a manager destroyed after its
    // successor woke does not wipe out the successor.
    if (instance == this) instance = nullptr;
}

MyController* PlayersManager::Current() {
    return instance != nullptr ? instance->GetCurrentController() : nullptr;
}

MyController* PlayersManager::GetCurrentController() const {
    return isBaby ? doll.get() : child.get();
}

MyController* PlayersManager::GetChild() const {
    return child.get();
}

MyController* PlayersManager::GetBaby() const {
    return doll.get();
}

// switching

void PlayersManager::StartBaby() {
    MyController* const kid = child.get();
    MyController* const baby = doll.get();
    if (kid == nullptr || baby == nullptr || !kid->isHidden) return;
    // A doorless FastHide gives the doll its nunPositionDiscover, a hide with a door the first of
    // the door's points. In the other cases playerStartPosition keeps what it held before.
    if (const HiddenElement* hide = kid->currentHide.get()) {
        if (!hide->door) {
            if (const auto* spot = dynamic_cast<const FastHide*>(hide))
                baby->playerStartPosition = spot->nunPositionDiscover;
        } else {
            // OnUsedDoll stores the pose of the current character, so it has to run while isBaby
            // is still false; after the switch it would store the doll's.
            if (SimpleSmoothMouseLook::instance != nullptr) SimpleSmoothMouseLook::instance->OnUsedDoll();
            const std::vector<Ref<Transform>>& points = hide->door->openPositionForEnemie;
            if (!points.empty()) baby->playerStartPosition = points.front();
        }
    }
    // The doll is active and the flag set before either controller is told, so a look-up of the
    // current character from inside those calls finds the doll.
    baby->gameObject().SetActive(true);
    isBaby = true;
    kid->StopControlling();
    baby->StartControlling();
    world().trace().Emit("control", {{"to", "doll"}});
}

void PlayersManager::StartChild() {
    // A day that ends while the doll is out (it fell into the hole) takes its count-down with it:
    // left running, it would blow up in the next day and hand the child back to where it hid.
    if (isBaby && GameUIController::instance != nullptr) GameUIController::instance->StopCountDown();
    isBaby = false;
    if (MyController* baby = doll.get()) {
        baby->gameObject().SetActive(false);
        baby->StopControlling();
    }
    if (MyController* kid = child.get()) kid->StartControlling();
    world().trace().Emit("control", {{"to", "child"}});
}

void PlayersManager::BackToChild() {
    // Unlike StartChild, this resumes the child through BackToControlling and leaves the doll's
    // object as it is.
    isBaby = false;
    if (MyController* kid = child.get()) kid->BackToControlling();
    world().trace().Emit("control", {{"to", "child"}});
}

void PlayersManager::ExplodeDoll() {
    // Explode is called through BabyController, so a missing doll or a controller of another type
    // does nothing.
    if (auto* baby = dynamic_cast<BabyController*>(doll.get())) baby->Explode();
}

void PlayersManager::WaitAndBackToChild() {
    // isBaby stays set during the delay, so until it ends the buttons still address the doll.
    Invoke("BackToChild", kBackToChildDelay, [this] { BackToChild(); });
}

// the head-up display's buttons

void PlayersManager::OnActionButton() {
    MyController* const player = GetCurrentController();
    if (player == nullptr || player->blocked || !player->hasTouchableInFront || !player->current) return;
    TouchableElement& touchable = *player->current;
    // a plain door opens the doors it stands with; its subclasses do not
    if (typeid(touchable) == typeid(OpenCloseBehaviour)) {
        const auto& door = static_cast<const OpenCloseBehaviour&>(touchable);
        // Copied, so a Touched that changes multipleDoors cannot upset the loop.
        const std::vector<Ref<TouchableElement>> companions = door.multipleDoors;
        for (const Ref<TouchableElement>& other : companions)
            if (other) other->Touched(true, false);
    }
    // Tested again because a companion's Touched may have cleared it.
    if (player->current) player->current->Touched(true, false);
    player->canCheckAction = false;
    // A new press restarts the pause: presses at 0 and 0.3 s bring the check back at 0.8 s, not at
    // 0.5 s.
    player->CancelInvoke("CanCheckAction");
    // The timer holds a Ref and tests it when it fires, in case the controller is gone by then.
    const Ref<MyController> pausing(player);
    player->Invoke("CanCheckAction", kActionPause, [pausing] {
        if (pausing) pausing->CanCheckAction();
    });
}

void PlayersManager::OnReleaseButton() {
    MyController* const player = GetCurrentController();
    if (player == nullptr || player->blocked || isBaby) return;
    if (player->hasObjectOnHand) {
        // Cleared before Release, so code reached from there already sees an empty hand.
        player->hasObjectOnHand = false;
        if (player->objectOnHand) player->objectOnHand->Release();
    }
    MyController::SetHudControl(&GameUIController::releaseButton, false);
    MyController::SetHudControl(&GameUIController::startDollButton, false);
}

void PlayersManager::OnStandUpButton() {
    MyController* const player = GetCurrentController();
    if (player == nullptr || player->blocked) return;
    // Crouching needs no test; rising needs CanStandup to agree.
    if (!player->standup && !player->CanStandup()) return;
    AudioManager::Play("hide");
    player->standup = !player->standup;
    player->UpdateStandUp();
    if (GameUIController::instance != nullptr) GameUIController::instance->UpdateStandupSprite();
}

void PlayersManager::OnUseDollButton() {
    MyController* const player = GetCurrentController();
    if (player == nullptr) return;
    if (!player->isHidden) {
        if (MessagesManager::instance != nullptr) MessagesManager::instance->ShowMessage("must_be_hidden");
        return;
    }
    MyController* const kid = child.get();
    if (kid == nullptr || !doll) return;  // no doll to send out: the item stays in the hand
    if (kid->hasObjectOnHand && kid->objectOnHand) {
        // The item is detached and switched off rather than released, so it is not thrown.
        kid->objectOnHand->transform().SetParent(nullptr);
        kid->objectOnHand->gameObject().SetActive(false);
    }
    kid->hasObjectOnHand = false;
    MyController::SetHudControl(&GameUIController::startDollButton, false);
    StartBaby();
}

}  // namespace compline
