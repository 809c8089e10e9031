#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class Animation;
class FastHide;
class GameObject;
class MyController;
class Transform;

// The camera rig of the school (the look): turns the camera and the current character from drags,
// carries the hand point, jumps into hiding spots and windows and back, follows the doll, turns to
// the Nun when she strikes, and flies the final game-over camera.
class SimpleSmoothMouseLook final : public Behaviour {
public:
    static SimpleSmoothMouseLook* instance;

    // scene fields
    Ref<Transform> itemPosition;  // the hand point
    Vector3 lastPos{0.0f};        // remembered pose: a character's position,
    Vector3 lastDirection{0.0f};  // the look's forward direction,
    Vector3 playerLastDir{0.0f};  // the character's rotation angles
    Ref<Animation> gameOverAnim;  // the final camera flight, on an object of its own
    Vector3 offset{0.0f};
    float sensivityValue = 10;  // drag pixels x this / 60 = degrees
    float bumperDistanceCheck = 2.5f;
    Ref<Transform> minZoomPosition;
    Vector3 bumperRayOffset{0.0f};
    float zoomSpeed = 10;
    Ref<Transform> player;
    Ref<Transform> camTransform;
    float desiredX = 0;  // yaw, degrees
    float desiredY = 0;  // pitch, degrees
    bool canLook = true;
    bool invertY = false;
    bool draging = false;

    // the drag zone's calls; deltas are in screen pixels with +y up
    void OnStartOrbit(Vector2 pointerPosition);
    void DoOrbit(Vector2 delta);
    void OnFinishOrbit(Vector2 delta);

    void ChangeCameraSensivity(float value);  // also saved under "sensivityFactor"
    void StartCamera();
    void TurnTo(float yaw);  // the camera and the current character at once, the pitch kept
    void HideIn(FastHide& spot);
    void HideOut(FastHide& spot);
    void OnUsedDoll();
    void OnFinishUsingDoll();
    void OnOpenWindow(const Vector3& position);
    void OnHideWindow();
    void StartLookingNun();
    void OnFallInHole();
    void StartGameOverAnimation();

    Vector3 position() const;       // of the rig
    Vector3 forward() const;        // of the rig
    Vector3 viewDirection() const;  // where the camera looks

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;  // the mouse's right-button look and a pad's right stick
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    void Turn(Vector2 delta);  // pixels, +y up: the wanted yaw and pitch move, the pitch clamped
    int ScreenWidthPixels() const;
    void RememberPose(const MyController& character);
    void RestorePose(MyController& placed, MyController& turned);
    void FollowDoll(MyController& doll);
    Transform& camera() const;  // camTransform, or the rig itself
};

}  // namespace compline
