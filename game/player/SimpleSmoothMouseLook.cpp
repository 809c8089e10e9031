/*
 * Keeps the wanted yaw and pitch in desiredX and desiredY and turns the camera smoothly towards
 * them. Update and DoOrbit feed input into Turn, which changes the angles; LateUpdate then applies
 * them to the camera and the current character. canLook gates that path: hiding, capture and the
 * fall clear it, while StartCamera and the return to a remembered pose set it. Hiding spots,
 * windows and the doll share one remembered pose, so a new one overwrites the last.
 */
#include "game/player/SimpleSmoothMouseLook.h"

#include <cmath>

#include "game/audio/AudioManager.h"
#include "game/flow/SavedKeys.h"
#include "game/interface/GameUIController.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/CameraMoveAnimation.h"
#include "game/player/FastHide.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiSystem.h"

namespace compline {
namespace {

// Also the divisor in Turn, so a change here alters the sensitivity: at 30 the same drag would
// turn twice as far.
constexpr int kTargetFrameRate = 60;
constexpr float kSmoothing = 20;  // of the camera's turn towards the wanted angles, per second
constexpr float kPitchLimit = 85;
constexpr float kDollPitchMin = 0, kDollPitchMax = 30;  // the doll never looks above the horizon
constexpr float kStartYaw = 185, kStartPitch = 5;
constexpr float kTurnToNunSeconds = 0.2f;
constexpr float kGameOverScreenDelay = 6;
const Vector3 kGameOverLookAngles{15, 0, 180};

MyController* Child() {
    return PlayersManager::instance != nullptr ? PlayersManager::instance->GetChild() : nullptr;
}

bool DollIsCurrent() {
    return PlayersManager::instance != nullptr && PlayersManager::instance->isBaby;
}

// A linear blend of two rotations the short way round, normalized.
Quaternion Nlerp(const Quaternion& from, Quaternion to, const float t) {
    // A quaternion and its negative are the same rotation; a negative dot product means the plain
    // blend would take the long way round.
    if (glm::dot(from, to) < 0) to = -to;
    const float k = Math::Clamp01(t);
    return glm::normalize(Quaternion(from.w + (to.w - from.w) * k, from.x + (to.x - from.x) * k,
                                     from.y + (to.y - from.y) * k, from.z + (to.z - from.z) * k));
}

}  // namespace

SimpleSmoothMouseLook* SimpleSmoothMouseLook::instance = nullptr;

// lifecycle

void SimpleSmoothMouseLook::Awake() {
    instance = this;
    RegisterMessage("StartGameOverAnimation", [this] { StartGameOverAnimation(); });
}

void SimpleSmoothMouseLook::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SimpleSmoothMouseLook::Start() {
    canLook = true;
    // Takes over the yaw the player has in the scene, or the first LateUpdate would turn the
    // character to whatever desiredX held.
    if (player) desiredX = player->eulerAngles().y;
    world().application().SetTargetFrameRate(kTargetFrameRate);
}

void SimpleSmoothMouseLook::Update() {
    // the mouse with its right button held and a pad's right stick turn the view like a drag
    if (!canLook) return;
    const Vector2 look = Input::lookDelta(world());
    // The y is negated to give Turn its +y up.
    if (look.x != 0 || look.y != 0) Turn(Vector2(look.x, -look.y));
}

void SimpleSmoothMouseLook::LateUpdate() {
    if (!canLook) return;
    Transform& cam = camera();
    const Quaternion wanted = Math::Euler(desiredY, desiredX, 0);
    // At 60 frames a second the blend covers 20/60, a third of the remaining turn, per frame. From
    // 50 ms a frame upwards the factor is clamped to 1 and the camera arrives at once.
    cam.SetRotation(Nlerp(cam.rotation(), wanted, time().deltaTime() * kSmoothing));
    if (MyController* current = PlayersManager::Current())
        current->transform().SetRotation(Math::Euler(0, desiredX, 0));
}

void SimpleSmoothMouseLook::FixedUpdate() {
    if (!canLook || !DollIsCurrent()) return;
    MyController* doll = PlayersManager::Current();
    if (doll == nullptr || !doll->eyesTrans) return;
    FollowDoll(*doll);
}

// the drag zone's calls

void SimpleSmoothMouseLook::OnStartOrbit(const Vector2 pointerPosition) {
    // the left third belongs to the walking joystick
    if (pointerPosition.x > static_cast<float>(ScreenWidthPixels() / 3)) draging = true;
}

void SimpleSmoothMouseLook::DoOrbit(const Vector2 delta) {
    // A drag that OnStartOrbit turned down leaves draging false, so on a 1200-pixel screen one
    // begun at x = 400 does nothing here, even if it wanders to the right.
    if (!draging || !canLook) return;
    Turn(delta);
}

void SimpleSmoothMouseLook::OnFinishOrbit(const Vector2 /*delta*/) {
    draging = false;
}

void SimpleSmoothMouseLook::Turn(const Vector2 delta) {
    // Degrees per pixel as the game is tuned at its frame rate, whatever the frame time: a drag's
    // pixels already add up over its frames, and scaling each frame's by its own time made the
    // same drag turn three times as far at 20 frames a second as at 60.
    const float degreesPerPixel = sensivityValue / static_cast<float>(kTargetFrameRate);
    // With a sensitivity of 10 a pixel is 10/60 of a degree, so a drag of 300 pixels turns 50
    // degrees.
    desiredX += delta.x * degreesPerPixel;
    // Positive pitch looks down, so without invertY an upward drag lowers desiredY.
    desiredY += (invertY ? 1.0f : -1.0f) * delta.y * degreesPerPixel;
    desiredY = DollIsCurrent() ? Math::Clamp(desiredY, kDollPitchMin, kDollPitchMax)
                               : Math::Clamp(desiredY, -kPitchLimit, kPitchLimit);
}

// Asks the interface first, then the input system. With neither the width is 0, and OnStartOrbit
// accepts any press with x above 0.
int SimpleSmoothMouseLook::ScreenWidthPixels() const {
    if (const UiSystem* ui = UiSystem::Of(world())) return static_cast<int>(ui->screenSize().x);
    if (const InputSystem* input = InputSystem::Of(world())) return static_cast<int>(input->screenSize().x);
    return 0;
}

// sensitivity

void SimpleSmoothMouseLook::ChangeCameraSensivity(const float value) {
    sensivityValue = value;
    // Without a store the new value still applies, but is not saved.
    if (world().hasStore()) SavedKeys::WriteSensitivity(world().store(), value);
}

// start of control

void SimpleSmoothMouseLook::StartCamera() {
    CameraMoveAnimation* mount = CameraMoveAnimation::instance;
    if (mount != nullptr) mount->ResetAnimation();
    if (MyController* child = Child(); child != nullptr && child->eyesTrans)
        transform().SetPosition(child->eyesTrans->position());
    // Removes any offset the mount still has, so that it sits exactly on the rig just placed at
    // the child's eyes.
    if (mount != nullptr) mount->transform().SetLocalPosition(Vectors::zero);
    desiredX = kStartYaw;
    desiredY = kStartPitch;
    // Set directly to the wanted angles, which leaves LateUpdate no turn to blend; otherwise the
    // view would swing round from its old direction.
    camera().SetRotation(Math::Euler(kStartPitch, kStartYaw, 0));
    if (MyController* current = PlayersManager::Current())
        current->transform().SetRotation(Math::Euler(0, kStartYaw, 0));
    canLook = true;
}

void SimpleSmoothMouseLook::TurnTo(const float yaw) {
    // The wanted yaw has to change along with the rotations, or the next LateUpdate would start
    // turning both back.
    desiredX = yaw;
    camera().SetRotation(Math::Euler(desiredY, desiredX, 0));
    if (MyController* current = PlayersManager::Current())
        current->transform().SetRotation(Math::Euler(0, desiredX, 0));
}

// pose memory

void SimpleSmoothMouseLook::RememberPose(const MyController& character) {
    playerLastDir = character.transform().eulerAngles();
    lastPos = character.transform().position();
    // The direction is the rig's own, not that of camTransform, and RestorePose gives it back to
    // the rig.
    lastDirection = transform().forward();
}

void SimpleSmoothMouseLook::RestorePose(MyController& placed, MyController& turned) {
    // One character gets the position, while the other gets the angles and lends its eyes to the
    // rig; they may be the same. The character is placed and turned before the eyes are read, so
    // eyes that it carries are already at the restored spot.
    placed.transform().SetPosition(lastPos);
    turned.transform().SetEulerAngles(playerLastDir);
    if (turned.eyesTrans) transform().SetPosition(turned.eyesTrans->position());
    transform().SetForward(lastDirection);
    canLook = true;
}

void SimpleSmoothMouseLook::OnUsedDoll() {
    if (MyController* current = PlayersManager::Current()) RememberPose(*current);
}

void SimpleSmoothMouseLook::OnFinishUsingDoll() {
    MyController* child = Child();
    // Looked up at the time of the call: once isBaby is cleared this is the child, and position
    // and angles go to the same character. While it is set, the angles go to the doll.
    MyController* current = PlayersManager::Current();
    if (child != nullptr && current != nullptr) RestorePose(*child, *current);
}

void SimpleSmoothMouseLook::OnOpenWindow(const Vector3& position) {
    if (MyController* child = Child()) RememberPose(*child);
    // Only the rig moves to the window; the child stays where it is, and OnHideWindow puts the rig
    // back at its eyes.
    transform().SetPosition(position);
    canLook = true;
}

void SimpleSmoothMouseLook::OnHideWindow() {
    if (MyController* child = Child()) RestorePose(*child, *child);
}

// quick hiding spots

void SimpleSmoothMouseLook::HideIn(FastHide& spot) {
    if (CameraMoveAnimation::instance != nullptr) CameraMoveAnimation::instance->ResetAnimation();
    MyController* current = PlayersManager::Current();
    // Remembered before the character is moved below, or HideOut would put the child back at the
    // spot instead of where it came from.
    if (current != nullptr) RememberPose(*current);
    // Stops LateUpdate from turning the view away from the direction the spot's camPosition sets.
    canLook = false;
    if (current != nullptr && spot.nunPositionDiscover)
        current->transform().SetPosition(spot.nunPositionDiscover->position());
    if (spot.camPosition) {
        transform().SetPosition(spot.camPosition->position());
        transform().SetForward(spot.camPosition->forward());
    }
}

void SimpleSmoothMouseLook::HideOut(FastHide& /*spot*/) {
    MyController* child = Child();
    MyController* current = PlayersManager::Current();
    if (child != nullptr && current != nullptr) RestorePose(*child, *current);
    // Covers the case where a character is missing and RestorePose, which also sets the flag, was
    // skipped.
    canLook = true;
}

// capture, fall and the final flight

void SimpleSmoothMouseLook::StartLookingNun() {
    // Cleared before the tween starts, or LateUpdate would go on steering the view towards the old
    // angles during the turn.
    canLook = false;
    if (CameraMoveAnimation::instance != nullptr) CameraMoveAnimation::instance->StopAllAnimations();
    const ZombieBehaviour* nun = ZombieBehaviour::instance;
    // The tween gets a position, not the Nun's transform, so it aims at where she is as the turn
    // starts.
    if (nun != nullptr && nun->yaw) Tweens::LookAt(transform(), nun->yaw->position(), kTurnToNunSeconds);
}

void SimpleSmoothMouseLook::OnFallInHole() {
    canLook = false;
    if (CameraMoveAnimation::instance != nullptr) CameraMoveAnimation::instance->StopAllAnimations();
}

void SimpleSmoothMouseLook::StartGameOverAnimation() {
    if (gameOverAnim) {
        // Attached to the flight's object, the rig is carried along by its animation.
        transform().SetParent(&gameOverAnim->transform());
        transform().SetLocalPosition(offset);
        transform().SetLocalRotation(Math::Identity());
        if (transform().childCount() > 0) transform().GetChild(0).SetLocalPosition(Vectors::zero);
    }
    // Set in world space after the parenting, so these angles replace the identity rotation given
    // above.
    transform().SetEulerAngles(kGameOverLookAngles);
    if (CameraMoveAnimation::instance != nullptr) CameraMoveAnimation::instance->StopAllAnimations();
    if (gameOverAnim) {
        gameOverAnim->gameObject().SetActive(true);
        gameOverAnim->Play();
    }
    AudioManager::Play("ritual_animation");
    // The interface is looked up when the timer fires, not now, so one that has gone by then is
    // simply skipped.
    Invoke("ShowGameOver", kGameOverScreenDelay, [] {
        if (GameUIController::instance != nullptr) GameUIController::instance->ShowGameOver();
    });
    if (ZombieBehaviour::instance != nullptr) ZombieBehaviour::instance->SetPrayingInRitual();
}

// the doll camera

void SimpleSmoothMouseLook::FollowDoll(MyController& doll) {
    const Transform& eyes = *doll.eyesTrans;
    RaycastHit hit;
    // Looks backwards from the doll's eyes for something within bumperDistanceCheck, ignoring a
    // hit on the eyes' own object. With an obstacle the rig heads for minZoomPosition, if there is
    // one, and otherwise for the eyes.
    const bool blocked = Physics::Raycast(world(), eyes.TransformPoint(bumperRayOffset), -eyes.forward(), hit,
                                          bumperDistanceCheck, LayerMask::All()) &&
                         hit.collider != nullptr && &hit.collider->gameObject() != &eyes.gameObject();
    const Vector3 target = blocked && minZoomPosition ? minZoomPosition->position() : eyes.position();
    const Vector3 current = transform().position();
    // The share of the remaining distance covered in one step: with a zoomSpeed of 10 and a step
    // of 0.02 s it is 1 - e^-0.2, about 0.18. The exponential keeps the pace the same for other
    // step lengths and does not overshoot.
    const float approach = 1.0f - std::exp(-zoomSpeed * time().deltaTime());
    transform().SetPosition(current + (target - current) * approach);
    const Vector3 own = doll.transform().localEulerAngles();
    // Takes only the yaw from the rig, so the doll does not tilt with the view.
    doll.transform().SetLocalEulerAngles(Vector3(own.x, transform().localEulerAngles().y, own.z));
}

// the rig

Transform& SimpleSmoothMouseLook::camera() const {
    // Without a camTransform the rig itself is turned, and viewDirection equals forward.
    return camTransform ? *camTransform : transform();
}

Vector3 SimpleSmoothMouseLook::position() const {
    return transform().position();
}

Vector3 SimpleSmoothMouseLook::forward() const {
    return transform().forward();
}

Vector3 SimpleSmoothMouseLook::viewDirection() const {
    return camera().forward();
}

}  // namespace compline
