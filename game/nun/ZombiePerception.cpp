// What the Nun sees and hears: her sight ray and the two angle tests, the sighting reaction, the
// hearing range with its decay, the hearing reaction and her watch over the doll.
#include <algorithm>

#include <nlohmann/json.hpp>

#include "game/flow/VariablesGlobales.h"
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
// The gap between the two distances prevents flicker: she starts watching below 5 and stops beyond
// 6, so at 5.5 she goes on with whatever she was doing.
constexpr float kDollNoticed = 5.0f;
constexpr float kDollLost = 6.0f;

// the sighting reaction
constexpr float kAttackAtOnce = 1.0f;
constexpr float kFreshSightingAfter = 4.0f;  // seconds since the last chase began
constexpr float kStare = 0.5f;

// hearing
constexpr float kDecayPerSecond = 0.5f;
constexpr float kMaxRange = 50.0f;
constexpr float kAtHerFeet = 0.8f;           // objects landing this close are not heard
constexpr float kSeenPlayerMutesFor = 1.0f;  // seconds of a last-seen chase in which she ignores noises
constexpr float kNearNoise = 5.0f;
constexpr float kNearNoiseStill = 1.0f;
constexpr float kTurnToNoise = 0.3f;
constexpr float kRunAfterSightingFor = 6.0f;
constexpr float kRunToNoiseNearerThan = 8.0f;
constexpr float kRunWithRangeAbove = 15.0f;

constexpr int kEasy = 0;
constexpr int kHard = 2;

nlohmann::json Json(const Vector3& v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

}  // namespace

// sight

bool ZombieBehaviour::IsInFOV() const {
    const MyController* player = Player();
    if (player == nullptr) {
        isInFov = false;
        return false;
    }
    // While she idles or looks around, the angle is measured from her eyes and their forward
    // direction; in other states, or without an eye transform, from her body.
    const bool fromEyes = (state_ == NunState::IDLE || state_ == NunState::LOOKING_AROUND) && eyesTrans;
    const Transform& from = fromEyes ? *eyesTrans : transform();
    const Vector3 direction = player->transform().position() - from.position();
    // The result is also kept in isInFov, so even this const query changes stored state. A player
    // exactly at her side, at 90 degrees, still counts as in view.
    isInFov = Math::Angle(direction, from.forward()) <= kFieldOfView;
    return isInFov;
}

// The reverse test: whether she stands within 70 degrees to either side of the player's forward
// direction. Without a player it is false, which makes SeeingPlayer skip the stare.
bool ZombieBehaviour::IsInPlayersFOV() const {
    const MyController* player = Player();
    if (player == nullptr) return false;
    const Vector3 towardsHer = transform().position() - player->transform().position();
    return Math::Angle(player->transform().forward(), towardsHer) <= kPlayersFieldOfView;
}

// Settles canSeePlayer for this refresh. A missing or hidden player ends it early as unseen,
// before any doll handling. Otherwise one ray decides, and the doll branch uses its result before
// clearing it.
void ZombieBehaviour::RefreshSight() {
    MyController* const player = Player();
    if (player == nullptr || player->isHidden) {
        canSeePlayer = false;
        EmitSight();
        return;
    }
    const bool doll = PlayersManager::instance->isBaby;
    const Vector3 origin = transform().position() + (standup ? Vectors::up * kEyeRaise : Vector3(0.0f));
    const Vector3 aim = doll || !player->eyesTrans
                            ? player->transform().position()
                            : player->eyesTrans->position() - Vectors::up * kAimBelowEyes;
    RaycastHit hit;
    // The ray stops at distanceToSeePlayer and passes through triggers. The first collider it
    // meets on the checked layers must carry the "Player" tag, so anything else in front on those
    // layers hides the player.
    const bool hitSomething =
        Physics::Raycast(world(), origin, Math::Normalized(aim - origin), hit, distanceToSeePlayer,
                         layersToCheckifSeePlayer, QueryTriggerInteraction::Ignore);
    canSeePlayer = hitSomething && hit.collider != nullptr && hit.collider->gameObject().tag() == "Player";
    if (doll) {
        const float d = GetDistanceBetween(player->transform().position(), transform().position());
        // Being in LOOKING_DOLL chooses which threshold applies: the 6 for leaving, or the 5 for
        // starting.
        if (state_ == NunState::LOOKING_DOLL) {
            if (d > kDollLost || !canSeePlayer) StopLookingDoll();
        } else if (d < kDollNoticed && canSeePlayer) {
            StartLookingDoll();
        }
        // The doll is watched, never chased.
        canSeePlayer = false;
    }
    EmitSight();
}

void ZombieBehaviour::EmitSight() {
    // Traces changes only, not each refresh. Since RefreshSight calls this last on both of its
    // exits, a doll she can see is still traced as not seen.
    if (canSeePlayer == lastSightEmitted_) return;
    lastSightEmitted_ = canSeePlayer;
    world().trace().Emit("sight", {{"can_see", canSeePlayer}});
}

void ZombieBehaviour::OnSeenPlayer() {
    StartRoutine("OnSeenPlayer", SeeingPlayer());
}

// She drops what she was doing, then either attacks at once or, after a possible stare and at
// least one frame, starts the chase.
Routine ZombieBehaviour::SeeingPlayer() {
    StopPlayingClip();
    for (const char* reaction : {"StartLookingAround", "OpeningDoor", "HeardNoiseRoutine", "StartIdle"})
        StopRoutine(reaction);
    // With needMove off, OnPathComplete ignores a path still under way, so she stays put during
    // the reaction.
    shouldMove = needMove = false;
    KillTweens();
    SetState(NunState::SEEN_PLAYER);
    if (distanceToPlayer < kAttackAtOnce && canSeePlayer) {
        AttackPlayer(false);
        co_return;
    }
    // The stare needs more than 4 seconds since the last chase began, a player who is facing her
    // and a Nun who is not crawling. If she regains sight after 2 seconds, she goes on after a
    // single frame.
    if (SecondsSinceLostSeenPlayer() > kFreshSightingAfter) {
        if (IsInPlayersFOV() && animState != ZombieAnimation::CRAWL) {
            CrossFade("idle1");
            SetAnimState(ZombieAnimation::IDLE);
            co_await Wait(kStare);
        }
        needMove = true;
    }
    co_await NextFrame();
    // Restamped just before the chase, so that the 4 seconds for the next fresh sighting count
    // from here.
    timerLostSeenPlayer = time().time();
    StartFollowingPlayer();
}

// the doll

void ZombieBehaviour::StartLookingDoll() {
    StopPlayingClip();
    StopReactions();
    shouldMove = needMove = false;
    // RefreshSight starts the watch only outside this state, so setting it here keeps the clips
    // and routines from restarting at each refresh.
    SetState(NunState::LOOKING_DOLL);
    if (animState != ZombieAnimation::CRAWL) {
        CrossFadeIdle();
        SetAnimState(ZombieAnimation::IDLE);
    }
}

void ZombieBehaviour::StopLookingDoll() {
    StopPlayingClip();
    for (const char* reaction : {"StartLookingAround", "OnSeenPlayer", "OpeningDoor", "HeardNoiseRoutine"})
        StopRoutine(reaction);
    shouldMove = needMove = false;
    SetState(NunState::IDLE);
    StartIdle();
}

// hearing

bool ZombieBehaviour::CanHearIn(const NunState state) const {
    // States not listed, among them SEEN_PLAYER, FOLLOWING_PLAYER, ATTACK and LOOKING_DOLL, make
    // her deaf. On the way to a last-seen position she hears again after the first second.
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
    // Recorded before the distance test, so an object landing 0.5 from her still changes the noise
    // type although she does not hear it.
    lastNoiseType = objectType::TAKEABLE;
    if (GetDistanceBetween(transform().position(), position) > kAtHerFeet) AddNoise(position, distance, "");
}

// Noises add up: each accepted one widens a shared hearing range, and she reacts once the noise
// lies inside that range. Several faint sounds can therefore rouse her where one would not. A
// noise in a deaf state is traced but changes neither range nor position.
void ZombieBehaviour::AddNoise(const Vector3& position, const float distance,
                               std::string_view /*noiseName*/) {
    nlohmann::json event = {{"pos", Json(position)}, {"loudness", distance}};
    if (!CanHearIn(state_)) {
        event["accepted"] = false;
        event["range"] = currentNoiseDistance;
        world().trace().Emit("noise", std::move(event));
        return;
    }
    const int difficulty = VariablesGlobales::difficultyMode;
    const float scale = difficulty == kEasy ? 0.5f : (difficulty == kHard ? 2.0f : 1.0f);
    // With a range of 3, a noise of 8 makes it 7 on easy, 11 on normal and 19 on hard, so at a
    // distance of 10 it is heard on normal and hard only. The upper limit is not applied here but
    // at the next tick of DecayingHearing.
    currentNoiseDistance += distance * scale;
    noiseDistanceToNunAtNoiseMoment = GetDistanceBetween(position, transform().position());
    lastNoisePosition = position;
    event["accepted"] = true;
    event["range"] = currentNoiseDistance;
    world().trace().Emit("noise", std::move(event));
    // While she is already after a noise, or crawling, a new one starts no reaction, yet its
    // position and distance have been stored above and replace the old ones.
    if (noiseDistanceToNunAtNoiseMoment < currentNoiseDistance && animState != ZombieAnimation::CRAWL &&
        targetType_ != NunTarget::NOISE) {
        world().trace().Emit("heard",
                             {{"pos", Json(position)}, {"distance", noiseDistanceToNunAtNoiseMoment}});
        HeardNoiseRoutine();
    }
}

void ZombieBehaviour::NoiseBehaviour() {
    StartRoutine("NoiseBehaviour", DecayingHearing());
}

Routine ZombieBehaviour::DecayingHearing() {
    co_await Wait(1.0f);
    while (true) {
        // One step per second: 10 fades to nothing in 20 seconds, 0.3 becomes 0 rather than
        // negative, and 60 drops straight to 50.
        currentNoiseDistance = std::min(std::max(currentNoiseDistance - kDecayPerSecond, 0.0f), kMaxRange);
        co_await Wait(1.0f);
    }
}

void ZombieBehaviour::HeardNoiseRoutine() {
    StartRoutine("HeardNoiseRoutine", HearingNoise());
}

Routine ZombieBehaviour::HearingNoise() {
    KillTweens();
    SetState(NunState::HEAR_NOISE);
    // From here on AddNoise does not start this routine again, since it skips its reaction while
    // the target is NOISE.
    SetTargetType(NunTarget::NOISE);
    shouldMove = needMove = false;
    // A noise nearer than 5 but outside her view makes her stand still for a second; one in view
    // costs a single frame. Farther noises go straight to the turn.
    if (noiseDistanceToNunAtNoiseMoment < kNearNoise) {
        if (IsInFOV()) {
            co_await NextFrame();
        } else {
            if (animState != ZombieAnimation::CRAWL) {
                CrossFade("idle1");
                SetAnimState(ZombieAnimation::IDLE);
            }
            co_await Wait(kNearNoiseStill);
        }
    }
    // The position is read after the waits, so a noise accepted meanwhile is the one she turns to.
    // The wait that follows is as long as the turn, so she sets off when it is done.
    TurnTowards(lastNoisePosition, kTurnToNoise);
    co_await Wait(kTurnToNoise);
    StartFollowingHeardPosition();
}

void ZombieBehaviour::StartFollowingHeardPosition() {
    KillTweens();
    StopPlayingClip();
    StopReactions();
    SetState(NunState::FOLLOWING_LAST_HEARD_POSITION);
    SetTargetType(NunTarget::NOISE);
    // Any one condition is enough. With no recent sighting, a noise 12 away, a range of 14 and no
    // run already desired, she walks; at 7 away she runs. On easy StartRunning still gives a walk.
    const bool run = SecondsSinceLostSeenPlayer() < kRunAfterSightingFor ||
                     noiseDistanceToNunAtNoiseMoment < kRunToNoiseNearerThan ||
                     currentNoiseDistance > kRunWithRangeAbove || desiredAnimState == ZombieAnimation::RUN;
    if (run) {
        StartRunning(false);
    } else {
        StartWalking(false);
    }
}

}  // namespace compline
