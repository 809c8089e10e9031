// How the Nun gets somewhere: destinations, the choice of her next place and point, her random
// way, gaits and speeds, giving up a way she gets nowhere on, and what her body pushes aside.
#include <string>

#include <nlohmann/json.hpp>

#include "game/flow/Difficulty.h"
#include "game/nun/PositionsController.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/PushBehaviour.h"
#include "game/world/TrapDoorBehaviour.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace compline {
namespace {

// reaching a target
constexpr float kWalkablePointReach = 0.6f;  // straight-line: farther from the graph is no point
// A school without a walkable point in any common zone would have her draw for ever.
constexpr int kMaxZoneDraws = 32;

// her random way
constexpr float kRandomPointReached = 0.5f;
constexpr float kRandomPointReachedCrawling = 1.0f;

// getting stuck
constexpr float kStepInterval = 0.2f;   // of the decision step
constexpr float kHeadway = 0.3f;        // so far she must get ...
// Counted in decision steps of 0.2 s, this comes to about twenty steps in a row without headway.
constexpr float kHeadwayWithin = 4.0f;  // ... within so long on a way, or she gives it up

// pushing
constexpr float kPushOnlyBelowSpeed = 0.3f;
constexpr float kLoosePushPerKilogram = 5.0f;

// speeds, in metres per second, and walk clip playback speeds
constexpr float kCrawlSpeed = 1.0f;
constexpr float kEasyChaseWalkSpeed = 1.8f;
// The clip is sped up along with her: 1.8 / 1.4 is about 1.29, so at 1.3 her steps roughly keep
// pace with the ground she covers.
constexpr float kEasyChaseWalkClipSpeed = 1.3f;
constexpr float kWalkSpeed = 1.4f;
constexpr float kWalkClipSpeed = 1.0f;
constexpr float kNormalRunSpeed = 2.4f;
constexpr float kEasyOrHardRunSpeed = 2.7f;
constexpr float kFarHeardPositionSpeed = 4.0f;
constexpr float kFarFromPlayer = 8.0f;  // metric distance

// gaits
constexpr float kNoiseHumChance = 0.2f;
constexpr float kChaseVoiceChance = 0.1f;

std::string Describe(const Vector3& position) {
    return "(" + std::to_string(position.x) + ", " + std::to_string(position.y) + ", " +
           std::to_string(position.z) + ")";
}

}  // namespace

// reaching a target

bool ZombieBehaviour::IsWay(const Vector3& from, const Vector3& to) const {
    const NavigationSystem* navigation = NavigationSystem::Of(world());
    // Without a navigation system or a graph every place counts as reachable, so her targets are
    // still set instead of sending her to idle.
    if (navigation == nullptr || !navigation->hasGraph()) return true;
    const std::optional<NavHit> start = navigation->Nearest(from);
    const std::optional<NavHit> end = navigation->Nearest(to);
    // Both ends are first snapped to their nearest nodes, so true means that those nodes are
    // connected, not that the position itself can be stood on.
    return start && end && navigation->IsPathPossible(start->node, end->node);
}

// The zero vector is the answer for "no point", and TryToSetTargetPosition compares with it.
Vector3 ZombieBehaviour::GetNearestPointToTarget(const Vector3& position) const {
    const NavigationSystem* navigation = NavigationSystem::Of(world());
    if (navigation == nullptr) return Vectors::zero;
    const std::optional<NavHit> hit = navigation->Nearest(position, NodeFilter::All);
    // The search takes in all nodes, so the nearest one may be unwalkable; it is then refused, and
    // no walkable one farther off is tried. A hit 0.7 from the position is refused too, one at
    // exactly 0.6 is kept.
    if (!hit || !navigation->IsWalkable(hit->node) ||
        Math::Distance(hit->point, position) > kWalkablePointReach) {
        return Vectors::zero;
    }
    return hit->point;
}

// Either the position becomes her destination or she is put to idle from in here. Nothing is
// returned to say which, so callers such as WalkRandomWay go on to their own distance test in both
// cases.
void ZombieBehaviour::TryToSetTargetPosition(const Vector3& position) {
    if (IsWay(feet(), position)) {
        SetDestination(position);
        return;
    }
    if (GetNearestPointToTarget(position) == Vectors::zero) {
        gizmoPosition_ = position;
        // Already idle, she is not sent to idle again and the log line is not repeated.
        if (state_ == NunState::IDLE) return;
        Log::Info("the Nun idles: no walkable point near ", Describe(position));
        StartIdle();
        return;
    }
    if (IsWay(feet(), position)) {
        SetDestination(position);
        return;
    }
    Log::Info("the Nun idles: no path to ", Describe(position));
    StartIdle();
}

// choosing where to go next

ZombieBehaviour::PointChoice ZombieBehaviour::GoToPointOf(const PositionData& place,
                                                          const PositionData* zone) {
    std::vector<Transform*> points;
    // Points that no longer exist are left out before the draw, so the index below can only land
    // on a live one.
    for (const Ref<Transform>& point : place.points) {
        if (point) points.push_back(point.get());
    }
    const NavigationSystem* navigation = NavigationSystem::Of(world());
    if (points.empty() || navigation == nullptr) return PointChoice::NoNode;
    // The upper bound is exclusive: with three live points the draw gives 0, 1 or 2.
    Transform& point = *points[static_cast<std::size_t>(random().Range(0, static_cast<int>(points.size())))];
    const std::optional<NavHit> node = navigation->Nearest(point.position(), NodeFilter::All);
    if (!node) return PointChoice::NoNode;
    // Kept apart from NoNode because callers choose again on this result alone. Both return before
    // her state, her target or the remembered zone is touched.
    if (!navigation->IsWalkable(node->node)) return PointChoice::NotWalkable;
    // This must come before the target is set: if TryToSetTargetPosition finds no way and idles
    // her, that has to be the last word, not the random way.
    StartRandomWay();
    // Only common zones are remembered; a room search passes no zone and leaves the earlier one in
    // place.
    if (zone != nullptr) beforeComunZone_ = *zone;
    currentRandomPoint_ = &point;
    TryToSetTargetPosition(point.position());
    // Chosen says that a point was drawn, not that she can reach it: the call above may just have
    // sent her to idle.
    return PointChoice::Chosen;
}

void ZombieBehaviour::GoToComunZone(bool random) {
    PositionsController* registry = PositionsController::instance;
    for (int draw = 0; draw < kMaxZoneDraws; ++draw) {
        const Vector3 here = transform().position();
        const PositionData* zone = nullptr;
        if (registry != nullptr)
            zone = random ? registry->GetRandomComunZoneTo(here) : registry->GetComunZoneTo(here);
        if (zone == nullptr) {
            Log::WriteOnce("nun without zones", Log::Level::Warning,
                           "the Nun has no common zone to go to; she stays where she is");
            return;
        }
        // The zone is copied: choosing may register nothing, but a record must not move under us.
        const PositionData chosen = *zone;
        if (GoToPointOf(chosen, &chosen) != PointChoice::NotWalkable) return;
        // Only the first draw follows the caller's choice; after an unwalkable point the remaining
        // draws are random.
        random = true;
    }
    Log::Warning("the Nun drew ", kMaxZoneDraws, " points of common zones and none was walkable; she idles");
    StartIdle();
}

// When a noise or the child's last known place leads her to the start room and its trap door has
// fallen open, she goes to the trap door rather than into the room.
void ZombieBehaviour::GoToNearestRoomFrom(const Vector3& position, const bool toOpenTrapDoor) {
    const PositionsController* registry = PositionsController::instance;
    const PositionData* room = registry != nullptr ? registry->GetNearRoomTo(position) : nullptr;
    if (room == nullptr) {
        Log::WriteOnce("nun without rooms", Log::Level::Warning, "the Nun has no room to search; she idles");
        StartIdle();
        return;
    }
    if (toOpenTrapDoor && room->place == PositionPlace::START_ROOM && initialTrapDoor &&
        initialTrapDoor->used) {
        // The trap door's own marker is preferred; without one she heads for the trap door object
        // itself.
        currentRandomPoint_ =
            initialTrapDoor->trans ? initialTrapDoor->trans : Ref<Transform>(&initialTrapDoor->transform());
        TryToSetTargetPosition(currentRandomPoint_->position());
        StartRandomWay();
        return;
    }
    const PositionData chosen = *room;
    // A room is tried with one point only. If that is unwalkable she goes to a random common zone
    // rather than drawing again in the room.
    if (GoToPointOf(chosen, nullptr) == PointChoice::NotWalkable) GoToComunZone(true);
}

// The room is the one nearest to the noise, not to her.
void ZombieBehaviour::GotoNearRoom() {
    GoToNearestRoomFrom(lastNoisePosition_, true);
}

void ZombieBehaviour::GoToNearestRoomFromLastSeenPosition() {
    GoToNearestRoomFrom(targetPosition_, true);
}

void ZombieBehaviour::GoToNearestRoomFromPlayer() {
    const std::optional<Vector3> player = PlayerPosition();
    if (!player) {
        // With no player to measure from, there is no nearest room to pick.
        GoToComunZone(true);
        return;
    }
    GoToNearestRoomFrom(*player, false);
}

// Until SetTargetType below, targetType_ still tells what she was after before, and the choice of
// voice depends on it. Setting RANDOM any earlier would silence both branches.
void ZombieBehaviour::StartRandomWay() {
    StopReactions();
    if (targetType_ == NunTarget::NOISE && random().Value() < kNoiseHumChance) PlayVoice("tarareo");
    if (!IsVoicePlaying() &&
        (targetType_ == NunTarget::LAST_SEEN_PLAYER_POSITION || targetType_ == NunTarget::PLAYER)) {
        // The second chance is drawn only when the first fails: 10 % hum, 9 % (0.9 x 0.1) pray,
        // and 81 % of the time she says nothing.
        if (random().Value() < kChaseVoiceChance) {
            PlayVoice("tarareo");
        } else if (random().Value() < kChaseVoiceChance) {
            PlayVoice("praying_0");
        }
    }
    StartWalking(false);
    SetTargetType(NunTarget::RANDOM);
    SetState(NunState::RANDOM_WAY);
}

void ZombieBehaviour::ContinueRandomWay() {
    StartRandomWay();
}

void ZombieBehaviour::WalkRandomWay() {
    if (!currentRandomPoint_) {
        StartIdle();
        return;
    }
    // Read afresh on each call, so a point whose transform moves is followed.
    const Vector3 point = currentRandomPoint_->position();
    TryToSetTargetPosition(point);
    const float reach =
        animState_ == ZombieAnimation::CRAWL ? kRandomPointReachedCrawling : kRandomPointReached;
    // Arriving ends the way in idle. At 0.8 from the point a crawling Nun has arrived, while an
    // upright one walks on.
    if (GetDistanceBetween(point, feet()) < reach) StartIdle();
}

// gaits and speeds

void ZombieBehaviour::StartWalking(const bool /*force*/) {
    // This only records a wish. OnPathComplete acts on it, setting shouldMove_ and starting the
    // clip; if she was standing still, UpdateSpeed holds her at zero until then. A crawling Nun
    // keeps her crawl and gets needMove_ alone.
    if (animState_ != ZombieAnimation::CRAWL) {
        // Left in a moving pose but not moving, she would tread on the spot while waiting for her
        // path, so she is shown idle first.
        if (animState_ != ZombieAnimation::IDLE && !shouldMove_) {
            CrossFade("idle1");
            SetAnimState(ZombieAnimation::IDLE);
        }
        desiredAnimState_ = ZombieAnimation::WALK;
    }
    needMove_ = true;
}

void ZombieBehaviour::StartRunning(const bool /*force*/) {
    if (animState_ == ZombieAnimation::CRAWL) {
        shouldMove_ = false;  // she pauses until her next path
    } else {
        if (animState_ != ZombieAnimation::IDLE && !shouldMove_) {
            CrossFade("idle1");
            SetAnimState(ZombieAnimation::IDLE);
        }
        // On easy she never runs: the easy chase walks faster instead.
        desiredAnimState_ = IsEasy() ? ZombieAnimation::WALK : ZombieAnimation::RUN;
    }
    needMove_ = true;
}

void ZombieBehaviour::OnPathComplete(const NavPath& /*path*/) {
    // A path can arrive after she was told to stop, as HearingNoise and Praying do by clearing
    // both flags; it must not set her walking again.
    if (!needMove_) return;
    shouldMove_ = true;
    if (animState_ == ZombieAnimation::CRAWL) return;
    if (desiredAnimState_ == ZombieAnimation::WALK) {
        SetAnimState(ZombieAnimation::WALK);
        PoseModel(ModelPose::Standing);
        CrossFade("walk");
    } else if (desiredAnimState_ == ZombieAnimation::RUN) {
        SetAnimState(ZombieAnimation::RUN);
        PoseModel(ModelPose::Standing);
        if (anim) (*anim)["run"].speed = 1.0f;
        CrossFade("run");
    }
}

// The speed follows animState_, the gait she is in, not the desired one she still waits for. In
// any state without a case maxSpeed keeps its last value.
void ZombieBehaviour::NormalizeSpeed() {
    const Difficulty difficulty = CurrentDifficulty();
    switch (animState_) {
        case ZombieAnimation::CRAWL:
            maxSpeed = kCrawlSpeed;
            return;
        case ZombieAnimation::WALK: {
            const bool chasing =
                state_ == NunState::FOLLOWING_PLAYER || state_ == NunState::FOLLOWING_LAST_SEEN_POSITION;
            const bool easyChase = difficulty == Difficulty::EASY && chasing;
            maxSpeed = easyChase ? kEasyChaseWalkSpeed : kWalkSpeed;
            if (anim) (*anim)["walk"].speed = easyChase ? kEasyChaseWalkClipSpeed : kWalkClipSpeed;
            return;
        }
        case ZombieAnimation::RUN:
            maxSpeed = difficulty != Difficulty::NORMAL ? kEasyOrHardRunSpeed : kNormalRunSpeed;
            return;
        default:
            return;
    }
}

void ZombieBehaviour::UpdateSpeed() {
    if (!shouldMove_) {
        maxSpeed = 0.0f;
        return;
    }
    const std::optional<Vector3> player = PlayerPosition();
    // An unknown player position counts as far away.
    const bool farFromPlayer =
        !player || GetDistanceBetween(transform().position(), *player) > kFarFromPlayer;
    // This overrides the gait, even a crawl. With the child unseen 9 m away she hurries to the
    // noise at 4.0; at 7 m a walking Nun drops back to 1.4.
    if (!canSeePlayer_ && farFromPlayer && state_ == NunState::FOLLOWING_LAST_HEARD_POSITION) {
        maxSpeed = kFarHeardPositionSpeed;
        return;
    }
    NormalizeSpeed();
}

// getting stuck

// A way she walks without getting anywhere (a chair wedged against a table in her path) is given
// up after a while: she idles and chooses again.
void ZombieBehaviour::GiveUpWhenStuck() {
    // In any other state, or once needMove_ is cleared, the count below starts afresh.
    const bool walking =
        needMove_ && (state_ == NunState::RANDOM_WAY || state_ == NunState::GO_TO_DOOR ||
                      state_ == NunState::FOLLOWING_LAST_HEARD_POSITION || state_ == NunState::GO_TO_PRAY ||
                      state_ == NunState::FOLLOWING_PLAYER);
    const Vector3 here = transform().position();
    // Headway is the straight distance from the last spot that counted, not the path walked, so
    // shuffling to and fro within 0.3 gains nothing.
    if (!walking || Math::Distance(here, headwayFrom_) >= kHeadway) {
        headwayFrom_ = here;
        withoutHeadway_ = 0.0f;
        return;
    }
    // Adds a fixed step, not measured time, so this has to run once per decision step; called more
    // often, she would give up too early.
    withoutHeadway_ += kStepInterval;
    if (withoutHeadway_ < kHeadwayWithin) return;
    world().trace().Emit("nun_stuck", {{"state", EnumName(state_)}});
    // Cleared before she idles, so that her next way gets its full four seconds.
    headwayFrom_ = here;
    withoutHeadway_ = 0.0f;
    StartIdle();
}

// pushing

void ZombieBehaviour::OnControllerColliderHit(const ControllerColliderHit& hit) {
    if (hit.collider == nullptr) return;
    GameObject& other = hit.collider->gameObject();
    if (other.tag() == "Touchable") return;
    Rigidbody* const body = hit.rigidbody != nullptr ? hit.rigidbody : hit.collider->attachedRigidbody();
    if (body == nullptr || body->isKinematic()) return;
    // A body already on the move is left alone; otherwise each further contact would add another
    // impulse and drive it ever faster.
    if (Math::Magnitude(body->velocity()) >= kPushOnlyBelowSpeed) return;
    const Vector3 moving = capsule ? capsule->velocity() : velocity();
    const Vector3 direction = Math::Normalized(moving);
    if (other.tag() == "Pushable") {
        PushBehaviour* const pushable = other.GetComponent<PushBehaviour>();
        if (pushable == nullptr) return;
        // Here the strength comes from the object's own component and is not scaled by mass, so a
        // heavier body with the same force moves off more slowly.
        body->AddForce(direction * pushable->force, ForceMode::Impulse);
        pushable->ContactWithNun();
        return;
    }
    // Scaling by mass gives every loose body the same gain in speed: 2 kg gets an impulse of 10
    // and 10 kg one of 50, and both gain 5 m/s.
    body->AddForce(direction * (kLoosePushPerKilogram * body->mass()), ForceMode::Impulse);
}

}  // namespace compline
