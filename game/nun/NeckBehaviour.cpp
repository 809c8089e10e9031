/*
 * Turns the neck on top of its animated pose, towards the last noise in HEAR_NOISE and towards the
 * player in FOLLOWING_PLAYER or SEEN_PLAYER. Other states ask for a turn of 0, so the easing that
 * turned the neck also brings it back. The rest pose taken in Start must be in place before
 * LateUpdate asks pose_ for the animated one.
 */
#include "game/nun/NeckBehaviour.h"

#include "game/nun/ZombieBehaviour.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace compline {
namespace {

constexpr float kTurnWindow = 90.0f;  // degrees either side; a target behind her leaves the neck be

}  // namespace

void NeckBehaviour::Start() {
    nun = transform().root().gameObject().GetComponent<ZombieBehaviour>();
    pose_.Rest(transform());
}

Vector3 NeckBehaviour::GetNoiseDirection() const {
    return nun ? nun->lastNoisePosition() - nun->transform().position() : Vectors::zero;
}

Vector3 NeckBehaviour::GetPlayerDirection() const {
    const MyController* player = PlayersManager::Current();
    if (!nun || player == nullptr) return Vectors::zero;
    return player->transform().position() - nun->transform().position();
}

// Returning before pose_ is touched leaves the bone exactly as the crawl or attack animation, or
// the physics, has put it.
void NeckBehaviour::LateUpdate() {
    // Thrown down, the bones are physics' alone.
    if (!nun || nun->animState() == ZombieAnimation::CRAWL || nun->animState() == ZombieAnimation::ATTACK ||
        nun->thrown())
        return;
    const NunState state = nun->state();
    const bool active = state == NunState::HEAR_NOISE || state == NunState::FOLLOWING_PLAYER ||
                        state == NunState::SEEN_PLAYER;
    const Quaternion animated = pose_.Animated(transform());
    float turn = 0.0f;
    if (active) {
        const Vector3 target = state == NunState::HEAR_NOISE ? GetNoiseDirection() : GetPlayerDirection();
        turn = BoneTurn::SignedAngle(target, nun->transform().forward());
    }
    // A target at 90 degrees is still followed, while one at 120 sends the neck to its animated
    // pose in a single frame, without easing. currentRotation is not updated here, so a target
    // that comes back into the window is eased to from the last turn.
    if (turn < -kTurnWindow || turn > kTurnWindow) {
        pose_.Apply(transform(), animated);
        return;
    }
    rotationAngle = ClampAngle(turn, -kTurnWindow, kTurnWindow);
    // Multiplying on the right applies the turn about the bone's own axis, after the animated
    // rotation.
    const Quaternion wanted = animated * Math::AngleAxis(rotationAngle, turnAxis);
    currentRotation = BoneTurn::Ease(currentRotation, wanted, smoothRotation * time().deltaTime());
    pose_.Apply(transform(), currentRotation);
}

}  // namespace compline
