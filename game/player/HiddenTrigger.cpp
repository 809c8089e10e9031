/*
 * Makes the character inside a locker hidden or visible according to the door. OnTriggerStay
 * compares the door's state with isHiddenHere on each call and runs Hide or ComeOut only when the
 * two disagree, so a door that stays shut hides the character once and not over and over.
 */
#include "game/player/HiddenTrigger.h"

#include "game/nun/ZombieBehaviour.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/world/OpenCloseBehaviour.h"
#include "platform/physics/Collider.h"

namespace compline {
namespace {

using State = OpenCloseBehaviour::openState;

}  // namespace

void HiddenTrigger::OnTriggerStay(Collider& other) {
    if (!other.CompareTag("Player") || !door) return;
    MyController* const controller = PlayersManager::Current();
    if (controller == nullptr) return;
    const State s = door->state;
    // A moving door counts as having arrived: CLOSING already hides and OPENING already shows.
    // After Hide on CLOSING, the later CLOSED finds isHiddenHere set and does nothing.
    if (isHiddenHere) {
        if (s == State::OPENED || s == State::OPENING) ComeOut(*controller);
    } else if (s == State::CLOSED || s == State::CLOSING) {
        Hide(*controller);
    }
}

void HiddenTrigger::OnTriggerExit(Collider& other) {
    if (!other.CompareTag("Player") || !isHiddenHere) return;
    MyController* const controller = PlayersManager::Current();
    const bool wasHidden = controller != nullptr && controller->isHidden;
    if (controller != nullptr) controller->isHidden = false;
    if (ZombieBehaviour::instance != nullptr) ZombieBehaviour::instance->OnPlayerCameOut();
    if (wasHidden) TraceHiding(false);
}

void HiddenTrigger::Hide(MyController& controller) {
    controller.IsHidden();
    controller.currentHide = this;
    isHiddenHere = true;
    ShowReleaseButton(false);
    ShowDollButtonIfCarried(controller, true);
    // She judges by her last ray, so this has to come before her next RefreshSight, which drops
    // the sight of a hidden character.
    if (ZombieBehaviour::instance != nullptr) ZombieBehaviour::instance->OnPlayerHidden();
    TraceHiding(true);
}

void HiddenTrigger::ComeOut(MyController& controller) {
    const bool wasHidden = controller.isHidden;
    isHiddenHere = false;
    controller.isHidden = false;
    ShowCarriedObjectButtons(controller);
    if (wasHidden) TraceHiding(false);
}

}  // namespace compline
