// The Nun's chase: after the child she sees, then to where it stood when she lost it, and the
// reach within which a chase becomes her attack (ZombieAttack.cpp).
#include "game/nun/ZombieBehaviour.h"
#include "game/player/MyController.h"
#include "platform/core/Random.h"

namespace compline {
namespace {

// chasing the child
constexpr float kChaseCloseRange = 5.0f;
constexpr float kReachSeen = 1.2f;
constexpr float kReachCrouchingUnseen = 0.7f;

// at the place it was last seen
constexpr float kLastSeenReached = 1.0f;
constexpr float kPlayerStillNear = 1.5f;
constexpr float kLastSeenFreshFor = 2.0f;
constexpr float kLastSeenSearchRoomFor = 5.0f;
constexpr float kSearchRoomChance = 0.7f;

}  // namespace

// starting a chase

void ZombieBehaviour::StartFollowingPlayer() {
    RunAfterPlayer(NunState::FOLLOWING_PLAYER, NunTarget::PLAYER);
}

// She gives up direct chasing for where the child stands now, not where she last saw it.
void ZombieBehaviour::StartFollowingLastSeenPosition() {
    RunAfterPlayer(NunState::FOLLOWING_LAST_SEEN_POSITION, NunTarget::LAST_SEEN_PLAYER_POSITION);
}

void ZombieBehaviour::RunAfterPlayer(const NunState state, const NunTarget target) {
    DropEverything();
    SetState(state);
    if (const MyController* player = Player()) targetPosition_ = FeetOf(*player);
    SetTargetType(target);
    StartRunning(false);
}

// She heads for the child wherever it is; close by she strikes a child she sees within 1.2 and a
// crouching one she does not within 0.7, and goes for the hiding place she saw it go into.
void ZombieBehaviour::ChasePlayer() {
    const MyController* player = Player();
    if (player == nullptr) return;
    TryToSetTargetPosition(FeetOf(*player));
    if (distanceToPlayer_ >= kChaseCloseRange) return;
    float reach = kReachSeen;
    if (!canSeePlayer_) {
        if (player->isHidden && sawPlayerHiding_) {
            SearchHide();
            return;
        }
        if (player->standup) return;
        reach = kReachCrouchingUnseen;
    }
    if (distanceToPlayer_ < reach) AttackPlayer(false);
}

// At the place she last knew the child to be: after it again while it is fresh and near, else
// a search of the nearest room or a look around.
void ZombieBehaviour::FollowLastSeenPosition() {
    TryToSetTargetPosition(targetPosition_);
    const float a = GetDistanceBetween(targetPosition_, feet());
    MyController* const player = Player();
    const bool hidden = player != nullptr && player->isHidden;
    if (hidden && sawPlayerHiding_) {
        SearchHide();
        return;
    }
    if (a >= kLastSeenReached) return;
    const float s = SecondsSinceLostSeenPlayer();
    if (distanceToPlayer_ < kPlayerStillNear) {
        if (s < kLastSeenFreshFor) {
            if (hidden || player == nullptr) {
                StartLookingAround();
            } else {
                targetPosition_ = FeetOf(*player);
                TryToSetTargetPosition(targetPosition_);
            }
        } else if (animState_ == ZombieAnimation::CRAWL) {
            GoToNearestRoomFromLastSeenPosition();
        } else {
            StartLookingAround();
        }
        return;
    }
    if (s < kLastSeenSearchRoomFor || random().Value() < kSearchRoomChance) {
        GoToNearestRoomFromLastSeenPosition();
    } else {
        StartLookingAround();
    }
}

}  // namespace compline
