/*
 * Adds a limited turn towards the player's eyes on top of the head's animated pose, in LateUpdate.
 * The signed angle from the Nun's forward is clamped, made into a rotation and eased into through
 * currentRotation, which carries over between frames. In states other than NONE and
 * FOLLOWING_PLAYER the animated pose is written back at once.
 */
#include "game/nun/HeadBehaviour.h"

#include "game/nun/ZombieBehaviour.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace compline {
namespace {

constexpr float kEyesBeside = 0.5f;  // the aim's origin, to the head bone's right

}  // namespace

void HeadBehaviour::Start() {
    nun = transform().root().gameObject().GetComponent<ZombieBehaviour>();
    pose_.Rest(transform());
}

Vector3 HeadBehaviour::GetPlayerDirection() const {
    const MyController* player = PlayersManager::Current();
    if (player == nullptr) return Vectors::zero;
    const Vector3 eyes = player->eyesTrans ? player->eyesTrans->position() : player->transform().position();
    return eyes - (transform().position() + transform().right() * kEyesBeside);
}

void HeadBehaviour::LateUpdate() {
    if (!nun || nun->thrown()) return;  // thrown down, the bones are physics' alone
    const Quaternion animated = pose_.Animated(transform());
    const NunState state = nun->state();
    if (state != NunState::NONE && state != NunState::FOLLOWING_PLAYER) {
        // Writing the animated pose back removes an earlier turn from a bone that no clip keys.
        // currentRotation keeps its value, so the next turn eases on from there.
        pose_.Apply(transform(), animated);
        return;
    }
    const float turn = BoneTurn::SignedAngle(GetPlayerDirection(), nun->transform().forward());
    rotationAngle = ClampAngle(turn, static_cast<float>(minAngle), static_cast<float>(maxAngle));
    const Quaternion wanted = animated * Math::AngleAxis(rotationAngle, turnAxis);
    // At the default rate of 10 and a frame of 0.02 s, the head covers 0.2 of the remaining way.
    currentRotation = BoneTurn::Ease(currentRotation, wanted, smoothRotation * time().deltaTime());
    pose_.Apply(transform(), currentRotation);
}

}  // namespace compline
