#pragma once

#include "game/player/MyController.h"

namespace compline {

class TouchableElement;
struct RaycastHit;

// The child: looks for the touchable in front of the camera and labels it, bobs the camera while
// walking, stands and crouches, shoves what it walks into, and starts each day in the start room.
class PlayerController final : public MyController {
public:
    // stances: standing, crouched
    static constexpr float kStandingHeight = 1.35f, kCrouchedHeight = 0.4f;
    static constexpr Vector3 kStandingEyes{0.0f, 0.6f, 0.0f}, kCrouchedEyes{0.0f, 0.1f, 0.0f};
    static constexpr Vector3 kStandingFeet{0.0f, -0.6f, 0.0f}, kCrouchedFeet{0.0f, -0.15f, 0.0f};
    static constexpr float kStanceShift = 0.6f;  // the body moves this much when it stands or crouches

    // scene fields
    float lastTime = 0;        // seconds the look has rested on an "Epic" object
    Ref<GameObject> epicLogo;  // the easter egg's logo, hidden at first

    // MyController
    void BackToControlling() override;
    void StartControlling() override;
    void StopControlling() override;
    void DoUpdate() override;
    void UpdateStandUp() override;
    void BlockPlayer() override;

    void UpdateStandUp(bool set) override;  // that stance, without moving the body

    // physics
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;

private:
    static constexpr float kEpicSeconds = 10.0f;
    static constexpr float kWalkingSpeed = 1.0f;  // the capsule's speed that counts as walking
    static constexpr float kNotYetMoving = 0.3f;  // a body slower than this is pushed
    static constexpr float kLooseShove = 5.0f;    // times the mass; pushables get 1

    // each frame
    void LookForTouchable();
    void ShowTouchable(TouchableElement& touchable);
    void CountEpic(const RaycastHit& hit);
    void ClearTouchable();
    void RaiseWalkingEvents();

    void ApplyStance(bool standing);
    bool InQuickHidingSpot() const;
};

}  // namespace compline
