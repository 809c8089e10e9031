#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/flow/SavedPart.h"
#include "game/nun/NunRoutine.h"
#include "game/nun/NunState.h"
#include "game/nun/NunTarget.h"
#include "game/nun/PositionData.h"
#include "game/nun/RagDollElement.h"
#include "game/nun/ZombieAnimation.h"
#include "game/player/ObjectType.h"
#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/nav/NavAgent.h"
#include "platform/tween/Tween.h"

namespace compline {

class Animation;
class AudioClip;
class AudioSource;
class CharacterController;
class GameObject;
class MyController;
class NeckBehaviour;
class OpenCloseBehaviour;
class Rigidbody;
class RoomCodeBehaviour;
class TakeableObject;
class Text;
class TrapDoorBehaviour;

// The Nun: a path-following agent that is given destinations and speeds, never moved by hand. Her
// behaviour is a state machine driven by a decision step five times a second (IA), by the noises
// the school reports to her (Noises) and by routines for her longer reactions. The class is split
// by concern, one file each:
//   ZombieBehaviour.cpp  her state, the decision step, idling and looking around
//   ZombieSight.cpp      her sight ray, the sighting reaction, the doll, the child hiding
//   ZombieHearing.cpp    noises, the hearing range, the way to a noise
//   ZombieChase.cpp      the chase, the place the child was last seen, the reach of a strike
//   ZombieMovement.cpp   destinations, where she walks next, gaits, speeds, getting stuck
//   ZombieDoors.cpp      doors on her way and the door routine
//   ZombieCrawling.cpp   low passages
//   ZombieAttack.cpp     the attack, the hiding-place search, blocks and resets
//   ZombiePrayer.cpp     her prayer at the ritual
//   ZombieRagdoll.cpp    thrown down by the doll's explosion, lying and getting up
class ZombieBehaviour : public NavAgent, public SavedPart {
public:
    static ZombieBehaviour* instance;  // the live Nun; whoever can exist without her tests it

    // scene fields: her parts
    Ref<Animation> anim;               // plays her clips by name
    Ref<AudioSource> audioSource;      // her voice
    Ref<Transform> nunModel;           // her model: its height follows her pose
    Ref<Transform> feetPosition;       // the point at her feet
    Ref<Transform> eyesTrans;          // her eyes
    Ref<Transform> yaw;                // the point the camera turns to when she strikes
    Ref<NeckBehaviour> neck;           // her neck controller
    Ref<CharacterController> capsule;  // her body; found on her object when the scene leaves it empty
    Ref<GameObject> hammer;            // a prop in her hand; the game-over cinematic hides it
    Ref<GameObject> recoverNunEffect;  // shown while she gets up after an explosion
    Ref<TakeableObject> glasses;
    Ref<TakeableObject> strongboxKey;
    bool wearingGlasses = true;
    std::vector<RagDollElement> ragdollJoints;  // the bodies on her bones; the eleventh is the reference

    // scene fields: the school's points she uses
    Ref<Transform> prayPosition;             // where she prays
    Ref<Transform> ritualPrayPosition;       // where she kneels in the final ritual scene
    Ref<GameObject> devilNote;               // the note her prayer writes the room code on
    Ref<Text> devilNoteTxt;                  // the code text on the note
    Ref<RoomCodeBehaviour> codeBehaviour;    // the code lock her prayer gives its code
    Ref<TrapDoorBehaviour> initialTrapDoor;  // the start room's, shut again at each new day
    bool cantAttack = false;                 // the day reset leaves her where she is

    // scene fields: what her rays see
    LayerMask layersToCheckCrawlEntrance;
    LayerMask layersToCheckifSeePlayer;
    LayerMask layersToCheckCrawling;
    float distanceToSeePlayer = 10.0f;  // the sight ray's length; the difficulty sets it

    // The metric of every distance she measures: across the ground on one floor; straight through
    // and 5 more between floors.
    static float GetDistanceBetween(const Vector3& from, const Vector3& to);

    // her state, as the rest of the school reads it
    NunState state() const { return state_; }
    void SetState(NunState state);                        // a new value keeps the old one in beforeState
    NunTarget targetType() const { return targetType_; }  // what her current movement is for
    void SetTargetType(NunTarget target);
    ZombieAnimation animState() const { return animState_; }                // the pose she is in
    ZombieAnimation desiredAnimState() const { return desiredAnimState_; }  // the gait for her next path
    bool needMove() const { return needMove_; }      // she wants to move: the next path lets her go
    bool shouldMove() const { return shouldMove_; }  // she may move now; without it her speed is 0
    bool standup() const { return standup_; }        // she stands, or crawls
    bool prayed() const { return prayed_; }          // once per game

    // what she perceives
    bool canSeePlayer() const { return canSeePlayer_; }                   // the sight ray reached the player
    bool sawPlayerHiding() const { return sawPlayerHiding_; }             // she saw the child go into hiding
    float distanceToPlayer() const { return distanceToPlayer_; }          // metric, feet to feet, last step
    float currentNoiseDistance() const { return currentNoiseDistance_; }  // the hearing range
    float noiseDistanceToNunAtNoiseMoment() const { return noiseDistanceToNunAtNoiseMoment_; }
    objectType lastNoiseType() const { return lastNoiseType_; }  // of the last object noise

    // where she is going
    const Vector3& lastNoisePosition() const { return lastNoisePosition_; }  // the last noise she took
    const Vector3& gizmoPosition() const { return gizmoPosition_; }  // the last place with no ground near
    Transform* currentRandomPoint() const { return currentRandomPoint_.get(); }
    Transform* currentHidePositionToDiscover() const { return currentHidePositionToDiscover_.get(); }
    OpenCloseBehaviour* doorTarget() const { return doorTarget_.get(); }
    const std::optional<PositionData>& beforeComunZone() const { return beforeComunZone_; }
    bool destroyOnAttack() const { return destroyOnAttack_; }  // the attack breaks the hiding place

    // her model, set to the height of a pose under her object
    enum class ModelPose { Standing, Crawling, Striking };
    void PoseModel(ModelPose pose);

    // her routines and timed calls, by name
    bool IsRunning(NunRoutine routine) const;
    void Stop(NunRoutine routine);
    void Cancel(NunRoutine call);

    // the decision loop
    void DoingIA();  // starts the loop: a step every 0.2 s
    void IA();       // one decision step

    // chasing
    void StartFollowingPlayer();
    void StartFollowingLastSeenPosition();

    // idling
    void StartIdle();
    float CrossFadeIdle();  // cross-fades to an idle clip and gives its length
    void StartLookingAround();

    // reaching a target
    void TryToSetTargetPosition(const Vector3& position);  // the destination, or an idle pause
    bool IsWay(const Vector3& from, const Vector3& to) const;
    Vector3 GetNearestPointToTarget(const Vector3& position) const;  // the zero vector for none

    // choosing where to go next
    void GoToComunZone(bool random);
    void GotoNearRoom();                         // after reaching a noise
    void GoToNearestRoomFromLastSeenPosition();  // after reaching where the player was last known
    void GoToNearestRoomFromPlayer();            // from the idle routine
    void StartRandomWay();
    void ContinueRandomWay();

    // gaits and speeds
    void StartWalking(bool force = false);  // the flag has no effect
    void StartRunning(bool force = false);  // the flag has no effect
    void NormalizeSpeed();
    void UpdateSpeed();

    // voice
    void SetPlayingClip(std::shared_ptr<const AudioClip> clip);
    void StopPlayingClip();
    void PlaySound(std::shared_ptr<const AudioClip> clip);  // over whatever plays
    bool IsVoicePlaying() const;

    // sight
    bool IsInFOV() const;         // the player is within her field of view
    bool IsInPlayersFOV() const;  // she is within the current character's field of view
    void OnSeenPlayer();          // starts the sighting reaction
    void StartLookingDoll();
    void StopLookingDoll();
    void OnPlayerHidden();   // the child hides: she remembers whether she saw it go in
    void OnPlayerCameOut();  // the child leaves its hiding place

    // hearing
    void OnDidNoiseWithObject(const Vector3& position, float distance);  // a loose object's noise
    void AddNoise(const Vector3& position, float distance, std::string_view noiseName);
    void NoiseBehaviour();     // starts the hearing range's decay
    void HeardNoiseRoutine();  // starts the hearing reaction
    void StartFollowingHeardPosition();

    // doors
    void OnUsedDoor(OpenCloseBehaviour& door);  // the player closed a door
    void CheckDoorInNextNodes();                // a closed door on her path sends her to it
    void StartGoToDoor();
    void OpeningDoor();     // starts the door routine
    void FixOpeningDoor();  // a door routine still under way idles her

    // crawling
    void CheckNeedCrawl(float reach);  // a low passage ahead drops her to a crawl
    void StartCrawl();
    void CheckCrawling();  // stands her up once nothing is above her, else tests again later
    void EndCrawl();
    void UpdateStandUp(bool stand);

    // attack, blocks and resets
    void AttackPlayer(bool destroyHide);
    void DestroyTarget();  // the blow breaks the quick hiding spot the child is in
    void Reset();          // the capture is over: the day panel
    void BlockNun();
    void ResetNun();    // a new day: placed at a common zone and started again
    void RecoverNun();  // started again where she got up
    void AfterNunAttack();

    // prayer
    void StartGoToPray();
    void StartPraying();
    void SetPrayingInRitual();

    // the ragdoll
    void UpdateRagDollInfo();                          // records the rest pose of her bones
    void StartRagDoll(const Vector3& explosionPoint);  // thrown down, to get up a minute later
    void RecoverFromRagDollNow();                      // put together at once, where she lies
    bool thrown() const { return thrown_; }            // her bodies are loose

    // body
    Vector3 feet() const override;

    // lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;
    void OnTriggerEnter(Collider& other) override;  // the pray zone

    // SavedPart: whether she has prayed, the code on her note and whether she still wears her
    // glasses; the rest of her is reset with every day
    std::string_view SavedKind() const override { return "nun"; }
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;

protected:
    void OnPathComplete(const NavPath& path) override;

private:
    friend struct ZombieStateProbe;  // tests arrange her state directly

    // the decision step, by concern
    void MeasureDistanceToPlayer();
    bool WatchesForDoors() const;
    void RefreshSight();
    void ReactToSight();
    void ActOnState();
    void RunAfterPlayer(NunState state, NunTarget target);
    void ChasePlayer();
    void FollowLastSeenPosition();
    void FollowLastHeardPosition();
    void WalkToDoor();
    void WalkToHide();
    void WalkToPrayPoint();
    void WalkRandomWay();
    void SearchHide();
    void GiveUpWhenStuck();
    float SecondsSinceLostSeenPlayer() const;

    // choosing
    enum class PointChoice { Chosen, NoNode, NotWalkable };  // what choosing a point of a place came to
    PointChoice GoToPointOf(const PositionData& place, const PositionData* zone);
    void GoToNearestRoomFrom(const Vector3& position, bool toOpenTrapDoor);

    // the player
    MyController* Player() const;
    std::optional<Vector3> PlayerPosition() const;
    bool IsPlayerHidden() const;
    static Vector3 FeetOf(const MyController& player);

    // hearing
    bool CanHearIn(NunState state) const;

    // What a restart of her loops also does, beyond idling her with a hearing range of 0.
    struct Restart {
        bool newDay;          // forget the attack, go to a common zone and stand up
        bool idlePose;        // take the idle pose too
        bool switchMovement;  // switch her movement back on
    };
    void RestartLoops(const Restart& restart);

    // The door routine, step by step, and what it keeps between its steps.
    struct DoorVisit {
        Ref<OpenCloseBehaviour> door;
        Ref<Transform> opposite;  // the standing point on the far side, if the door has two
        bool trap = false;        // the child hides behind this very door
    };
    DoorVisit FaceTheDoor();
    Routine PauseAtTheDoor(const DoorVisit& visit);
    Routine OpenTheDoor(const DoorVisit& visit);
    bool GoOnFromTheDoor(const DoorVisit& visit);  // false: she walks through it instead
    Routine WalkThroughTheDoor(const DoorVisit& visit);
    bool DoorStillOpen(const DoorVisit& visit) const;
    Routine CloseTheDoorBehindHer(const DoorVisit& visit);

    // presentation
    void StopReactions();
    void StopReactionsBut(NunRoutine spared);
    void DropEverything();  // her tweens, her voice and her reactions
    void KillTweens();
    void PlayVoice(std::string_view name);  // from the sound table, with a random digit 1 to 3 added
    void PlayNamedSound(std::string_view name);
    void CrossFade(std::string_view clip);
    float ClipLength(std::string_view clip) const;
    void SetAnimState(ZombieAnimation pose);
    void SetFeetHeight(float height);
    void FaceTowards(const Vector3& point);  // at once, about the vertical
    Tween TurnTowards(const Vector3& point, float seconds);
    Tween TurnAlong(const Vector3& direction, float seconds);
    void EmitSight();

    // routines, each started under the name of the operation that starts it
    void Run(NunRoutine name, Routine routine);
    void Schedule(NunRoutine call, float seconds, void (ZombieBehaviour::*operation)());
    Routine Idling();
    Routine LookingAround();
    Routine DecisionLoop();
    Routine SeeingPlayer();
    Routine DecayingHearing();
    Routine HearingNoise();
    Routine OpeningTheDoor();
    Routine Crawling();
    Routine StandingUp();
    Routine Attacking();
    Routine Praying();
    Routine LyingThrown();

    // the ragdoll, by step
    Rigidbody* ReferenceBody() const;  // the eleventh body: the recovery effect and her getting up
    void LetBodiesGo();
    void ThrowBodies(const Vector3& explosionPoint);
    void ThrowGlasses(const Vector3& explosionPoint);
    void DropKey();
    void PutTogether();  // her model back under her, every bone at rest and driven by her clips
    void GetUpInPose();  // the clip and the pose she had when the explosion threw her

    // state
    NunState state_ = NunState::NONE;
    NunState beforeState_ = NunState::NONE;            // the state before the last change
    NunState beforePlayerDiedState_ = NunState::NONE;  // the state when she was last blocked
    NunTarget targetType_ = NunTarget::NONE;
    ZombieAnimation animState_ = ZombieAnimation::NONE;
    ZombieAnimation desiredAnimState_ = ZombieAnimation::NONE;
    bool needMove_ = false;
    bool shouldMove_ = false;
    bool standup_ = true;
    bool prayed_ = false;
    bool destroyOnAttack_ = false;

    // the ragdoll
    bool thrown_ = false;
    ZombieAnimation beforeExplodeANim_ = ZombieAnimation::NONE;  // her pose when the explosion threw her
    std::vector<bool> boneTriggers_;                             // the bones' colliders as the scene set them

    // perception
    bool canSeePlayer_ = false;
    bool lastSightEmitted_ = false;  // the sight last traced
    bool sawPlayerHiding_ = false;
    float distanceToPlayer_ = 0.0f;
    float timerLostSeenPlayer_ = 0.0f;  // game time when she last began chasing a spotted player
    float currentNoiseDistance_ = 0.0f;
    float noiseDistanceToNunAtNoiseMoment_ = 0.0f;
    objectType lastNoiseType_ = objectType::LOCKER;

    // targets
    Vector3 targetPosition_{0.0f};    // where the player was last known
    Vector3 openDoorPosition_{0.0f};  // the standing point of the door she walks to
    Vector3 lastNoisePosition_{0.0f};
    Vector3 gizmoPosition_{0.0f};
    Ref<Transform> currentRandomPoint_;  // where her random way leads
    Ref<Transform> currentHidePositionToDiscover_;
    Ref<OpenCloseBehaviour> doorTarget_;
    std::optional<PositionData> beforeComunZone_;

    // getting stuck: so far she must get on a way within so long, or she gives it up
    Vector3 headwayFrom_{0.0f};
    float withoutHeadway_ = 0.0f;
};

}  // namespace compline
