/*
 * Runs the wind-up doll from the moment control passes to it until it blows up. StartControlling
 * stands it on its start point, turns body and look away from the hiding place and starts the
 * count-down, which runs as a routine of the HUD. DoUpdate then pushes it forward each frame and
 * goes on to the base step for sightings and music. Explode settles the Nun's fate first, gives up
 * control through StopControlling, drops the parts and asks PlayersManager to bring the child
 * back. Save and Load deal only with the parts it was built from.
 */
#include "game/player/BabyController.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/audio/AudioManager.h"
#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/interface/GameUIController.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/CameraMoveAnimation.h"
#include "game/player/HiddenElement.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayersManager.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleBurst.h"

namespace compline {
namespace {

constexpr float kAlongItsPoint =
    0.2f;                            // nearer than this to the hiding place, the start point's facing counts
constexpr float kRopeBeside = 0.2f;  // the rope drops beside the doll, not into it

// Drops the height, so that a tilted facing still gives a direction along the floor.
Vector3 Flat(const Vector3& v) {
    return Vector3(v.x, 0.0f, v.z);
}

}  // namespace

// taking and giving control

void BabyController::StartControlling() {
    if (GameUIController::instance != nullptr) GameUIController::instance->SetBloodInCamera(false);
    if (CameraMoveAnimation::instance != nullptr) CameraMoveAnimation::instance->StopAllAnimations();
    SetOwnHudControls();
    StandAtStartPoint();
    // Taken before the turn, because without a start point the direction falls back on the doll's
    // own forward.
    const Vector3 ahead = WalkOutDirection();
    transform().SetForward(ahead);
    currentHide = nullptr;
    isHidden = false;
    if (SimpleSmoothMouseLook* look = SimpleSmoothMouseLook::instance) {
        // The yaw counts from +z towards +x, which is why x goes first into atan2: ahead (0, 0, 1)
        // gives 0 degrees and (1, 0, 0) gives 90.
        look->StartCamera();
        // The look starts every character at its day's yaw; the doll walks out of its hiding place.
        look->TurnTo(std::atan2(ahead.x, ahead.z) * Math::kRadToDeg);
    }
    // These two flags re-arm SightingStep, so the Nun's first sight of the doll counts as a new
    // one. Clearing blocked undoes the last BlockPlayer; DoUpdate would otherwise return at once
    // and the doll would stand still.
    knowsNunFollowsHim = false;
    canPlayTensionSound = true;
    blocked = false;
    if (GameUIController* ui = GameUIController::instance)
        ui->StartRoutine("DollCountDown", ui->DollCountDown());
    if (AudioSource* windUp = GetComponent<AudioSource>()) windUp->Play();
    MyController::StartControlling();
}

void BabyController::SetOwnHudControls() const {
    SetHudControl(&GameUIController::pauseButton, true);
    SetHudControl(&GameUIController::standupButton, false);
    SetHudControl(&GameUIController::fastHiddingUI, false);
    SetHudControl(&GameUIController::joystickUI, false);
}

// Its feet on the start point, the capsule and the walking on.
void BabyController::StandAtStartPoint() {
    if (playerStartPosition) {
        // Lifts the pivot so that the bottom of the capsule ends one skin width above the start
        // point. With height 1, skin 0.08 and centre 0 the lift is 0.58; with the centre at 0.5 it
        // is 0.08.
        const float feetBelow =
            controller ? controller->height() / 2.0f + controller->skinWidth - controller->center().y : 0.0f;
        transform().SetPosition(playerStartPosition->position() + Vectors::up * feetBelow);
    }
    if (controller) controller->SetEnabled(true);
    if (movement) movement->SetEnabled(true);
}

// Away from the hiding place it leaves: out of a locker, from under a bed along the start point.
Vector3 BabyController::WalkOutDirection() const {
    const Vector3 fallback =
        playerStartPosition ? Flat(playerStartPosition->forward()) : Flat(transform().forward());
    const MyController* child =
        PlayersManager::instance != nullptr ? PlayersManager::instance->GetChild() : nullptr;
    // The place is read from the child, since the doll's own currentHide does not tell where it
    // came from.
    const HiddenElement* hide = child != nullptr ? child->currentHide.get() : nullptr;
    if (hide == nullptr || !playerStartPosition) return Math::Normalized(fallback);
    const Vector3 away = Flat(playerStartPosition->position() - hide->transform().position());
    // A locker at (3, 0, 3) with the start point at (3, 0, 4) gives (0, 0, 1), straight out. With
    // the two only 0.1 apart the difference says little about the way out, so the start point's
    // facing is used.
    return Math::Normalized(Math::Magnitude(away) < kAlongItsPoint ? fallback : away);
}

void BabyController::StopControlling() {
    if (SimpleSmoothMouseLook::instance != nullptr) SimpleSmoothMouseLook::instance->canLook = false;
    if (movement) movement->SetEnabled(false);
    BlockPlayer();
    gameObject().SetActive(false);
    MyController::StopControlling();
}

void BabyController::BlockPlayer() {
    LetGoOfControls();
    MyController::BlockPlayer();
}

// each frame: ahead at its own pace, turned only by the look

void BabyController::DoUpdate() {
    if (blocked) return;
    if (controller) {
        // Flattened before it is normalized, so looking up or down does not slow the doll. At
        // speed 1 a frame of 0.02 seconds moves it 0.02 metres.
        controller->Move(Math::Normalized(Flat(transform().forward())) * time().deltaTime() * dollSpeed);
        lastVelocity = Math::Magnitude(controller->velocity());
    }
    MyController::DoUpdate();
}

// the end of the count-down

void BabyController::Explode() {
    const Vector3 here = transform().position();
    nlohmann::json traced = {{"at", {here.x, here.y, here.z}}, {"thrown", false}};
    if (ZombieBehaviour* nun = ZombieBehaviour::instance) {
        const float distance = ZombieBehaviour::GetDistanceBetween(here, nun->transform().position());
        traced["nun_distance"] = distance;
        // The limit itself is out of reach: at 2.4 she is thrown, at exactly 2.5 she is not.
        if (distance < kBlastReach) {
            nun->StartRagDoll(here);
            traced["thrown"] = true;
        }
    }
    world().trace().Emit("explosion", std::move(traced));
    if (explosionEffect) {
        explosionEffect->transform().SetPosition(here + Vectors::up * kEffectAbove);
        explosionEffect->SetActive(false);  // a burst plays as it is switched on
        explosionEffect->SetActive(true);
        // Bursts that play on enable were started by the switch above; only the others are emitted
        // by hand, so none fires twice.
        for (ParticleBurst* burst : explosionEffect->GetComponentsInChildren<ParticleBurst>())
            if (!burst->playOnEnable) burst->Emit();
    }
    AudioManager::Play("explosion");
    // This switches the doll's object off, yet its transform still tells DismountDoll where the
    // parts go.
    StopControlling();
    DismountDoll();
    if (PlayersManager::instance != nullptr) PlayersManager::instance->WaitAndBackToChild();
}

void BabyController::DismountDoll() {
    const Vector3 here = transform().position();
    const Vector3 beside = Math::Normalized(transform().right()) * kRopeBeside;
    const std::pair<Ref<GameObject>*, Vector3> parts[] = {{&rope, here + beside}, {&doll, here}};
    // A part that is not set is skipped. With the doll at (4, 1, 2) and its right along +x, the
    // rope lands at (4.2, 1, 2).
    for (const auto& [part, at] : parts) {
        if (!*part) continue;
        GameObject& object = **part;
        object.transform().SetPosition(at);
        object.SetActive(true);
        if (Rigidbody* body = object.GetComponent<Rigidbody>()) body->SetKinematic(false);
    }
}

// saving

void BabyController::Save(SaveWriter& out) const {
    out.Object("doll", doll.get());
    out.Object("rope", rope.get());
    out.Object("dynamite", dynamite.get());
}

// Looks everything up first and changes nothing: a failed read returns an empty restore, and the
// fields are assigned only when the returned function is run.
SaveRestore BabyController::Load(const SaveReader& in) {
    GameObject* const dollPart = in.Object("doll");
    GameObject* const ropePart = in.Object("rope");
    GameObject* const dynamitePart = in.Object("dynamite");
    if (!in.ok()) return {};
    return [this, dollPart, ropePart, dynamitePart] {
        doll = dollPart;
        rope = ropePart;
        dynamite = dynamitePart;
    };
}

}  // namespace compline
