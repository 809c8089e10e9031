// The Nun's state and her decision step, which hands each of its steps to the file of its concern,
// and her idle and look-around routines.
#include "game/nun/ZombieBehaviour.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "game/audio/AudioManager.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/world/SkeletonBehaviour.h"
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
// Exceeding 1.5 in height alone already gives more than 6.5 with this added, so a short reach
// test, such as the 0.8 one at a hiding place, can't pass through a floor.
constexpr float kOtherFloorPenalty = 5.0f;

// the decision loop
constexpr float kFirstResetAfter = 0.1f;  // after her first frame
constexpr float kFirstStepDelay = 0.1f;
constexpr float kStepInterval = 0.2f;
constexpr float kCrawlEntranceReach = 0.6f;

// idling
constexpr float kIdleStillWait = 0.3f;     // when she already stands idle or crawls
constexpr float kIdleVoiceChance = 0.25f;  // a hum, else a prayer, after a random walk
constexpr float kIdleAgainChance = 0.3f;
constexpr float kRandomZoneChance = 0.7f;
constexpr float kRoomNearPlayerChancePerPiece = 0.1f;  // per skeleton piece placed

// her model's height under her object, by pose
constexpr float kStandingModelHeight = -0.86f;
constexpr float kCrawlingModelHeight = -0.3f;
constexpr float kStrikingModelHeight = -0.85f;  // at the start of an attack

// her reactions, which most entry operations stop first
constexpr NunRoutine kReactions[] = {NunRoutine::StartLookingAround, NunRoutine::OnSeenPlayer,
                                     NunRoutine::OpeningDoor, NunRoutine::HeardNoiseRoutine,
                                     NunRoutine::StartIdle};

}  // namespace

ZombieBehaviour* ZombieBehaviour::instance = nullptr;

// lifecycle

void ZombieBehaviour::Awake() {
    // The newest Nun takes over the pointer as soon as she wakes, even while an older one still
    // exists.
    instance = this;
    if (!capsule) capsule = GetComponent<CharacterController>();
    UpdateRagDollInfo();
}

void ZombieBehaviour::Start() {
    NavAgent::Start();
    // Until this call runs she has no decision loop, since the restart inside ResetNun starts it.
    // The restart also asks PositionsController for a common zone, and the markers register only
    // on their own first frame, so the delay gives them time to do it.
    Schedule(NunRoutine::ResetNun, kFirstResetAfter, &ZombieBehaviour::ResetNun);
}

void ZombieBehaviour::OnDestroy() {
    // A Nun destroyed after another has taken over must not clear the newer one's pointer.
    if (instance == this) instance = nullptr;
}

// state

void ZombieBehaviour::SetState(const NunState state) {
    // Setting the current state again must not touch beforeState_: after IDLE, then LOOKING_AROUND
    // twice, it still holds IDLE and not LOOKING_AROUND.
    if (state == state_) return;
    beforeState_ = state_;
    state_ = state;
    world().trace().Emit("nun_state", {{"from", EnumName(beforeState_)}, {"to", EnumName(state_)}});
}

void ZombieBehaviour::SetTargetType(const NunTarget target) {
    if (target == targetType_) return;
    // Traced before the assignment, while targetType_ still holds the old value.
    world().trace().Emit("nun_target", {{"from", EnumName(targetType_)}, {"to", EnumName(target)}});
    targetType_ = target;
}

// Records the pose and plays nothing; callers cross-fade the matching clip themselves.
void ZombieBehaviour::SetAnimState(const ZombieAnimation pose) {
    if (pose == animState_) return;
    world().trace().Emit("nun_anim", {{"from", EnumName(animState_)}, {"to", EnumName(pose)}});
    animState_ = pose;
}

float ZombieBehaviour::GetDistanceBetween(const Vector3& from, const Vector3& to) {
    // From (0,0,0) to (3,1,4) is the same floor: the height is dropped and the result is 5. To
    // (3,2,4) the heights differ by more than 1.5, so it is about 5.39 + 5 = 10.39. A difference
    // of exactly 1.5 still counts as one floor.
    if (std::fabs(from.y - to.y) > kSameFloorHeight) return Math::Distance(from, to) + kOtherFloorPenalty;
    return Math::Distance(Vector3(from.x, 0.0f, from.z), Vector3(to.x, 0.0f, to.z));
}

Vector3 ZombieBehaviour::feet() const {
    return feetPosition ? feetPosition->position() : NavAgent::feet();
}

// the player

MyController* ZombieBehaviour::Player() const {
    // May be null, and is looked up on each call. A routine that has waited asks again instead of
    // keeping its old pointer, as Attacking does before the blow.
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

Vector3 ZombieBehaviour::FeetOf(const MyController& player) {
    return player.feetPosition ? player.feetPosition->position() : player.transform().position();
}

float ZombieBehaviour::SecondsSinceLostSeenPlayer() const {
    // The member holds a moment in game time, not a running count, so nothing has to advance it.
    return time().time() - timerLostSeenPlayer_;
}

// routines and timed calls

void ZombieBehaviour::Run(const NunRoutine name, Routine routine) {
    // The enum's text is the key that Stop and IsRunning look up. Starting a routine leaves
    // earlier ones of the same name running, so an operation that wants a single one must stop the
    // name first, as StartIdle does.
    StartRoutine(std::string(EnumName(name)), std::move(routine));
}

void ZombieBehaviour::Schedule(const NunRoutine call, const float seconds,
                               void (ZombieBehaviour::*const operation)()) {
    Invoke(std::string(EnumName(call)), seconds, [this, operation] { (this->*operation)(); });
}

bool ZombieBehaviour::IsRunning(const NunRoutine routine) const {
    return IsRoutineRunning(EnumName(routine));
}

void ZombieBehaviour::Stop(const NunRoutine routine) {
    // Reaches routines only. A call made with Schedule is dropped through Cancel, which is why
    // Attacking cancels CheckCrawling although AttackPlayer has just stopped all routines.
    StopRoutine(EnumName(routine));
}

void ZombieBehaviour::Cancel(const NunRoutine call) {
    CancelInvoke(EnumName(call));
}

void ZombieBehaviour::StopReactions() {
    // DoingIA and NoiseBehaviour are not in the list, so she goes on deciding and her hearing
    // range goes on decaying.
    for (const NunRoutine reaction : kReactions)
        Stop(reaction);
}

// Her state and movement flags stay as they were; a caller that wants her to stand still must
// clear shouldMove_ itself.
void ZombieBehaviour::DropEverything() {
    KillTweens();
    StopPlayingClip();
    StopReactions();
}

// Lets a reaction clear the others from inside its own routine without ending itself. The match is
// by name, so another routine running under the spared name survives too.
void ZombieBehaviour::StopReactionsBut(const NunRoutine spared) {
    for (const NunRoutine reaction : kReactions) {
        if (reaction != spared) Stop(reaction);
    }
}

// voice

void ZombieBehaviour::SetPlayingClip(std::shared_ptr<const AudioClip> clip) {
    // A missing clip leaves whatever her voice is playing untouched.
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
    // The integer range leaves out its upper bound, so "tarareo" becomes tarareo1, tarareo2 or
    // tarareo3.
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
    // With no animation component, or no clip of that name, the length is 0, so a routine that
    // waits for the clip goes straight on instead of hanging.
    if (!anim) return 0.0f;
    const AnimationClip* found = anim->GetClip(clip);
    return found != nullptr ? found->length() : 0.0f;
}

void ZombieBehaviour::PoseModel(const ModelPose pose) {
    if (!nunModel) return;
    const float height = pose == ModelPose::Crawling   ? kCrawlingModelHeight
                         : pose == ModelPose::Striking ? kStrikingModelHeight
                                                       : kStandingModelHeight;
    const Vector3 local = nunModel->localPosition();
    nunModel->SetLocalPosition(Vector3(local.x, height, local.z));
}

void ZombieBehaviour::SetFeetHeight(const float height) {
    // This moves the very point feet() returns, so distances measured from her feet change with
    // it.
    if (!feetPosition) return;
    const Vector3 local = feetPosition->localPosition();
    feetPosition->SetLocalPosition(Vector3(local.x, height, local.z));
}

void ZombieBehaviour::KillTweens() {
    // Turns made by TurnAlong are bound to this same transform, so this ends one under way and
    // leaves her facing wherever it had got to.
    Tweens::Kill(transform());
}

void ZombieBehaviour::FaceTowards(const Vector3& point) {
    const Vector3 here = transform().position();
    const Vector3 flat(point.x - here.x, 0.0f, point.z - here.z);
    // A point straight above, below or at her own position has no direction on the ground to
    // normalize, so she keeps her heading.
    if (Math::Magnitude(flat) > 1e-4f) transform().SetRotation(Math::LookRotation(Math::Normalized(flat)));
}

Tween ZombieBehaviour::TurnTowards(const Vector3& point, const float seconds) {
    const Vector3 here = transform().position();
    return TurnAlong(Vector3(point.x - here.x, 0.0f, point.z - here.z), seconds);
}

Tween ZombieBehaviour::TurnAlong(const Vector3& direction, const float seconds) {
    const Vector3 flat(direction.x, 0.0f, direction.z);
    // With no horizontal direction the caller gets an empty tween, and no rotation starts.
    if (Math::Magnitude(flat) < 1e-4f) return Tween();
    return Tweens::Rotate(transform(), Math::LookRotation(Math::Normalized(flat)), seconds);
}

// the decision loop

void ZombieBehaviour::DoingIA() {
    Run(NunRoutine::DoingIA, DecisionLoop());
}

Routine ZombieBehaviour::DecisionLoop() {
    // RestartLoops starts this loop before it stands her up, so the wait puts the first step after
    // the whole restart.
    co_await Wait(kFirstStepDelay);
    // There is no way out from inside: the loop lasts until its name or all her routines are
    // stopped. In the states IA ignores, it keeps ticking idly.
    while (true) {
        IA();
        co_await Wait(kStepInterval);
    }
}

void ZombieBehaviour::IA() {
    // In these states she neither looks nor moves on by decision, and standing still doesn't count
    // as being stuck. Idling and looking around are not listed, so she can still notice the child
    // during them.
    if (state_ == NunState::PRAYING || state_ == NunState::ATTACK || state_ == NunState::DEAD) return;
    MeasureDistanceToPlayer();                                                      // ZombieSight.cpp
    UpdateSpeed();                                                                  // ZombieMovement.cpp
    if (WatchesForDoors()) CheckDoorInNextNodes();                                  // ZombieDoors.cpp
    if (animState_ != ZombieAnimation::CRAWL) CheckNeedCrawl(kCrawlEntranceReach);  // ZombieCrawling.cpp
    RefreshSight();                                                                 // ZombieSight.cpp
    // Comes before ActOnState so that a state changed by what she sees is acted on in this same
    // step, not 0.2 s later.
    ReactToSight();                                                                 // ZombieSight.cpp
    ActOnState();
    // Runs even if ActOnState has just changed her state, for instance when WalkToHide has started
    // an attack.
    GiveUpWhenStuck();  // ZombieMovement.cpp
}

// What each state does at a decision step, once she has looked and reacted.
void ZombieBehaviour::ActOnState() {
    switch (state_) {
        case NunState::FOLLOWING_PLAYER:
            ChasePlayer();  // ZombieChase.cpp
            return;
        case NunState::FOLLOWING_LAST_SEEN_POSITION:
            FollowLastSeenPosition();  // ZombieChase.cpp
            return;
        case NunState::FOLLOWING_LAST_HEARD_POSITION:
            FollowLastHeardPosition();  // ZombieHearing.cpp
            return;
        case NunState::GO_TO_DOOR:
            WalkToDoor();  // ZombieDoors.cpp
            return;
        case NunState::OPEN_DOOR:
            OpeningDoor();  // ZombieDoors.cpp
            return;
        case NunState::GO_TO_HIDE:
            WalkToHide();  // ZombieAttack.cpp
            return;
        case NunState::GO_TO_PRAY:
            WalkToPrayPoint();  // ZombiePrayer.cpp
            return;
        case NunState::RANDOM_WAY:
            WalkRandomWay();  // ZombieMovement.cpp
            return;
        // States such as IDLE and LOOKING_AROUND are carried by their own routines and need
        // nothing from the step.
        default:
            return;
    }
}

// idling

float ZombieBehaviour::CrossFadeIdle() {
    const std::string idle = "idle" + std::to_string(random().Range(1, 4));
    const bool crawling = animState_ == ZombieAnimation::CRAWL;
    PoseModel(crawling ? ModelPose::Crawling : ModelPose::Standing);
    const std::string clip = crawling ? "crawl_idle" : idle;
    // The model's height is already set by now. The 0 returned here becomes Idling's wait, so
    // without an animation component she picks her next destination with no pause.
    if (!anim) return 0.0f;
    if (animState_ != ZombieAnimation::IDLE) anim->CrossFade(clip);
    return ClipLength(clip);
}

void ZombieBehaviour::StartIdle() {
    // A new idle pause replaces one under way.
    Stop(NunRoutine::StartIdle);
    Run(NunRoutine::StartIdle, Idling());
}

Routine ZombieBehaviour::Idling() {
    while (true) {
        // Cleared on every pass, so she stands still for the whole pause; choosing a destination
        // below is what gets her going again.
        shouldMove_ = needMove_ = false;
        SetState(NunState::IDLE);
        float wait = kIdleStillWait;
        // A crawling Nun keeps the CRAWL pose while she pauses. Recording IDLE would make IA test
        // for crawl entrances again as if she stood upright.
        if (animState_ != ZombieAnimation::IDLE && animState_ != ZombieAnimation::CRAWL) {
            wait = CrossFadeIdle();
            // Must follow CrossFadeIdle, which skips the cross-fade when the pose is already IDLE.
            SetAnimState(ZombieAnimation::IDLE);
        }
        if (!IsVoicePlaying() && targetType_ == NunTarget::RANDOM) {
            // The second draw happens only if the first fails: a hum comes 25% of the time, a
            // prayer 0.75 × 0.25, about 19%, and silence about 56%.
            if (random().Value() < kIdleVoiceChance) {
                PlayVoice("tarareo");
            } else if (random().Value() < kIdleVoiceChance) {
                PlayVoice("praying_0");
            }
        }
        co_await Wait(wait);
        // About three times in ten she pauses again. Her pose is IDLE or CRAWL by then, so the
        // repeat lasts 0.3 s rather than a clip's length, and the voice is drawn anew.
        if (random().Value() > 1.0f - kIdleAgainChance) continue;
        // Every skeleton piece placed at the ritual draws her more often to the room nearest the child.
        const int piecesPlaced =
            SkeletonBehaviour::instance != nullptr ? SkeletonBehaviour::instance->items : 0;
        // With no piece placed the chance is 0 and she goes to a common zone. With 4 it is 0.4;
        // the remaining 0.6 splits into 0.42 for a random zone and 0.18 for the other choice.
        if (random().Value() < kRoomNearPlayerChancePerPiece * static_cast<float>(piecesPlaced))
            GoToNearestRoomFromPlayer();
        else
            GoToComunZone(random().Value() < kRandomZoneChance);
        co_return;
    }
}

void ZombieBehaviour::StartLookingAround() {
    Run(NunRoutine::StartLookingAround, LookingAround());
}

Routine ZombieBehaviour::LookingAround() {
    StopReactionsBut(NunRoutine::StartLookingAround);
    KillTweens();
    SetState(NunState::LOOKING_AROUND);
    shouldMove_ = needMove_ = false;
    // While crawling she skips both the clip and its wait, so looking around turns into an idle
    // pause at once.
    if (animState_ != ZombieAnimation::CRAWL) {
        CrossFade("look_around");
        co_await Wait(ClipLength("look_around"));
    }
    StartIdle();
}

}  // namespace compline
