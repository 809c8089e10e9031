/*
 * Drives the walking character: what it looks at, its walking events, its stance, and how it gains
 * and loses control. Each frame DoUpdate casts a ray for a touchable, sets the action button from
 * the result, turns changes of speed into walking events and then runs the base skeleton.
 * StartControlling begins afresh at the start position, whereas BackToControlling resumes where
 * the character was, hidden or not. The blocked flag joins the two halves: while it is set,
 * DoUpdate does nothing.
 */
#include "game/player/PlayerController.h"

#include "game/audio/AudioManager.h"
#include "game/flow/ProgressManager.h"
#include "game/flow/VariablesGlobales.h"
#include "game/interface/GameUIController.h"
#include "game/player/CameraMoveAnimation.h"
#include "game/player/FastHide.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PushBehaviour.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "game/player/TouchableElement.h"
#include "game/world/OpenCloseBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace compline {
namespace {

bool IsTouchableTag(const GameObject& object) {
    // "Epic" is accepted here so that a look at such an object gets as far as CountEpic.
    return object.CompareTag("Touchable") || object.CompareTag("Takeable") || object.CompareTag("Epic");
}

// Sets a label's term unless it shows that term already, so that a steady look costs nothing.
void ShowTerm(const Ref<LocalizedText>& label, const std::string& term) {
    if (label && label->term != term) label->SetTerm(term);
}

}  // namespace

// each frame

void PlayerController::DoUpdate() {
    if (blocked) return;
    LookForTouchable();
    // Must follow LookForTouchable, which has just set hasTouchableInFront for this frame.
    SetHudControl(&GameUIController::actionButton, hasTouchableInFront && canCheckAction);
    RaiseWalkingEvents();
    MyController::DoUpdate();
}

void PlayerController::LookForTouchable() {
    const Camera* camera = Camera::main(world());
    RaycastHit hit;
    // The ray passes through volumes (hiding places, triggers): only solid things are touched.
    const bool found = camera != nullptr && Physics::Raycast(world(), camera->transform().position(),
                                                             Math::Normalized(camera->transform().forward()),
                                                             hit, VariablesGlobales::distanceToInteract,
                                                             touchableLayer, QueryTriggerInteraction::Ignore);
    // The tag is read from the object that owns the collider, so a tag on its parent alone does
    // not count.
    if (!found || hit.collider == nullptr || !IsTouchableTag(hit.collider->gameObject())) {
        lastTime = 0;  // the look has left the "Epic" object
        ClearTouchable();
        return;
    }
    TouchableElement* touchable = hit.collider->gameObject().GetComponent<TouchableElement>();
    if (touchable != nullptr && touchable->interactuable) {
        lastTime = 0;
        ShowTouchable(*touchable);
        return;
    }
    CountEpic(hit);
    ClearTouchable();
}

void PlayerController::ShowTouchable(TouchableElement& touchable) {
    hasTouchableInFront = true;
    current = touchable;
    if (touchable.specialLocalization) {
        if (touchingItemNameTxt) {
            const std::string& name =
                VariablesGlobales::ownName ? VariablesGlobales::playerOwnName : VariablesGlobales::randomName;
            // Set on every frame, without ShowTerm's check: that compares only the term and would
            // miss a changed player name.
            touchingItemNameTxt->SetTerm(touchable.actionName, name);
        }
    } else {
        ShowTerm(touchingItemNameTxt, touchable.labelName);
    }
    if (!IsHudControlShown(&GameUIController::interactionEnabledSprite))
        SetHudControl(&GameUIController::interactionEnabledSprite, true);
    ShowTerm(actionNameTxt, touchable.actionName);
}

void PlayerController::CountEpic(const RaycastHit& hit) {
    // Without a ProgressManager the day counts as the first.
    const bool firstDay =
        ProgressManager::instance == nullptr || ProgressManager::instance->day == ProgressManager::kFirstDay;
    const bool logoShown = epicLogo && epicLogo->activeSelf();
    if (!hit.collider->CompareTag("Epic") || logoShown || !firstDay) {
        lastTime = 0;
        return;
    }
    lastTime += time().deltaTime();
    // The count must go past kEpicSeconds in one unbroken look, because any other result of the
    // ray sets it back to 0. Once the logo is active the count stays at 0.
    if (lastTime <= kEpicSeconds) return;
    lastTime = 0;
    if (epicLogo) epicLogo->SetActive(true);
    AudioManager::Play("elevator_button");
}

void PlayerController::ClearTouchable() {
    // current keeps its old value, so readers must test hasTouchableInFront first.
    hasTouchableInFront = false;
    if (IsHudControlShown(&GameUIController::interactionEnabledSprite))
        SetHudControl(&GameUIController::interactionEnabledSprite, false);
}

bool PlayerController::InQuickHidingSpot() const {
    // A hiding place without a door is a quick one.
    return isHidden && currentHide && !currentHide->door;
}

void PlayerController::RaiseWalkingEvents() {
    const float speed = controller ? Math::Magnitude(controller->velocity()) : 0.0f;
    // Speeds of 0, fast, fast, 0 over four frames raise nothing, start, walking and stop. In a
    // quick hiding spot start and walking are held back, but the stop below is still raised, so a
    // walk cut short by hiding ends properly.
    if (!InQuickHidingSpot()) {
        if (speed >= kWalkingSpeed && lastVelocity == 0.0f) OnStartWalking();
        if (lastVelocity >= kWalkingSpeed && speed >= kWalkingSpeed) IsWalking();
    }
    if (lastVelocity >= kWalkingSpeed && speed < kWalkingSpeed) OnStopWalking();
    // Stored last, since the tests above compare this frame's speed with the previous one.
    lastVelocity = speed;
}

// stances

void PlayerController::ApplyStance(const bool standing) {
    const Vector3 eyes = standing ? kStandingEyes : kCrouchedEyes;
    if (eyesTrans) eyesTrans->SetLocalPosition(eyes);
    if (cam) cam->SetLocalPosition(eyes);
    if (feetPosition) feetPosition->SetLocalPosition(standing ? kStandingFeet : kCrouchedFeet);
    if (controller) {
        controller->SetCenter(Vector3(0.0f));
        controller->SetHeight(standing ? kStandingHeight : kCrouchedHeight);
    }
}

void PlayerController::UpdateStandUp() {
    ApplyStance(standup);
    // Expects standup to hold the new stance already. The shift is relative, so call this once per
    // change: two calls with standup true would raise the character by twice kStanceShift.
    transform().Translate(Vectors::up * (standup ? kStanceShift : -kStanceShift), Space::World);
    MyController::UpdateStandUp();
}

void PlayerController::UpdateStandUp(const bool set) {
    // Sets a given stance without moving the transform, so it can be repeated without drift.
    ApplyStance(set);
    standup = set;
    if (GameUIController::instance != nullptr) GameUIController::instance->UpdateStandupSprite();
    MyController::UpdateStandUp(set);
}

// taking and giving control

void PlayerController::StartControlling() {
    dead = false;
    if (GameUIController::instance != nullptr) GameUIController::instance->SetBloodInCamera(false);
    if (CameraMoveAnimation::instance != nullptr) CameraMoveAnimation::instance->StopAllAnimations();
    SetHudControl(&GameUIController::pauseButton, true);
    SetHudControl(&GameUIController::standupButton, true);
    SetHudControl(&GameUIController::fastHiddingUI, false);
    SetHudControl(&GameUIController::centerPoint, true);
    SetHudControl(&GameUIController::joystickUI, true);
    if (startRoomDoor) startRoomDoor->startingState = OpenCloseBehaviour::openState::CLOSED;
    if (playerStartPosition) transform().SetPosition(playerStartPosition->position());
    if (startRoomDoor && startRoomDoor->initialized) startRoomDoor->Reset();
    // This overload does not shift the character, which therefore stays exactly at the start
    // position set above.
    UpdateStandUp(true);
    if (controller) controller->SetEnabled(true);
    if (movement) movement->SetEnabled(true);
    if (playerStartPosition) transform().SetForward(playerStartPosition->forward());
    currentHide = nullptr;
    isHidden = false;
    if (SimpleSmoothMouseLook::instance != nullptr) SimpleSmoothMouseLook::instance->StartCamera();
    // Until this is cleared, DoUpdate returns at once.
    blocked = false;
    knowsNunFollowsHim = false;
    canPlayTensionSound = true;
    Invoke("StartMessage", kStartMessageDelay, [this] { StartMessage(); });
    MyController::StartControlling();
}

void PlayerController::BackToControlling() {
    if (CameraMoveAnimation::instance != nullptr) CameraMoveAnimation::instance->StopAllAnimations();
    SetHudControl(&GameUIController::pauseButton, true);
    // In a quick hiding spot the movement and the capsule are not switched on here; the character
    // stays hidden with that spot's own controls.
    if (InQuickHidingSpot()) {
        SetHudControl(&GameUIController::fastHiddingUI, true);
        if (auto* spot = dynamic_cast<FastHide*>(currentHide.get())) spot->OnHide();
    } else {
        SetHudControl(&GameUIController::joystickUI, true);
        SetHudControl(&GameUIController::standupButton, true);
        if (controller) controller->SetEnabled(true);
        if (movement) movement->SetEnabled(true);
        if (SimpleSmoothMouseLook::instance != nullptr) SimpleSmoothMouseLook::instance->OnFinishUsingDoll();
    }
    blocked = false;
    MyController::BackToControlling();
}

void PlayerController::StopControlling() {
    LetGoOfControls();
    MyController::StopControlling();
}

void PlayerController::BlockPlayer() {
    // Takes the ordinary controls away first, then the extra ones that StopControlling leaves
    // alone.
    StopControlling();
    SetHudControl(&GameUIController::startDollButton, false);
    SetHudControl(&GameUIController::pauseButton, false);
    SetHudControl(&GameUIController::centerPoint, false);
    MyController::BlockPlayer();
}

// shoving what the capsule walks into

void PlayerController::OnControllerColliderHit(const ControllerColliderHit& hit) {
    if (hit.collider == nullptr || hit.collider->CompareTag("Touchable")) return;
    Rigidbody* const body = hit.rigidbody;
    if (body == nullptr || body->isKinematic()) return;
    // Only a body nearly at rest is shoved, so that steady contact does not add an impulse on
    // every hit.
    if (Math::Magnitude(body->velocity()) >= kNotYetMoving) return;  // already on its way
    const Vector3 ahead = Math::Normalized(transform().forward());
    if (hit.collider->CompareTag("Pushable")) {
        // Scaling by mass makes the push equal for light and heavy things: a mass of 5 gets an
        // impulse of 5, a change of speed of 5 / 5 = 1 when it acts through the centre of mass.
        body->AddForceAtPosition(ahead * body->mass(), hit.point, ForceMode::Impulse);
        PushBehaviour* pushable = hit.collider->GetComponent<PushBehaviour>();
        // The collider may belong to a child of the object that carries the body, so the body's
        // object is tried next.
        if (pushable == nullptr) pushable = body->GetComponent<PushBehaviour>();
        if (pushable != nullptr) pushable->ContactWithPlayer();
    } else {
        // The same mass-scaled push, multiplied by kLooseShove, and with no PushBehaviour to
        // notify.
        body->AddForceAtPosition(ahead * kLooseShove * body->mass(), hit.point, ForceMode::Impulse);
    }
}

}  // namespace compline
