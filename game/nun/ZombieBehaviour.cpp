#include "game/nun/ZombieBehaviour.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "game/audio/AudioManager.h"
#include "game/player/FastHide.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/world/OpenCloseBehaviour.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/tween/Tweens.h"

namespace compline {
namespace {

// the metric
constexpr float kSameFloorHeight = 1.5f;  // heights further apart than this are on other floors
constexpr float kOtherFloorPenalty = 5.0f;

// the decision loop
constexpr float kFirstStepDelay = 0.1f;
constexpr float kStepInterval = 0.2f;
constexpr float kHeadway = 0.3f;        // so far she must get ...
constexpr float kHeadwayWithin = 4.0f;  // ... within so long on a way, or she gives it up
constexpr float kCrawlEntranceReach = 0.6f;

// sight reactions
constexpr float kNearEnoughToNotice = 2.0f;  // she notices a child this close even out of view
constexpr float kLoseSightAfter = 2.5f;      // seconds of chase before a hidden-from-ray player is lost

// chasing
constexpr float kChaseCloseRange = 5.0f;
constexpr float kReachSeen = 1.2f;
constexpr float kReachCrouchingUnseen = 0.7f;

// at the targets
constexpr float kDoorStandReach = 0.6f;
constexpr float kHideDiscoverReach = 0.8f;
constexpr float kPrayReach = 0.3f;
constexpr float kLastSeenReached = 1.0f;
constexpr float kPlayerStillNear = 1.5f;
constexpr float kLastSeenFreshFor = 2.0f;
constexpr float kLastSeenSearchRoomFor = 5.0f;
constexpr float kSearchRoomChance = 0.7f;
constexpr float kNoiseAtHerFeet = 1.0f;
constexpr float kReachCrouchingAtNoise = 1.2f;
constexpr float kNoiseReached = 1.0f;
constexpr float kNoiseReachedPlayerHidden = 1.5f;
constexpr float kRandomPointReached = 0.5f;
constexpr float kRandomPointReachedCrawling = 1.0f;

// idling
constexpr float kIdleStillWait = 0.3f;     // when she already stands idle or crawls
constexpr float kIdleVoiceChance = 0.25f;  // a hum, else a prayer, after a random walk
constexpr float kIdleAgainChance = 0.3f;
constexpr float kRoomNearPlayerChancePerPiece = 0.1f;  // per skeleton piece placed
constexpr float kRandomZoneChance = 0.7f;

// model heights
constexpr float kStandingModelHeight = -0.86f;
constexpr float kCrawlingModelHeight = -0.3f;

}  // namespace

ZombieBehaviour* ZombieBehaviour::instance = nullptr;

// lifecycle

void ZombieBehaviour::Awake() {
    instance = this;
    if (!capsule) capsule = GetComponent<CharacterController>();
}

void ZombieBehaviour::Start() {
    NavAgent::Start();
    Invoke("ResetNun", 0.1f, [this] { ResetNun(); });
}

void ZombieBehaviour::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// state

void ZombieBehaviour::SetState(const NunState state) {
    if (state == state_) return;
    beforeState_ = state_;
    state_ = state;
    world().trace().Emit("nun_state", {{"from", EnumName(beforeState_)}, {"to", EnumName(state_)}});
}

void ZombieBehaviour::SetTargetType(const NunTarget target) {
    if (target == targetType_) return;
    world().trace().Emit("nun_target", {{"from", EnumName(targetType_)}, {"to", EnumName(target)}});
    targetType_ = target;
}

void ZombieBehaviour::SetAnimState(const ZombieAnimation pose) {
    if (pose == animState) return;
    world().trace().Emit("nun_anim", {{"from", EnumName(animState)}, {"to", EnumName(pose)}});
    animState = pose;
}

float ZombieBehaviour::GetDistanceBetween(const Vector3& from, const Vector3& to) {
    if (std::fabs(from.y - to.y) > kSameFloorHeight) return Math::Distance(from, to) + kOtherFloorPenalty;
    return Math::Distance(Vector3(from.x, 0.0f, from.z), Vector3(to.x, 0.0f, to.z));
}

Vector3 ZombieBehaviour::feet() const {
    return feetPosition ? feetPosition->position() : NavAgent::feet();
}

// the player

MyController* ZombieBehaviour::Player() const {
    return PlayersManager::Current();
}

std::optional<Vector3> ZombieBehaviour::PlayerPosition() const {
    const MyController* player = Player();
    if (player == nullptr) return std::nullopt;
    return player->transform().position();
}

bool ZombieBehaviour::IsPlayerHidden() const {
    const MyController* player = Player();
    return player != nullptr && player->isHidden;
}

namespace {

Vector3 FeetOf(const MyController& player) {
    return player.feetPosition ? player.feetPosition->position() : player.transform().position();
}

}  // namespace

float ZombieBehaviour::SecondsSinceLostSeenPlayer() const {
    return time().time() - timerLostSeenPlayer;
}

// voice

void ZombieBehaviour::SetPlayingClip(std::shared_ptr<const AudioClip> clip) {
    if (!audioSource || !clip) return;
    audioSource->clip = std::move(clip);
    audioSource->Play();
}

void ZombieBehaviour::StopPlayingClip() {
    if (audioSource) audioSource->Stop();
}

void ZombieBehaviour::PlaySound(std::shared_ptr<const AudioClip> clip) {
    if (audioSource && clip) audioSource->PlayOneShot(std::move(clip));
}

bool ZombieBehaviour::IsVoicePlaying() const {
    return audioSource && audioSource->isPlaying();
}

void ZombieBehaviour::PlayVoice(const std::string_view name) {
    const std::string clip = std::string(name) + std::to_string(random().Range(1, 4));
    if (AudioManager::instance != nullptr) SetPlayingClip(AudioManager::instance->GetClip(clip));
}

void ZombieBehaviour::PlayNamedSound(const std::string_view name) {
    AudioManager::Play(name);
}

// presentation

void ZombieBehaviour::CrossFade(const std::string_view clip) {
    if (anim) anim->CrossFade(clip);
}

float ZombieBehaviour::ClipLength(const std::string_view clip) const {
    if (!anim) return 0.0f;
    const AnimationClip* found = anim->GetClip(clip);
    return found != nullptr ? found->length() : 0.0f;
}

void ZombieBehaviour::SetModelHeight(const float height) {
    if (!nunModel) return;
    const Vector3 local = nunModel->localPosition();
    nunModel->SetLocalPosition(Vector3(local.x, height, local.z));
}

void ZombieBehaviour::SetFeetHeight(const float height) {
    if (!feetPosition) return;
    const Vector3 local = feetPosition->localPosition();
    feetPosition->SetLocalPosition(Vector3(local.x, height, local.z));
}

void ZombieBehaviour::StopReactions() {
    for (const char* reaction :
         {"StartLookingAround", "OnSeenPlayer", "OpeningDoor", "HeardNoiseRoutine", "StartIdle"}) {
        StopRoutine(reaction);
    }
}

void ZombieBehaviour::KillTweens() {
    Tweens::Kill(transform());
}

void ZombieBehaviour::FaceTowards(const Vector3& point) {
    const Vector3 here = transform().position();
    const Vector3 flat(point.x - here.x, 0.0f, point.z - here.z);
    if (Math::Magnitude(flat) > 1e-4f) transform().SetRotation(Math::LookRotation(Math::Normalized(flat)));
}

Tween ZombieBehaviour::TurnTowards(const Vector3& point, const float seconds) {
    const Vector3 here = transform().position();
    return TurnAlong(Vector3(point.x - here.x, 0.0f, point.z - here.z), seconds);
}

Tween ZombieBehaviour::TurnAlong(const Vector3& direction, const float seconds) {
    const Vector3 flat(direction.x, 0.0f, direction.z);
    if (Math::Magnitude(flat) < 1e-4f) return Tween();
    return Tweens::Rotate(transform(), Math::LookRotation(Math::Normalized(flat)), seconds);
}

// the decision loop

void ZombieBehaviour::DoingIA() {
    StartRoutine("DoingIA", DecisionLoop());
}

Routine ZombieBehaviour::DecisionLoop() {
    co_await Wait(kFirstStepDelay);
    while (true) {
        IA();
        co_await Wait(kStepInterval);
    }
}

void ZombieBehaviour::IA() {
    if (state_ == NunState::PRAYING || state_ == NunState::ATTACK || state_ == NunState::DEAD || blocked)
        return;
    if (const MyController* player = Player()) distanceToPlayer = GetDistanceBetween(FeetOf(*player), feet());
    UpdateSpeed();
    const bool lookingForDoors = state_ != NunState::IDLE && state_ != NunState::LOOKING_AROUND &&
                                 state_ != NunState::SEEN_PLAYER && state_ != NunState::OPEN_DOOR &&
                                 state_ != NunState::OPENING_DOOR && state_ != NunState::LOOKING_DOLL;
    if (!canSeePlayer && lookingForDoors) CheckDoorInNextNodes();
    if (animState != ZombieAnimation::CRAWL) CheckNeedCrawl(kCrawlEntranceReach);
    RefreshSight();
    ReactToSight();
    ActOnState();
    GiveUpWhenStuck();
}

void ZombieBehaviour::GiveUpWhenStuck() {
    const bool walking = needMove && (state_ == NunState::RANDOM_WAY || state_ == NunState::GO_TO_DOOR ||
                                      state_ == NunState::FOLLOWING_LAST_HEARD_POSITION ||
                                      state_ == NunState::GO_TO_PRAY || state_ == NunState::FOLLOWING_PLAYER);
    const Vector3 here = transform().position();
    if (!walking || Math::Distance(here, headwayFrom_) >= kHeadway) {
        headwayFrom_ = here;
        withoutHeadway_ = 0.0f;
        return;
    }
    withoutHeadway_ += kStepInterval;
    if (withoutHeadway_ < kHeadwayWithin) return;
    world().trace().Emit("nun_stuck", {{"state", EnumName(state_)}});
    headwayFrom_ = here;
    withoutHeadway_ = 0.0f;
    StartIdle();
}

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
        if (canSeePlayer && !chasing) {
            spotted();
        } else if (!canSeePlayer && state_ == NunState::FOLLOWING_PLAYER &&
                   SecondsSinceLostSeenPlayer() > kLoseSightAfter) {
            StartFollowingLastSeenPosition();
        }
        return;
    }
    const bool child = PlayersManager::instance != nullptr && !PlayersManager::instance->isBaby;
    if (distanceToPlayer < kNearEnoughToNotice && canSeePlayer && child && !chasing) spotted();
}

void ZombieBehaviour::ActOnState() {
    switch (state_) {
        case NunState::FOLLOWING_PLAYER:
            ChasePlayer();
            return;
        case NunState::GO_TO_DOOR: {
            Transform* const enter = doorTarget ? doorTarget->GetNearestEnterPosition(feet()) : nullptr;
            if (enter == nullptr) {
                // The door went away or has nowhere to stand: she gives it up.
                StartIdle();
                return;
            }
            openDoorPosition = enter->position();
            TryToSetTargetPosition(openDoorPosition);
            if (GetDistanceBetween(openDoorPosition, feet()) < kDoorStandReach) SetState(NunState::OPEN_DOOR);
            return;
        }
        case NunState::GO_TO_HIDE:
            if (!currentHidePositionToDiscover) {
                StartIdle();
                return;
            }
            TryToSetTargetPosition(currentHidePositionToDiscover->position());
            if (GetDistanceBetween(currentHidePositionToDiscover->position(), feet()) < kHideDiscoverReach &&
                IsPlayerHidden()) {
                AttackPlayer(true);
            }
            return;
        case NunState::GO_TO_PRAY:
            if (!prayPosition) {
                StartIdle();
                return;
            }
            TryToSetTargetPosition(prayPosition->position());
            if (GetDistanceBetween(prayPosition->position(), feet()) < kPrayReach) StartPraying();
            return;
        case NunState::OPEN_DOOR:
            OpeningDoor();
            return;
        case NunState::FOLLOWING_LAST_SEEN_POSITION:
            FollowLastSeenPosition();
            return;
        case NunState::FOLLOWING_LAST_HEARD_POSITION:
            FollowLastHeardPosition();
            return;
        case NunState::RANDOM_WAY: {
            if (!currentRandomPoint) {
                StartIdle();
                return;
            }
            const Vector3 point = currentRandomPoint->position();
            TryToSetTargetPosition(point);
            const float reach =
                animState == ZombieAnimation::CRAWL ? kRandomPointReachedCrawling : kRandomPointReached;
            if (GetDistanceBetween(point, feet()) < reach) StartIdle();
            return;
        }
        default:
            return;
    }
}

void ZombieBehaviour::ChasePlayer() {
    const MyController* player = Player();
    if (player == nullptr) return;
    TryToSetTargetPosition(FeetOf(*player));
    if (distanceToPlayer >= kChaseCloseRange) return;
    float reach = kReachSeen;
    if (!canSeePlayer) {
        if (player->isHidden && sawPlayerHiding) {
            SearchHide();
            return;
        }
        if (player->standup) return;
        reach = kReachCrouchingUnseen;
    }
    if (distanceToPlayer < reach) AttackPlayer(false);
}

void ZombieBehaviour::FollowLastSeenPosition() {
    TryToSetTargetPosition(targetPosition);
    const float a = GetDistanceBetween(targetPosition, feet());
    MyController* const player = Player();
    const bool hidden = player != nullptr && player->isHidden;
    if (hidden && sawPlayerHiding) {
        SearchHide();
        return;
    }
    if (a >= kLastSeenReached) return;
    const float s = SecondsSinceLostSeenPlayer();
    if (distanceToPlayer < kPlayerStillNear) {
        if (s < kLastSeenFreshFor) {
            if (hidden || player == nullptr) {
                StartLookingAround();
            } else {
                targetPosition = FeetOf(*player);
                TryToSetTargetPosition(targetPosition);
            }
        } else if (animState == ZombieAnimation::CRAWL) {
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

void ZombieBehaviour::FollowLastHeardPosition() {
    TryToSetTargetPosition(lastNoisePosition);
    const float a = GetDistanceBetween(lastNoisePosition, transform().position());
    const MyController* player = Player();
    if (player == nullptr || !player->isHidden) {
        if (player != nullptr && noiseDistanceToNunAtNoiseMoment < kNoiseAtHerFeet && !player->standup &&
            distanceToPlayer < kReachCrouchingAtNoise) {
            AttackPlayer(false);
        } else if (a < kNoiseReached) {
            GotoNearRoom();
        }
        return;
    }
    if (a < kNoiseReachedPlayerHidden) StartLookingAround();
}

// The hiding place she saw the player go into: a locker is opened like a door; a quick hiding
// spot is uncovered from its discover point.
void ZombieBehaviour::SearchHide() {
    const MyController* player = Player();
    HiddenElement* const hide = player != nullptr ? player->currentHide.get() : nullptr;
    if (hide == nullptr) return;
    if (hide->door) {
        doorTarget = hide->door;
        SetState(NunState::GO_TO_DOOR);
        return;
    }
    const auto* spot = dynamic_cast<const FastHide*>(hide);
    if (spot == nullptr || !spot->nunPositionDiscover) return;
    currentHidePositionToDiscover = spot->nunPositionDiscover;
    TryToSetTargetPosition(currentHidePositionToDiscover->position());
    SetState(NunState::GO_TO_HIDE);
}

// chasing

void ZombieBehaviour::StartFollowingPlayer() {
    KillTweens();
    StopPlayingClip();
    StopReactions();
    SetState(NunState::FOLLOWING_PLAYER);
    if (const MyController* player = Player()) targetPosition = FeetOf(*player);
    SetTargetType(NunTarget::PLAYER);
    StartRunning(false);
}

void ZombieBehaviour::StartFollowingLastSeenPosition() {
    KillTweens();
    StopPlayingClip();
    StopReactions();
    SetState(NunState::FOLLOWING_LAST_SEEN_POSITION);
    if (const MyController* player = Player()) targetPosition = FeetOf(*player);
    SetTargetType(NunTarget::LAST_SEEN_PLAYER_POSITION);
    StartRunning(false);
}

// idling

float ZombieBehaviour::CrossFadeIdle() {
    const std::string idle = "idle" + std::to_string(random().Range(1, 4));
    const bool crawling = animState == ZombieAnimation::CRAWL;
    SetModelHeight(crawling ? kCrawlingModelHeight : kStandingModelHeight);
    const std::string clip = crawling ? "crawl_idle" : idle;
    if (!anim) return 0.0f;
    if (animState != ZombieAnimation::IDLE) anim->CrossFade(clip);
    return ClipLength(clip);
}

void ZombieBehaviour::StartIdle() {
    // A new idle pause replaces one under way.
    StopRoutine("StartIdle");
    StartRoutine("StartIdle", Idling());
}

Routine ZombieBehaviour::Idling() {
    while (true) {
        shouldMove = needMove = false;
        SetState(NunState::IDLE);
        float wait = kIdleStillWait;
        if (animState != ZombieAnimation::IDLE && animState != ZombieAnimation::CRAWL) {
            wait = CrossFadeIdle();
            SetAnimState(ZombieAnimation::IDLE);
        }
        if (!IsVoicePlaying() && targetType_ == NunTarget::RANDOM) {
            if (random().Value() < kIdleVoiceChance) {
                PlayVoice("tarareo");
            } else if (random().Value() < kIdleVoiceChance) {
                PlayVoice("praying_0");
            }
        }
        co_await Wait(wait);
        if (random().Value() > 1.0f - kIdleAgainChance) continue;
        // The skeleton pieces placed so far draw her to the player; none until the ritual exists.
        const int skeletonPieces = 0;
        if (random().Value() < kRoomNearPlayerChancePerPiece * static_cast<float>(skeletonPieces)) {
            GoToNearestRoomFromPlayer();
        } else {
            GoToComunZone(random().Value() < kRandomZoneChance);
        }
        co_return;
    }
}

void ZombieBehaviour::StartLookingAround() {
    StartRoutine("StartLookingAround", LookingAround());
}

Routine ZombieBehaviour::LookingAround() {
    for (const char* reaction : {"OnSeenPlayer", "OpeningDoor", "HeardNoiseRoutine", "StartIdle"})
        StopRoutine(reaction);
    KillTweens();
    SetState(NunState::LOOKING_AROUND);
    shouldMove = needMove = false;
    if (animState != ZombieAnimation::CRAWL) {
        CrossFade("look_around");
        co_await Wait(ClipLength("look_around"));
    }
    StartIdle();
}

}  // namespace compline
