// The Nun and the school's doors: a door the player closes next to her, the closed doors she
// finds on her path, her walk to a door's standing point, and the door routine that opens it,
// locked or not, and on a random way may take her through and shut it behind her.
#include "game/nun/Noises.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/HiddenElement.h"
#include "game/player/MyController.h"
#include "game/world/OpenCloseBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"

namespace compline {
namespace {

using DoorState = OpenCloseBehaviour::openState;

// a door the player closes
constexpr float kDoorNextToHer = 2.5f;

// doors on her path
constexpr float kDoorRayRaise = 0.3f;
constexpr float kDoorRayLength = 2.0f;
constexpr std::size_t kCornersForFourSegments = 8;
constexpr std::size_t kMaxSegmentsTested = 4;

// going to a door
constexpr float kRunToNoiseAfterSightingFor = 5.0f;
constexpr float kDoorStandReach = 0.6f;

// the door routine
constexpr float kFaceDoor = 0.5f;
constexpr float kStuckDoorAfter = 5.0f;
constexpr float kPauseChasing = 0.5f;
constexpr float kPauseOtherwise = 1.0f;
constexpr float kWalkThroughChance = 0.7f;
constexpr float kBeforeWalkingThrough = 0.3f;
constexpr float kWalkThroughSecondsPerMetre = 1.5f;
constexpr float kAfterWalkingThrough = 0.5f;
constexpr float kAfterClosingBehind = 0.3f;

// The door's own trans wins when the scene sets it; otherwise the position of the object that
// carries the component is used.
Vector3 DoorPosition(const OpenCloseBehaviour& door) {
    return door.trans ? door.trans->position() : door.transform().position();
}

bool IsClosedForHer(const OpenCloseBehaviour& door) {
    return door.type == objectType::DOOR &&
           (door.state == DoorState::CLOSED || door.state == DoorState::CLOSED_BY_KEY);
}

// Passes the same touch to the other leaves that move with this door. Empty slots in the list are
// skipped. Both callers run it just before touching the door itself.
void TouchCompanions(const OpenCloseBehaviour& door) {
    for (const Ref<TouchableElement>& leaf : door.multipleDoors) {
        if (leaf) leaf->Touched(true, false);
    }
}

}  // namespace

// a door used by the player

void ZombieBehaviour::OnUsedDoor(OpenCloseBehaviour& door) {
    if (door.type == objectType::DOOR &&
        GetDistanceBetween(transform().position(), DoorPosition(door)) < kDoorNextToHer) {
        doorTarget_ = &door;
        SetTargetType(NunTarget::LAST_SEEN_PLAYER_POSITION);
        if (const MyController* player = Player()) targetPosition_ = FeetOf(*player);
        StartGoToDoor();
        return;
    }
    const float loudness =
        door.minHearDistance + (door.maxHearDistance - door.minHearDistance) * random().Value();
    Noises::Report(world(), door.GetNoisePosition(), loudness, "door");
    lastNoiseType_ = door.type;
}

// doors on her path

bool ZombieBehaviour::WatchesForDoors() const {
    if (canSeePlayer_) return false;
    switch (state_) {
        case NunState::IDLE:
        case NunState::LOOKING_AROUND:
        case NunState::SEEN_PLAYER:
        case NunState::OPEN_DOOR:
        case NunState::OPENING_DOOR:
        case NunState::LOOKING_DOLL:
            return false;
        default:
            return true;
    }
}

void ZombieBehaviour::CheckDoorInNextNodes() {
    const std::vector<Vector3>& corners = path().corners;
    const std::size_t n = corners.size();
    if (n < 2) return;
    const std::size_t last = n >= kCornersForFourSegments ? kMaxSegmentsTested : n - 1;
    for (std::size_t i = 1; i <= last; ++i) {
        const Vector3 from = corners[i - 1] + Vectors::up * kDoorRayRaise;
        const Vector3 to = corners[i] + Vectors::up * kDoorRayRaise;
        const Vector3 direction = Math::Normalized(to - from);
        if (direction == Vectors::zero) continue;
        RaycastHit hit;
        if (!Physics::Raycast(world(), from, direction, hit, kDoorRayLength, Physics::kDefaultRaycastLayers,
                              QueryTriggerInteraction::Ignore) ||
            hit.collider == nullptr) {
            continue;
        }
        OpenCloseBehaviour* const door = hit.collider->GetComponentInParent<OpenCloseBehaviour>();
        if (door == nullptr || !IsClosedForHer(*door)) continue;
        doorTarget_ = door;
        StartGoToDoor();
        return;
    }
}

// going to the door

void ZombieBehaviour::StartGoToDoor() {
    StopReactions();
    const bool standing = animState_ != ZombieAnimation::RUN && animState_ != ZombieAnimation::WALK &&
                          animState_ != ZombieAnimation::CRAWL;
    if (standing) {
        const bool chasing =
            state_ == NunState::FOLLOWING_PLAYER || state_ == NunState::FOLLOWING_LAST_SEEN_POSITION;
        const bool runToNoise = state_ == NunState::FOLLOWING_LAST_HEARD_POSITION &&
                                SecondsSinceLostSeenPlayer() < kRunToNoiseAfterSightingFor;
        if (chasing || runToNoise) {
            StartRunning(false);
        } else {
            StartWalking(false);
        }
    }
    needMove_ = true;
    SetState(NunState::GO_TO_DOOR);
}

// To the door's standing point nearer to her feet; there, the next step opens it.
void ZombieBehaviour::WalkToDoor() {
    Transform* const enter = doorTarget_ ? doorTarget_->GetNearestEnterPosition(feet()) : nullptr;
    if (enter == nullptr) {
        // The door went away or has nowhere to stand: she gives it up.
        StartIdle();
        return;
    }
    openDoorPosition_ = enter->position();
    TryToSetTargetPosition(openDoorPosition_);
    if (GetDistanceBetween(openDoorPosition_, feet()) < kDoorStandReach) SetState(NunState::OPEN_DOOR);
}

// the door routine

void ZombieBehaviour::OpeningDoor() {
    Run(NunRoutine::OpeningDoor, OpeningTheDoor());
}

// The time limit on the door routine. It acts only while she is still in the opening state, so a
// call that comes due after she has moved on to another state does nothing.
void ZombieBehaviour::FixOpeningDoor() {
    if (state_ == NunState::OPENING_DOOR) StartIdle();
}

Routine ZombieBehaviour::OpeningTheDoor() {
    const DoorVisit visit = FaceTheDoor();
    co_await PauseAtTheDoor(visit);
    co_await OpenTheDoor(visit);
    if (GoOnFromTheDoor(visit)) co_return;
    co_await WalkThroughTheDoor(visit);
    // A door that is no longer fully open is left as it is; the stuck-door call picks her up.
    if (!DoorStillOpen(visit)) co_return;
    co_await CloseTheDoorBehindHer(visit);
    ContinueRandomWay();
    Cancel(NunRoutine::FixOpeningDoor);
}

// She stops, turns to the door from the standing point nearer to her and remembers whether the
// child hides behind it; a door routine that takes too long gives way to idling.
ZombieBehaviour::DoorVisit ZombieBehaviour::FaceTheDoor() {
    shouldMove_ = needMove_ = false;
    desiredAnimState_ = animState_;
    DoorVisit visit;
    visit.door = doorTarget_;
    Transform* const enter = visit.door ? visit.door->GetNearestEnterPosition(feet()) : nullptr;
    if (enter != nullptr) visit.opposite = visit.door->GetOppositePosition(enter);
    if (enter != nullptr) TurnAlong(enter->forward(), kFaceDoor);
    SetState(NunState::OPENING_DOOR);
    Schedule(NunRoutine::FixOpeningDoor, kStuckDoorAfter, &ZombieBehaviour::FixOpeningDoor);
    const MyController* const player = Player();
    visit.trap = player != nullptr && player->isHidden && player->currentHide && visit.door &&
                 player->currentHide->door.get() == visit.door.get();
    return visit;
}

// Standing, she pauses before the door: a frame when the child hides behind it, half a second in
// a chase, a second otherwise. Crawling, she goes straight on.
Routine ZombieBehaviour::PauseAtTheDoor(const DoorVisit& visit) {
    if (animState_ == ZombieAnimation::CRAWL) co_return;
    CrossFade("idle1");
    SetAnimState(ZombieAnimation::IDLE);
    if (visit.trap) {
        co_await NextFrame();
    } else {
        co_await Wait(targetType_ == NunTarget::PLAYER ? kPauseChasing : kPauseOtherwise);
    }
}

// A locked door is rattled, which unlocks it 1.5 s later, and touched at the end of the clip; a
// closed one is opened with its companion leaves. Crawling she does not rattle locks.
Routine ZombieBehaviour::OpenTheDoor(const DoorVisit& visit) {
    const Ref<OpenCloseBehaviour>& door = visit.door;
    if (door && door->state == DoorState::CLOSED_BY_KEY && animState_ != ZombieAnimation::CRAWL) {
        CrossFade("open_inside");
        SetAnimState(ZombieAnimation::OPENING);
        const float half = ClipLength("open_inside") / 2.0f;
        co_await Wait(half);
        if (door) door->FlickDoor(false);
        co_await Wait(half);
        if (door) door->Touched(false, visit.trap);
    } else if (door && door->state == DoorState::CLOSED) {
        CrossFade("open");
        co_await Wait(ClipLength("open"));
        if (door) {
            TouchCompanions(*door);
            door->Touched(false, visit.trap);
        }
    }
}

// What she was after decides what comes after the door: the child behind it is caught; a chase
// or a noise goes on. A random way goes on too, or, through a door she got open with a standing
// point beyond, most of the time takes her through it.
bool ZombieBehaviour::GoOnFromTheDoor(const DoorVisit& visit) {
    if (visit.trap) {
        AttackPlayer(false);
        return true;
    }
    if (targetType_ == NunTarget::PLAYER || targetType_ == NunTarget::LAST_SEEN_PLAYER_POSITION) {
        Cancel(NunRoutine::FixOpeningDoor);
        StartFollowingLastSeenPosition();
        return true;
    }
    if (targetType_ == NunTarget::NOISE) {
        Cancel(NunRoutine::FixOpeningDoor);
        StartFollowingHeardPosition();
        return true;
    }
    // Only through a door she got open: a lock that held her back leaves the way shut.
    const bool open =
        visit.door && (visit.door->state == DoorState::OPENED || visit.door->state == DoorState::OPENING);
    if (targetType_ != NunTarget::RANDOM || !visit.opposite || !open ||
        random().Value() <= 1.0f - kWalkThroughChance) {
        Cancel(NunRoutine::FixOpeningDoor);
        ContinueRandomWay();
        return true;
    }
    return false;
}

// She walks to the standing point beyond, at her own height, and stops there.
Routine ZombieBehaviour::WalkThroughTheDoor(const DoorVisit& visit) {
    const Vector3 beyond = visit.opposite->position();
    const Vector3 through(beyond.x, transform().position().y, beyond.z);
    co_await Wait(kBeforeWalkingThrough);
    CrossFade("walk");
    SetAnimState(ZombieAnimation::WALK);
    const float walk = kWalkThroughSecondsPerMetre * Math::Distance(openDoorPosition_, beyond);
    co_await WaitFor(Tweens::Move(transform(), through, walk));
    CrossFade("idle1");
    SetAnimState(ZombieAnimation::IDLE);
    co_await Wait(kAfterWalkingThrough);
}

bool ZombieBehaviour::DoorStillOpen(const DoorVisit& visit) const {
    return visit.door && visit.door->state == DoorState::OPENED && visit.opposite;
}

// She turns back to the door and pulls it shut with the gesture that opened it.
Routine ZombieBehaviour::CloseTheDoorBehindHer(const DoorVisit& visit) {
    co_await WaitFor(TurnAlong(visit.opposite->forward(), kFaceDoor));
    CrossFade("open");
    co_await Wait(ClipLength("open"));
    if (visit.door) {
        TouchCompanions(*visit.door);
        visit.door->Touched(false, false);
    }
    co_await Wait(kAfterClosingBehind);
}

}  // namespace compline
