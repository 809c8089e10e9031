// What the Nun hears: the noises the school reports to her (through Noises), the hearing range
// that they raise and time lowers, her turn towards a noise she hears and her way to it.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/flow/Difficulty.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/MyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace compline {
namespace {

// the hearing range
constexpr float kDecayPerSecond = 0.5f;
constexpr float kMaxRange = 50.0f;
constexpr float kAtHerFeet = 0.8f;           // objects landing this close are not heard
constexpr float kSeenPlayerMutesFor = 1.0f;  // seconds of a last-seen chase in which she ignores noises

// the hearing reaction
constexpr float kNearNoise = 5.0f;
constexpr float kNearNoiseStill = 1.0f;
constexpr float kTurnToNoise = 0.3f;
constexpr float kRunAfterSightingFor = 6.0f;
constexpr float kRunToNoiseNearerThan = 8.0f;
constexpr float kRunWithRangeAbove = 15.0f;

// at the noise
constexpr float kNoiseAtHerFeet = 1.0f;
constexpr float kReachCrouchingAtNoise = 1.2f;
constexpr float kNoiseReached = 1.0f;
constexpr float kNoiseReachedPlayerHidden = 1.5f;

nlohmann::json Json(const Vector3& v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

}  // namespace

// noises

bool ZombieBehaviour::CanHearIn(const NunState state) const {
    switch (state) {
        case NunState::IDLE:
        case NunState::LOOKING_AROUND:
        case NunState::GO_TO_DOOR:
        case NunState::OPENING_DOOR:
        case NunState::FOLLOWING_LAST_HEARD_POSITION:
        case NunState::RANDOM_WAY:
        case NunState::HEAR_NOISE:
            return true;
        case NunState::FOLLOWING_LAST_SEEN_POSITION:
            return SecondsSinceLostSeenPlayer() > kSeenPlayerMutesFor;
        default:
            return false;
    }
}

void ZombieBehaviour::OnDidNoiseWithObject(const Vector3& position, const float distance) {
    lastNoiseType_ = objectType::TAKEABLE;
    if (GetDistanceBetween(transform().position(), position) > kAtHerFeet) AddNoise(position, distance, "");
}

void ZombieBehaviour::AddNoise(const Vector3& position, const float distance,
                               std::string_view /*noiseName*/) {
    nlohmann::json event = {{"pos", Json(position)}, {"loudness", distance}};
    if (!CanHearIn(state_)) {
        event["accepted"] = false;
        event["range"] = currentNoiseDistance_;
        world().trace().Emit("noise", std::move(event));
        return;
    }
    const Difficulty difficulty = CurrentDifficulty();
    const float scale =
        difficulty == Difficulty::EASY ? 0.5f : (difficulty == Difficulty::HARD ? 2.0f : 1.0f);
    currentNoiseDistance_ += distance * scale;
    noiseDistanceToNunAtNoiseMoment_ = GetDistanceBetween(position, transform().position());
    lastNoisePosition_ = position;
    event["accepted"] = true;
    event["range"] = currentNoiseDistance_;
    world().trace().Emit("noise", std::move(event));
    if (noiseDistanceToNunAtNoiseMoment_ < currentNoiseDistance_ && animState_ != ZombieAnimation::CRAWL &&
        targetType_ != NunTarget::NOISE) {
        world().trace().Emit("heard",
                             {{"pos", Json(position)}, {"distance", noiseDistanceToNunAtNoiseMoment_}});
        HeardNoiseRoutine();
    }
}

// the hearing range

void ZombieBehaviour::NoiseBehaviour() {
    Run(NunRoutine::NoiseBehaviour, DecayingHearing());
}

Routine ZombieBehaviour::DecayingHearing() {
    co_await Wait(1.0f);
    while (true) {
        currentNoiseDistance_ = std::min(std::max(currentNoiseDistance_ - kDecayPerSecond, 0.0f), kMaxRange);
        co_await Wait(1.0f);
    }
}

// the hearing reaction

void ZombieBehaviour::HeardNoiseRoutine() {
    Run(NunRoutine::HeardNoiseRoutine, HearingNoise());
}

Routine ZombieBehaviour::HearingNoise() {
    KillTweens();
    SetState(NunState::HEAR_NOISE);
    SetTargetType(NunTarget::NOISE);
    shouldMove_ = needMove_ = false;
    if (noiseDistanceToNunAtNoiseMoment_ < kNearNoise) {
        if (IsInFOV()) {
            co_await NextFrame();
        } else {
            if (animState_ != ZombieAnimation::CRAWL) {
                CrossFade("idle1");
                SetAnimState(ZombieAnimation::IDLE);
            }
            co_await Wait(kNearNoiseStill);
        }
    }
    TurnTowards(lastNoisePosition_, kTurnToNoise);
    co_await Wait(kTurnToNoise);
    StartFollowingHeardPosition();
}

// the way to the noise

void ZombieBehaviour::StartFollowingHeardPosition() {
    DropEverything();
    SetState(NunState::FOLLOWING_LAST_HEARD_POSITION);
    SetTargetType(NunTarget::NOISE);
    const bool run = SecondsSinceLostSeenPlayer() < kRunAfterSightingFor ||
                     noiseDistanceToNunAtNoiseMoment_ < kRunToNoiseNearerThan ||
                     currentNoiseDistance_ > kRunWithRangeAbove || desiredAnimState_ == ZombieAnimation::RUN;
    if (run) {
        StartRunning(false);
    } else {
        StartWalking(false);
    }
}

// At the noise she searches the nearest room, or looks around when the child is hidden; a child
// crouching right next to a noise she heard close by is struck.
void ZombieBehaviour::FollowLastHeardPosition() {
    TryToSetTargetPosition(lastNoisePosition_);
    const float a = GetDistanceBetween(lastNoisePosition_, transform().position());
    const MyController* player = Player();
    if (player == nullptr || !player->isHidden) {
        if (player != nullptr && noiseDistanceToNunAtNoiseMoment_ < kNoiseAtHerFeet && !player->standup &&
            distanceToPlayer_ < kReachCrouchingAtNoise) {
            AttackPlayer(false);
        } else if (a < kNoiseReached) {
            GotoNearRoom();
        }
        return;
    }
    if (a < kNoiseReachedPlayerHidden) StartLookingAround();
}

}  // namespace compline
