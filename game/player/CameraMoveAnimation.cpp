/*
 * Plays the camera mount's clips and answers the events registered by name in Awake. The
 * canAnimate flag gates only the step and idle clips: StopAllAnimations closes it and
 * ResetAnimation opens it again, while the death and hole clips play regardless. Other code
 * reaches the mount through the static instance. OnFinishFall closes the fall by showing blood and
 * scheduling the new-day panel.
 */
#include "game/player/CameraMoveAnimation.h"

#include "game/audio/AudioManager.h"
#include "game/interface/GameUIController.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace compline {
namespace {

constexpr float kWalkFade = 0.25f;
constexpr float kNewDayAfterFall = 3;

// the guests' items drop into view, each only for its own player name
void ThrowGuestItems() {
    MyController* current = PlayersManager::Current();
    if (current == nullptr) return;
    current->ThrowHat();
    current->ThrowCorrimelDoll();
    current->ThrowAstruneItem();
    current->ThrowHalvekDornItem();
    current->ThrowQuemsaHat();
    current->ThrowOnkaruMestHat();
    current->ThrowLusomirItem();
    current->ThrowImbrastkinItem();
}

}  // namespace

CameraMoveAnimation* CameraMoveAnimation::instance = nullptr;

void CameraMoveAnimation::Awake() {
    if (!anim) anim = GetComponent<Animation>();
    instance = this;
    RegisterMessage("PlayFallBody1", [this] { PlayFallBody1(); });
    RegisterMessage("PlayFallBody2", [this] { PlayFallBody2(); });
    RegisterMessage("PlayFallBody3", [this] { PlayFallBody3(); });
    RegisterMessage("ThrowHat", [this] { ThrowHat(); });
    RegisterMessage("OnFinishFall", [this] { OnFinishFall(); });
}

void CameraMoveAnimation::OnDestroy() {
    // Cleared only if it still points here, so destroying an old mount does not drop a newer one
    // that has already taken its place.
    if (instance == this) instance = nullptr;
}

// walking and standing

void CameraMoveAnimation::CameraStepAnimation() {
    if (!canAnimate || !anim) return;
    // During a cross-fade both clips can be playing, so "Step" is left alone only once
    // "Camera_Idle" has stopped.
    if (!anim->IsPlaying("Camera_Idle") && anim->IsPlaying("Step")) return;
    anim->CrossFade("Step", kWalkFade);
}

void CameraMoveAnimation::CameraIdleAnimation() {
    // The mount is straightened even when canAnimate forbids the clip.
    transform().SetLocalEulerAngles(Vectors::zero);
    if (canAnimate && anim) anim->CrossFade("Camera_Idle", kWalkFade);
}

void CameraMoveAnimation::StopAllAnimations() {
    transform().SetLocalEulerAngles(Vectors::zero);
    if (anim) anim->Stop();
    canAnimate = false;
}

void CameraMoveAnimation::ResetAnimation() {
    // The flag has to be set first, because CameraIdleAnimation checks it before it starts the
    // clip.
    canAnimate = true;
    CameraIdleAnimation();
}

// the blow and the fall

void CameraMoveAnimation::PlayDiedAnimation() {
    if (!anim) return;
    const MyController* current = PlayersManager::Current();
    // Without a current character the standing clip is used.
    const bool standing = current == nullptr || current->standup;
    anim->CrossFade(standing ? "die" : "die_crawl");
}

void CameraMoveAnimation::PlayFallHoleAnimation() {
    if (Transform* rig = transform().parent()) {
        const Vector3 angles = rig->eulerAngles();
        // Only the pitch is levelled; heading and roll stay. The parent is placed so that the clip
        // on the mount plays relative to it.
        rig->SetEulerAngles(Vector3(0, angles.y, angles.z));
        if (fallPosition) rig->SetPosition(fallPosition->position());
    }
    if (anim) anim->Play("dieHole");
}

// animation events

void CameraMoveAnimation::PlayFallBody1() {
    AudioManager::Play("fallbody1");
}

void CameraMoveAnimation::PlayFallBody2() {
    AudioManager::Play("fallbody2");
}

void CameraMoveAnimation::PlayFallBody3() {
    AudioManager::Play("fallbody3");
}

void CameraMoveAnimation::ThrowHat() {
    ThrowGuestItems();
}

void CameraMoveAnimation::OnFinishFall() {
    Log::Info("on finish fall");
    ThrowGuestItems();
    if (GameUIController::instance != nullptr) GameUIController::instance->SetBloodInCamera(true);
    AudioManager::Play("fallbody2");
    // The interface is looked up again when the three seconds are over, as it may be gone by then.
    Invoke("ShowNewDayPanel", kNewDayAfterFall, [] {
        if (GameUIController::instance != nullptr) GameUIController::instance->ShowNewDayPanel();
    });
}

}  // namespace compline
