/*
 * Turns joystick input into capsule motion in fixed steps, with sound and camera following. A
 * physics step reads the input, picks a speed from the stance, bends the direction along the
 * ground, adds the vertical part and moves the capsule; the step cycle then uses the velocity that
 * resulted. m_MoveDir.y lasts between steps so that a fall can gather speed, and Update clears it
 * on landing.
 */
#include "game/player/PlayerMovement.h"

#include <utility>

#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace compline {

void PlayerMovement::Awake() {
    m_CharacterController = GetComponent<CharacterController>();
}

float PlayerMovement::Speed() const {
    const PlayersManager* players = PlayersManager::instance;
    const MyController* child = players != nullptr ? players->GetChild() : GetComponent<MyController>();
    // Without a PlayersManager the MyController on this same object decides, and counts as
    // current.
    const bool childIsCurrent = players == nullptr || !players->isBaby;
    return childIsCurrent && child != nullptr && child->standup ? kStandingSpeed : kSlowSpeed;
}

// The ground under the capsule turns the wished direction along its slope.
Vector3 PlayerMovement::AlongGround(const Vector3& direction) const {
    if (Math::SqrMagnitude(direction) == 0.0f) return direction;  // standing still: nothing to bend
    const CharacterController& capsule = *m_CharacterController;
    // Clears the bit of this object's own layer, so the cast cannot stop at the capsule itself:
    // for layer 3, bit 3 is 0 and the others are 1.
    const LayerMask everythingButSelf{~(1u << gameObject().layer())};
    RaycastHit ground;
    if (!Physics::SphereCast(world(), transform().position(), capsule.radius(), Vectors::down, ground,
                             capsule.height() / 2.0f, everythingButSelf, QueryTriggerInteraction::Ignore)) {
        return direction;
    }
    // The result is not stretched back to full length, so climbing is slower: straight up a 30
    // degree slope, a unit direction keeps 0.75 of its horizontal part, and 3.2 becomes 2.4.
    return Math::ProjectOnPlane(direction, ground.normal);
}

void PlayerMovement::FixedUpdate() {
    if (!m_CharacterController) return;
    CharacterController& capsule = *m_CharacterController;
    m_Input = Vector2(Input::GetAxis(world(), "Horizontal"), Input::GetAxis(world(), "Vertical"));
    const float speed = Speed();
    const Vector3 wished =
        Math::Normalized(transform().forward()) * m_Input.y + transform().right() * m_Input.x;
    const Vector3 move = AlongGround(wished);
    m_MoveDir.x = move.x * speed;
    m_MoveDir.z = move.z * speed;
    const float step = time().fixedDeltaTime();
    // On the ground a constant downward speed holds the capsule to slopes and steps; in the air
    // gravity accumulates from step to step.
    if (capsule.isGrounded())
        m_MoveDir.y = -m_StickToGroundForce;
    else
        m_MoveDir += PhysicsWorld::Of(world()).gravity() * m_GravityMultiplier * step;
    m_CollisionFlags = capsule.Move(m_MoveDir * step);
    ProgressStepCycle(speed);
}

void PlayerMovement::ProgressStepCycle(const float speed) {
    const CharacterController& capsule = *m_CharacterController;
    const bool moving = Math::SqrMagnitude(capsule.velocity()) > 0.0f;
    if (moving && (m_Input.x != 0.0f || m_Input.y != 0.0f)) {
        const float pace = m_IsWalking ? 1.0f : m_RunstepLenghten;
        // On level ground at 3.2 the cycle grows by 3.2 + 3.2 a second, so an interval of 5 gives
        // a footstep about every 0.8 s.
        m_StepCycle += (Math::Magnitude(capsule.velocity()) + speed * pace) * time().fixedDeltaTime();
    }
    if (!(m_StepCycle > m_NextStep)) return;
    // Moved on even when PlayFootStepAudio stays silent, so steps missed in the air are not made
    // up after landing.
    m_NextStep = m_StepCycle + m_StepInterval;
    PlayFootStepAudio();
}

// Any clip but the one heard last, which waits in slot 0.
void PlayerMovement::PlayFootStepAudio() {
    if (!m_CharacterController->isGrounded() || !m_AudioSource || m_FootstepSounds.empty()) return;
    const int count = static_cast<int>(m_FootstepSounds.size());
    // Relies on Range leaving out its upper bound. With clips A, B, C a draw of 2 plays C and
    // leaves C, B, A, so the next is B or A.
    const int n = count > 1 ? random().Range(1, count) : 0;
    m_AudioSource->PlayOneShot(m_FootstepSounds[static_cast<std::size_t>(n)]);
    std::swap(m_FootstepSounds[static_cast<std::size_t>(n)], m_FootstepSounds[0]);
}

void PlayerMovement::Update() {
    if (!m_CharacterController) return;
    const bool grounded = m_CharacterController->isGrounded();
    if (!m_PreviouslyGrounded && grounded) m_MoveDir.y = 0.0f;
    m_PreviouslyGrounded = grounded;
}

void PlayerMovement::LateUpdate() {
    const bool dollIsCurrent = PlayersManager::instance != nullptr && PlayersManager::instance->isBaby;
    // Runs after the frame's updates, so the rig takes the eyes' latest position.
    if (!dollIsCurrent && m_Camera && eyesPosition) m_Camera->SetPosition(eyesPosition->position());
}

}  // namespace compline
