#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/CharacterController.h"

namespace compline {

class AudioClip;
class AudioSource;
class Transform;

// Walking for the child and the doll: the joystick moves the capsule along the ground it stands
// on, gravity pulls it down, the step cycle plays footsteps, and the camera rig is kept at the eyes.
class PlayerMovement final : public Behaviour {
public:
    static constexpr float kStandingSpeed = 3.2f;  // the child standing
    static constexpr float kSlowSpeed = 1.6f;      // the child crouched, and the doll

    // scene fields
    bool m_IsWalking = true;  // step cycle at walking pace; m_RunstepLenghten otherwise
    float m_RunstepLenghten = 1;
    float m_StickToGroundForce = 10;
    float m_GravityMultiplier = 2;
    float m_StepInterval = 5;
    std::vector<std::shared_ptr<const AudioClip>> m_FootstepSounds;  // two or more
    Ref<Transform> m_Camera;                                         // the camera rig kept at the eyes
    Vector2 m_Input{0.0f};                                           // this physics step's joystick
    Vector3 m_MoveDir{0.0f};                                         // this physics step's velocity
    bool m_PreviouslyGrounded = false;
    float m_StepCycle = 0, m_NextStep = 0;
    Ref<AudioSource> m_AudioSource;  // footsteps
    Ref<Transform> eyesPosition;

    CollisionFlags collisionFlags() const { return m_CollisionFlags; }

    // lifecycle
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    float Speed() const;
    Vector3 AlongGround(const Vector3& direction) const;
    void ProgressStepCycle(float speed);
    void PlayFootStepAudio();

    Ref<CharacterController> m_CharacterController;
    CollisionFlags m_CollisionFlags = CollisionFlags::None;
};

}  // namespace compline
