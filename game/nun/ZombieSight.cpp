// What the Nun sees: her sight ray and the two angle tests, how she reacts to a sighting, her watch
// over the doll, and what she makes of the child going into hiding.
#include <nlohmann/json.hpp>

#include "game/nun/ZombieBehaviour.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace compline {
namespace {

// sight
constexpr float kEyeRaise = 0.7f;      // above her position while she stands
constexpr float kAimBelowEyes = 0.2f;  // the ray aims this far below the child's eyes
constexpr float kFieldOfView = 90.0f;  // degrees off her forward: a half-space in front of her
constexpr float kPlayersFieldOfView = 70.0f;
constexpr float kDollNoticed = 5.0f;
constexpr float kDollLost = 6.0f;

// reacting to what she sees
constexpr float kNearEnoughToNotice = 2.0f;  // she notices a child this close even out of view
constexpr float kLoseSightAfter = 2.5f;      // seconds of chase before a hidden-from-ray player is lost

// the sighting reaction
constexpr float kAttackAtOnce = 1.0f;
constexpr float kFreshSightingAfter = 4.0f;  // seconds since the last chase began
constexpr float kStare = 0.5f;

}  // namespace

// sight

bool ZombieBehaviour::IsInFOV() const {
    const MyController* player = Player();
    if (player == nullptr) return false;
    const bool fromEyes = (state_ == NunState::IDLE || state_ == NunState::LOOKING_AROUND) && eyesTrans;
    const Transform& from = fromEyes ? *eyesTrans : transform();
    const Vector3 direction = player->transform().position() - from.position();
    return Math::Angle(direction, from.forward()) <= kFieldOfView;
}

bool ZombieBehaviour::IsInPlayersFOV() const {
    const MyController* player = Player();
    if (player == nullptr) return false;
    const Vector3 towardsHer = transform().position() - player->transform().position();
    return Math::Angle(player->transform().forward(), towardsHer) <= kPlayersFieldOfView;
}

void ZombieBehaviour::MeasureDistanceToPlayer() {
    if (const MyController* player = Player())
        distanceToPlayer_ = GetDistanceBetween(FeetOf(*player), feet());
}

void ZombieBehaviour::RefreshSight() {
    MyController* const player = Player();
    if (player == nullptr || player->isHidden) {
        canSeePlayer_ = false;
        EmitSight();
        return;
    }
    const bool doll = PlayersManager::instance->isBaby;
    const Vector3 origin = transform().position() + (standup_ ? Vectors::up * kEyeRaise : Vector3(0.0f));
    const Vector3 aim = doll || !player->eyesTrans
                            ? player->transform().position()
                            : player->eyesTrans->position() - Vectors::up * kAimBelowEyes;
    RaycastHit hit;
    const bool hitSomething =
        Physics::Raycast(world(), origin, Math::Normalized(aim - origin), hit, distanceToSeePlayer,
                         layersToCheckifSeePlayer, QueryTriggerInteraction::Ignore);
    canSeePlayer_ = hitSomething && hit.collider != nullptr && hit.collider->gameObject().tag() == "Player";
    if (doll) {
        const float d = GetDistanceBetween(player->transform().position(), transform().position());
        if (state_ == NunState::LOOKING_DOLL) {
            if (d > kDollLost || !canSeePlayer_) StopLookingDoll();
        } else if (d < kDollNoticed && canSeePlayer_) {
            StartLookingDoll();
        }
        // The doll is watched, never chased.
        canSeePlayer_ = false;
    }
    EmitSight();
}

void ZombieBehaviour::EmitSight() {
    if (canSeePlayer_ == lastSightEmitted_) return;
    lastSightEmitted_ = canSeePlayer_;
    world().trace().Emit("sight", {{"can_see", canSeePlayer_}});
}

// A child in view and in reach of her ray is chased, after a stare when it looks at her; a child
// hidden from her ray while in view is given up for where it stands after a while.
void ZombieBehaviour::ReactToSight() {
    const bool chasing = state_ == NunState::SEEN_PLAYER || state_ == NunState::FOLLOWING_PLAYER;
    const auto spotted = [this] {
        if (IsInPlayersFOV()) {
            OnSeenPlayer();
        } else {
            StartFollowingPlayer();
        }
    };
    if (IsInFOV()) {
        if (canSeePlayer_ && !chasing) {
            spotted();
        } else if (!canSeePlayer_ && state_ == NunState::FOLLOWING_PLAYER &&
                   SecondsSinceLostSeenPlayer() > kLoseSightAfter) {
            StartFollowingLastSeenPosition();
        }
        return;
    }
    const bool child = PlayersManager::instance != nullptr && !PlayersManager::instance->isBaby;
    if (distanceToPlayer_ < kNearEnoughToNotice && canSeePlayer_ && child && !chasing) spotted();
}

// the sighting reaction

void ZombieBehaviour::OnSeenPlayer() {
    Run(NunRoutine::OnSeenPlayer, SeeingPlayer());
}

Routine ZombieBehaviour::SeeingPlayer() {
    StopPlayingClip();
    StopReactionsBut(NunRoutine::OnSeenPlayer);
    shouldMove_ = needMove_ = false;
    KillTweens();
    SetState(NunState::SEEN_PLAYER);
    if (distanceToPlayer_ < kAttackAtOnce && canSeePlayer_) {
        AttackPlayer(false);
        co_return;
    }
    if (SecondsSinceLostSeenPlayer() > kFreshSightingAfter) {
        if (IsInPlayersFOV() && animState_ != ZombieAnimation::CRAWL) {
            CrossFade("idle1");
            SetAnimState(ZombieAnimation::IDLE);
            co_await Wait(kStare);
        }
        needMove_ = true;
    }
    co_await NextFrame();
    timerLostSeenPlayer_ = time().time();
    StartFollowingPlayer();
}

// the doll

void ZombieBehaviour::StartLookingDoll() {
    StopPlayingClip();
    StopReactions();
    shouldMove_ = needMove_ = false;
    SetState(NunState::LOOKING_DOLL);
    if (animState_ != ZombieAnimation::CRAWL) {
        CrossFadeIdle();
        SetAnimState(ZombieAnimation::IDLE);
    }
}

void ZombieBehaviour::StopLookingDoll() {
    StopPlayingClip();
    StopReactionsBut(NunRoutine::StartIdle);
    shouldMove_ = needMove_ = false;
    SetState(NunState::IDLE);
    StartIdle();
}

// the child going into hiding

void ZombieBehaviour::OnPlayerHidden() {
    sawPlayerHiding_ = canSeePlayer_ && IsInFOV();
}

void ZombieBehaviour::OnPlayerCameOut() {
    sawPlayerHiding_ = false;
}

}  // namespace compline
