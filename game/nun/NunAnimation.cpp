/*
 * Answers the events of the Nun's clips. Awake registers the handlers by name; footsteps and the
 * smash look up the Nun among the parents at each event, while the blows to the player go through
 * the camera and HUD singletons, which are skipped when absent.
 */
#include "game/nun/NunAnimation.h"

#include "game/audio/AudioManager.h"
#include "game/interface/GameUIController.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/CameraMoveAnimation.h"
#include "platform/core/GameObject.h"

namespace compline {
namespace {

void PlayOnHerVoice(ZombieBehaviour* nun, const std::string_view sound) {
    if (nun != nullptr && AudioManager::instance != nullptr)
        nun->PlaySound(AudioManager::instance->GetClip(sound));
}

void BloodOnTheScreen() {
    if (GameUIController::instance != nullptr) GameUIController::instance->SetBloodInCamera(true);
}

}  // namespace

void NunAnimation::Awake() {
    RegisterMessage("Step", [this] { Step(); });
    RegisterMessage("Smash", [this] { Smash(); });
    RegisterMessage("CameraSmash", [this] { CameraSmash(); });
    RegisterMessage("HitPlayerCrawling", [this] { HitPlayerCrawling(); });
}

ZombieBehaviour* NunAnimation::Nun() const {
    return GetComponentInParent<ZombieBehaviour>();
}

void NunAnimation::Step() {
    PlayOnHerVoice(Nun(), "nunstep");
}

void NunAnimation::Smash() {
    ZombieBehaviour* const nun = Nun();
    PlayOnHerVoice(nun, "smash");
    // Kept apart from the sound, so the target is destroyed even when there is no AudioManager to
    // supply a clip.
    if (nun != nullptr) nun->DestroyTarget();
}

void NunAnimation::CameraSmash() {
    if (CameraMoveAnimation::instance != nullptr) CameraMoveAnimation::instance->PlayDiedAnimation();
    BloodOnTheScreen();
}

// Unlike CameraSmash, this blow does not play the death animation of the camera.
void NunAnimation::HitPlayerCrawling() {
    BloodOnTheScreen();
}

}  // namespace compline
