// The Nun and the school's doors and low passages: closed doors found on her path, the door routine
// for locked and unlocked doors, a door the player closes next to her, crawling through low passages
// and pushing what her capsule bumps into.
#include <algorithm>

#include "game/nun/Noises.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/HiddenElement.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/PushBehaviour.h"
#include "game/world/OpenCloseBehaviour.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace compline {
namespace {

// a door the player closes
constexpr float kDoorNextToHer = 2.5f;

// going to a door
constexpr float kRunToNoiseAfterSightingFor = 5.0f;

// doors on her path
constexpr float kDoorRayRaise = 0.3f;
constexpr float kDoorRayLength = 2.0f;
constexpr std::size_t kCornersForFourSegments = 8;
constexpr std::size_t kMaxSegmentsTested = 4;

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

// crawling
constexpr float kCrawlRayRaise = 1.0f;  // above her feet: low passages sit at the floor
constexpr float kSettleIntoCrawl = 0.3f;
constexpr float kGetDown = 0.7f;
constexpr float kFirstCeilingTest = 2.0f;
constexpr float kNextCeilingTest = 0.5f;
constexpr float kCeilingRay = 1.0f;
constexpr float kStandingHeight = 1.6f;
constexpr float kCrawlingHeight = 0.4f;
constexpr float kCapsuleShift = 0.5f;
constexpr float kStandingFeet = -0.75f;
constexpr float kCrawlingFeet = 0.0f;
constexpr float kCrawlingModelHeight = -0.3f;

// pushing
constexpr float kPushOnlyBelowSpeed = 0.3f;
constexpr float kLoosePushPerKilogram = 5.0f;

Vector3 DoorPosition(const OpenCloseBehaviour& door) {
    return door.trans ? door.trans->position() : door.transform().position();
}

bool IsClosedForHer(const OpenCloseBehaviour& door) {
    using S = OpenCloseBehaviour::openState;
    return door.type == objectType::DOOR && (door.state == S::CLOSED || door.state == S::CLOSED_BY_KEY);
}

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
        doorTarget = &door;
        SetTargetType(NunTarget::LAST_SEEN_PLAYER_POSITION);
        if (const MyController* player = Player()) {
            targetPosition =
                player->feetPosition ? player->feetPosition->position() : player->transform().position();
        }
        StartGoToDoor();
        return;
    }
    const float loudness =
        door.minHearDistance + (door.maxHearDistance - door.minHearDistance) * random().Value();
    Noises::Report(world(), door.GetNoisePosition(), loudness, "door");
    lastNoiseType = door.type;
}

// doors on her path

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
        doorTarget = door;
        StartGoToDoor();
        return;
    }
}

void ZombieBehaviour::StartGoToDoor() {
    StopReactions();
    const bool standing = animState != ZombieAnimation::RUN && animState != ZombieAnimation::WALK &&
                          animState != ZombieAnimation::CRAWL;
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
    needMove = true;
    SetState(NunState::GO_TO_DOOR);
}

// the door routine

void ZombieBehaviour::OpeningDoor() {
    StartRoutine("OpeningDoor", OpeningTheDoor());
}

void ZombieBehaviour::FixOpeningDoor() {
    if (state_ == NunState::OPENING_DOOR) StartIdle();
}

Routine ZombieBehaviour::OpeningTheDoor() {
    using S = OpenCloseBehaviour::openState;
    shouldMove = needMove = false;
    desiredAnimState = animState;
    const Ref<OpenCloseBehaviour> door = doorTarget;
    Transform* const enter = door ? door->GetNearestEnterPosition(feet()) : nullptr;
    const Ref<Transform> opposite = enter != nullptr ? door->GetOppositePosition(enter) : nullptr;
    if (enter != nullptr) TurnAlong(enter->forward(), kFaceDoor);
    SetState(NunState::OPENING_DOOR);
    Invoke("FixOpeningDoor", kStuckDoorAfter, [this] { FixOpeningDoor(); });
    const MyController* const player = Player();
    const bool trap = player != nullptr && player->isHidden && player->currentHide && door &&
                      player->currentHide->door.get() == door.get();

    if (animState != ZombieAnimation::CRAWL) {
        CrossFade("idle1");
        SetAnimState(ZombieAnimation::IDLE);
        if (trap) {
            co_await NextFrame();
        } else {
            co_await Wait(targetType_ == NunTarget::PLAYER ? kPauseChasing : kPauseOtherwise);
        }
    }

    if (door && door->state == S::CLOSED_BY_KEY && animState != ZombieAnimation::CRAWL) {
        CrossFade("open_inside");
        SetAnimState(ZombieAnimation::OPENING);
        const float half = ClipLength("open_inside") / 2.0f;
        co_await Wait(half);
        if (door) door->FlickDoor(false);
        co_await Wait(half);
        if (door) door->Touched(false, trap);
    } else if (door && door->state == S::CLOSED) {
        CrossFade("open");
        co_await Wait(ClipLength("open"));
        if (door) {
            TouchCompanions(*door);
            door->Touched(false, trap);
        }
    }

    if (trap) {
        AttackPlayer(false);
        co_return;
    }
    if (targetType_ == NunTarget::PLAYER || targetType_ == NunTarget::LAST_SEEN_PLAYER_POSITION) {
        CancelInvoke("FixOpeningDoor");
        StartFollowingLastSeenPosition();
        co_return;
    }
    if (targetType_ == NunTarget::NOISE) {
        CancelInvoke("FixOpeningDoor");
        StartFollowingHeardPosition();
        co_return;
    }
    // Only through a door she got open: a lock that held her back leaves the way shut.
    const bool open = door && (door->state == S::OPENED || door->state == S::OPENING);
    if (targetType_ != NunTarget::RANDOM || !opposite || !open ||
        random().Value() <= 1.0f - kWalkThroughChance) {
        CancelInvoke("FixOpeningDoor");
        ContinueRandomWay();
        co_return;
    }

    // through the door, and shut it behind her
    const Vector3 through(opposite->position().x, transform().position().y, opposite->position().z);
    co_await Wait(kBeforeWalkingThrough);
    CrossFade("walk");
    SetAnimState(ZombieAnimation::WALK);
    const float walk = kWalkThroughSecondsPerMetre * Math::Distance(openDoorPosition, opposite->position());
    co_await WaitFor(Tweens::Move(transform(), through, walk));
    CrossFade("idle1");
    SetAnimState(ZombieAnimation::IDLE);
    co_await Wait(kAfterWalkingThrough);
    // A door that is no longer fully open is left as it is; the stuck-door call picks her up.
    if (!door || door->state != S::OPENED || !opposite) co_return;
    co_await WaitFor(TurnAlong(opposite->forward(), kFaceDoor));
    CrossFade("open");
    co_await Wait(ClipLength("open"));
    if (door) {
        TouchCompanions(*door);
        door->Touched(false, false);
    }
    co_await Wait(kAfterClosingBehind);
    ContinueRandomWay();
    CancelInvoke("FixOpeningDoor");
}

// crawling

void ZombieBehaviour::CheckNeedCrawl(const float reach) {
    if (animState == ZombieAnimation::CRAWL) return;
    const Vector3 origin = feet() + Vectors::up * kCrawlRayRaise;
    const Vector3 ahead = feet() + transform().forward();
    RaycastHit hit;
    if (!Physics::Raycast(world(), origin, Math::Normalized(ahead - origin), hit, reach,
                          layersToCheckCrawlEntrance, QueryTriggerInteraction::Collide)) {
        return;
    }
    if (hit.collider == nullptr || hit.collider->gameObject().tag() != "CrawlEntrance") return;
    StopRoutine("StartCrawl");
    StartCrawl();
    SetAnimState(ZombieAnimation::CRAWL);
}

void ZombieBehaviour::StartCrawl() {
    StartRoutine("StartCrawl", Crawling());
}

Routine ZombieBehaviour::Crawling() {
    for (const char* reaction :
         {"StartLookingAround", "OpeningDoor", "HeardNoiseRoutine", "StartIdle", "OnSeenPlayer"})
        StopRoutine(reaction);
    shouldMove = needMove = false;
    CrossFadeIdle();
    SetAnimState(ZombieAnimation::CRAWL);
    co_await Wait(kSettleIntoCrawl);
    CrossFade("crawl");
    SetModelHeight(kCrawlingModelHeight);
    UpdateStandUp(false);
    co_await Wait(kGetDown);
    CancelInvoke("CheckCrawling");
    Invoke("CheckCrawling", kFirstCeilingTest, [this] { CheckCrawling(); });
    needMove = true;
}

void ZombieBehaviour::CheckCrawling() {
    if (Physics::Raycast(world(), transform().position(), transform().up(), kCeilingRay,
                         layersToCheckCrawling, QueryTriggerInteraction::Ignore)) {
        CancelInvoke("CheckCrawling");
        Invoke("CheckCrawling", kNextCeilingTest, [this] { CheckCrawling(); });
        return;
    }
    EndCrawl();
}

void ZombieBehaviour::EndCrawl() {
    StartRoutine("EndCrawl", StandingUp());
}

Routine ZombieBehaviour::StandingUp() {
    for (const char* reaction : {"StartLookingAround", "OpeningDoor", "HeardNoiseRoutine", "StartIdle"})
        StopRoutine(reaction);
    UpdateStandUp(true);
    SetAnimState(ZombieAnimation::NONE);
    StartIdle();
    co_await NextFrame();
}

void ZombieBehaviour::UpdateStandUp(const bool stand) {
    if (standup == stand) return;
    standup = stand;
    if (capsule) capsule->SetHeight(stand ? kStandingHeight : kCrawlingHeight);
    transform().SetPosition(transform().position() + Vectors::up * (stand ? kCapsuleShift : -kCapsuleShift));
    SetFeetHeight(stand ? kStandingFeet : kCrawlingFeet);
}

// pushing

void ZombieBehaviour::OnControllerColliderHit(const ControllerColliderHit& hit) {
    if (hit.collider == nullptr) return;
    GameObject& other = hit.collider->gameObject();
    if (other.tag() == "Touchable") return;
    Rigidbody* const body = hit.rigidbody != nullptr ? hit.rigidbody : hit.collider->attachedRigidbody();
    if (body == nullptr || body->isKinematic()) return;
    if (Math::Magnitude(body->velocity()) >= kPushOnlyBelowSpeed) return;
    const Vector3 moving = capsule ? capsule->velocity() : velocity();
    const Vector3 direction = Math::Normalized(moving);
    if (other.tag() == "Pushable") {
        PushBehaviour* const pushable = other.GetComponent<PushBehaviour>();
        if (pushable == nullptr) return;
        body->AddForce(direction * pushable->force, ForceMode::Impulse);
        pushable->ContactWithNun();
        return;
    }
    body->AddForce(direction * (kLoosePushPerKilogram * body->mass()), ForceMode::Impulse);
}

}  // namespace compline
