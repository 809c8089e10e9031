#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace compline {

class Animation;
class AudioSource;
class Camera;
class GameObject;
class Transform;
class UiImage;

// The two endings of a game: the game-over cinematic after the fifth capture and the escape
// through the main exit.
class CinematicsManager final : public Behaviour {
public:
    static CinematicsManager* instance;

    // scene fields
    Ref<Camera> camera;   // the cinematic camera; its object's animation player holds "complete_game_01"
    Ref<Camera> gameCam;  // the game camera, with the listener
    Ref<UiImage> blackScreen;
    Ref<Transform> nunPositionInGameOver01;
    Ref<Transform> gameover1AnimationParent;
    Ref<GameObject> gameOver1AnimationObject;
    Ref<Animation> gameOver1Anim;
    Ref<GameObject> mask;
    Vector3 exitSchoolCameraPosition{0.0f};
    Vector3 exitSchoolCameraRotation{0.0f};
    Ref<Transform> laundryDoor;
    Ref<Transform> cartel;
    Ref<GameObject> nunMask;
    Ref<AudioSource> source;

    void StartGameOverCinematic();
    void PrepareExitSchoolCinematic();
    void StartExitSchoolCinematic();
    void ShowFinish();

    // lifecycle
    void Awake() override;
    void OnDestroy() override;

private:
    Routine GameOver();
    void SetListening(bool gameCamera);
};

// Events of the cinematic camera's clips.
class CinematicaCameraAnimationEvents final : public Behaviour {
public:
    void StartRunning();  // the sound "running"

    void Awake() override;
};

// Events of the game-over scene's clips.
class LaundryAnimationEvents final : public Behaviour {
public:
    void EnableMask();  // the mask on, the Nun's mask off
    void HitGround();   // the sound "fallbody1"

    void Awake() override;
};

}  // namespace compline
