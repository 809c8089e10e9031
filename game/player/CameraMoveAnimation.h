#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class Animation;
class Transform;

// The camera mount's canned clips: the walking bob "Step", the idle sway "Camera_Idle", the blows
// "die" and "die_crawl", and the fall into a hole "dieHole" with its events.
class CameraMoveAnimation final : public Behaviour {
public:
    static CameraMoveAnimation* instance;

    // scene fields
    Ref<Animation> anim;  // found at creation when the scene leaves it empty
    bool canAnimate = true;
    Ref<Transform> fallPosition;

    void CameraStepAnimation();
    void CameraIdleAnimation();
    void StopAllAnimations();
    void ResetAnimation();
    void PlayDiedAnimation();
    void PlayFallHoleAnimation();

    // animation events
    void PlayFallBody1();
    void PlayFallBody2();
    void PlayFallBody3();
    void ThrowHat();
    void OnFinishFall();

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace compline
