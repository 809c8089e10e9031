/*
 * Plays the two endings as timed sequences in the loaded school scene, steering the player, the
 * Nun, the interface and two cameras through their shared instances. The lost game runs as one
 * routine that waits on tweens and on a clip's length; the won game is a chain of callbacks, from
 * a camera flight through an escape clip to the complete panel. Both endings block the player and
 * the Nun at their start. Scene references and instances are tested before use, so a step whose
 * object is absent is skipped and the sequence goes on. The two clip-event classes at the end let
 * the animations themselves trigger sounds and the mask swap.
 */
#include "game/flow/CinematicsManager.h"

#include <algorithm>

#include "game/audio/AudioManager.h"
#include "game/audio/MusicManager.h"
#include "game/flow/SaveSystem.h"
#include "game/interface/GameUIController.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/CameraMoveAnimation.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "game/player/TakeableObject.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UiImage.h"

namespace compline {

CinematicsManager* CinematicsManager::instance = nullptr;

void CinematicsManager::Awake() {
    instance = this;
}

void CinematicsManager::OnDestroy() {
    // Cleared only while it still points here: a newer manager may have taken the pointer in its
    // own Awake before this one is destroyed.
    if (instance == this) instance = nullptr;
}

// Touches the game camera's listener alone; both endings pass false and nothing here switches it
// back on.
void CinematicsManager::SetListening(const bool gameCamera) {
    if (!gameCam) return;
    if (AudioListener* listener = gameCam->GetComponent<AudioListener>()) listener->SetEnabled(gameCamera);
}

// The final game over

void CinematicsManager::StartGameOverCinematic() {
    world().trace().Emit("game_over");
    if (MyController* player = PlayersManager::Current()) player->BlockPlayer();
    if (ZombieBehaviour::instance != nullptr) ZombieBehaviour::instance->BlockNun();
    // The sequence lasts many seconds, so the caller goes on while it is still playing.
    StartRoutine("GameOver", GameOver());
}

Routine CinematicsManager::GameOver() {
    GameUIController* const hud = GameUIController::instance;
    // into black
    if (blackScreen) {
        blackScreen->gameObject().SetActive(true);
        // The fade starts from clear whatever alpha the image was left with, so the darkening
        // takes its full second.
        blackScreen->SetAlpha(0.0f);
    }
    if (hud != nullptr && hud->centerPoint) hud->centerPoint->SetActive(false);
    if (blackScreen) co_await WaitFor(Tweens::Fade(*blackScreen, 1.0f, 1.0f));
    if (hud != nullptr) hud->SetBloodInCamera(true);
    co_await Wait(2.0f);

    // the laundry scene
    if (PlayersManager::instance != nullptr) {
        if (MyController* child = PlayersManager::instance->GetChild()) child->dead = false;
    }
    if (cartel) cartel->SetRotation(Math::Identity());
    if (laundryDoor) laundryDoor->SetEulerAngles({0.0f, 125.0f, 0.0f});
    ZombieBehaviour* const nun = ZombieBehaviour::instance;
    if (nun != nullptr && nun->hammer) nun->hammer->SetActive(false);
    if (camera) camera->gameObject().SetActive(true);
    if (source) {
        // Silent before it plays, so the sound swells in over a second. This tween is not awaited:
        // it runs alongside the scene being set up.
        source->SetVolume(0.0f);
        Tweens::FadeVolume(*source, 1.0f, 1.0f);
        source->Play();
    }
    SetListening(false);
    if (camera) {
        camera->SetEnabled(true);
        camera->farClipPlane = 30.0f;
        camera->depth = 1.0f;
    }
    // Stays 0 when the Nun, her animation or the clip is absent; the wait after the fade is then 0
    // and the door begins to shut at once.
    float finalLength = 0.0f;
    if (nun != nullptr) {
        if (nunPositionInGameOver01) {
            nun->transform().SetPosition(nunPositionInGameOver01->position());
            nun->transform().SetEulerAngles(nunPositionInGameOver01->eulerAngles());
        }
        nun->PoseModel(ZombieBehaviour::ModelPose::Standing);
        if (nun->anim) {
            nun->anim->Play("final1");
            if (const AnimationClip* final1 = nun->anim->GetClip("final1")) finalLength = final1->length();
        }
    }
    if (gameOver1AnimationObject) gameOver1AnimationObject->SetActive(true);
    if (camera && gameover1AnimationParent) {
        Transform& cinematic = camera->transform();
        // Once under the animated parent, the camera has no offset of its own and a fixed turn, so
        // the parent's motion alone carries it.
        cinematic.SetParent(gameover1AnimationParent.get(), false);
        cinematic.SetLocalPosition(Vector3(0.0f));
        cinematic.SetLocalEulerAngles({-90.0f, -180.0f, 0.0f});
    }
    if (gameOver1Anim) gameOver1Anim->Play();
    if (blackScreen) co_await WaitFor(Tweens::Fade(*blackScreen, 0.0f, 2.5f));

    // the Nun's last clip, the door shut
    if (blackScreen) blackScreen->gameObject().SetActive(false);
    // The clip has been playing since before the 2.5 second fade-in, so only its remainder is
    // waited for: a 10 second clip leaves 7.5 seconds, and one of 2 seconds gives 0 instead of a
    // negative wait.
    co_await Wait(std::max(0.0f, finalLength - 2.5f));
    if (laundryDoor) co_await WaitFor(Tweens::Rotate(*laundryDoor, Vector3(0.0f), 1.0f));

    // the panel, the sound away
    if (hud != nullptr) hud->ShowGameOver();
    co_await Wait(1.0f);
    if (source) {
        // Awaited so that the source stops only once it is silent; stopping it straight away would
        // cut the sound off.
        co_await WaitFor(Tweens::FadeVolume(*source, 0.0f, 1.0f));
        source->Stop();
    }
}

// The escape

void CinematicsManager::PrepareExitSchoolCinematic() {
    world().trace().Emit("escape");
    // From here the escape reaches StartExitSchoolCinematic by one of two ways: directly when
    // there is no mouse look, or at the end of a one second flight of the view.
    if (SaveSystem* const saves = SaveSystem::Of(world())) saves->DeleteSave();  // the game is won
    GameUIController* const hud = GameUIController::instance;
    if (hud != nullptr && hud->centerPoint) hud->centerPoint->SetActive(false);
    MyController* const player = PlayersManager::Current();
    if (player != nullptr) {
        player->BlockPlayer();
        if (player->hasObjectOnHand) {
            player->hasObjectOnHand = false;
            // Hidden before the reference is dropped, as the next line gives up the way to reach
            // it. The flag and the reference are cleared together so that they agree.
            if (player->objectOnHand) player->objectOnHand->gameObject().SetActive(false);
            player->objectOnHand = nullptr;
        }
    }
    if (ZombieBehaviour::instance != nullptr) ZombieBehaviour::instance->BlockNun();
    AudioManager::Play("final_door_1");
    AudioManager::Play("finish_music");
    if (MusicManager::instance != nullptr && MusicManager::instance->source) {
        Tweens::FadeVolume(*MusicManager::instance->source, 0.0f, 1.0f);
    }
    if (camera) {
        camera->gameObject().SetActive(true);
        camera->SetEnabled(true);
        // The camera is placed now, because the flight below reads its position and angles as the
        // target. Its depth stays at -1 during the flight and rises to 1 when the clip starts.
        camera->depth = -1.0f;
        camera->transform().SetPosition(exitSchoolCameraPosition);
        camera->transform().SetEulerAngles(exitSchoolCameraRotation);
    }
    SetListening(false);
    if (CameraMoveAnimation::instance != nullptr) CameraMoveAnimation::instance->StopAllAnimations();
    SimpleSmoothMouseLook* const look = SimpleSmoothMouseLook::instance;
    if (look == nullptr) {
        StartExitSchoolCinematic();
        return;
    }
    // Mouse input must not turn the view while the tween below is rotating it.
    look->canLook = false;
    Transform& rig = look->transform();
    // Without a cinematic camera the target is the rig's own place: the view stands still, but the
    // tweens still run for their second and the completion still starts the next step.
    const Vector3 target = camera ? camera->transform().position() : rig.position();
    const Vector3 euler = camera ? camera->transform().eulerAngles() : rig.eulerAngles();
    // the two tweens last as long: the turn's end starts the cinematic
    Tweens::Move(rig, target, 1.0f);
    Tweens::Rotate(rig, euler, 1.0f).OnComplete([this] { StartExitSchoolCinematic(); });
}

void CinematicsManager::StartExitSchoolCinematic() {
    float length = 0.0f;
    if (camera) {
        camera->depth = 1.0f;
        if (Animation* clips = camera->GetComponent<Animation>()) {
            clips->Play("complete_game_01");
            if (const AnimationClip* escape = clips->GetClip("complete_game_01")) length = escape->length();
        }
    }
    // The game camera stays on until this point so that it can show the flight.
    if (gameCam) gameCam->SetEnabled(false);
    // The panel comes up one second before the clip ends: after 7 seconds for an 8 second clip.
    // With no clip the length is 0 and the delay is held at 0.
    Invoke("ShowFinish", std::max(0.0f, length - 1.0f), [this] { ShowFinish(); });
}

void CinematicsManager::ShowFinish() {
    if (GameUIController::instance != nullptr) GameUIController::instance->ShowGameCompletePanel();
}

// Clip events

void CinematicaCameraAnimationEvents::Awake() {
    // Messages are found by this text, which must match the event name stored in the clip;
    // renaming only one of the two breaks the link.
    RegisterMessage("StartRunning", [this] { StartRunning(); });
}

void CinematicaCameraAnimationEvents::StartRunning() {
    AudioManager::Play("running");
}

void LaundryAnimationEvents::Awake() {
    RegisterMessage("EnableMask", [this] { EnableMask(); });
    RegisterMessage("HitGround", [this] { HitGround(); });
}

void LaundryAnimationEvents::EnableMask() {
    // The masks are scene fields of the manager, so the swap goes through its instance and does
    // nothing when there is none.
    CinematicsManager* const cinematics = CinematicsManager::instance;
    if (cinematics == nullptr) return;
    if (cinematics->mask) cinematics->mask->SetActive(true);
    if (cinematics->nunMask) cinematics->nunMask->SetActive(false);
}

void LaundryAnimationEvents::HitGround() {
    AudioManager::Play("fallbody1");
}

}  // namespace compline
