#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "game/nun/NunState.h"
#include "game/nun/NunTarget.h"
#include "game/nun/PositionData.h"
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
class TakeableObject;
class Text;

// The Nun: a path-following agent that is given destinations and speeds, never moved by hand. Her
// behaviour is a state machine driven by a decision step five times a second, by the noises other
// objects report to her and by routines for her longer reactions. The class is split by concern:
// ZombieBehaviour.cpp (state, decision step, idling), ZombieMovement.cpp (targets, gaits, speeds),
// ZombiePerception.cpp (sight, hearing, the doll), ZombieDoors.cpp (doors, crawling, pushing) and
// ZombieAttack.cpp (attack, resets, prayer).
class ZombieBehaviour : public NavAgent {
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

    // scene fields: the school's points she uses
    Ref<Transform> prayPosition;        // where she prays
    Ref<Transform> ritualPrayPosition;  // where she kneels in the final ritual scene
    Ref<GameObject> devilNote;          // the note her prayer writes the room code on
    Ref<Text> devilNoteTxt;             // the code text on the note
    bool cantAttack = false;            // the day reset leaves her where she is

    // scene fields: what her rays see
    LayerMask layersToCheckCrawlEntrance;
    LayerMask layersToCheckifSeePlayer;
    LayerMask layersToCheckCrawling;
    float distanceToSeePlayer = 10.0f;  // the sight ray's length; the difficulty sets it

    // state, shared with the rest of the Nun and the school
    NunState state() const { return state_; }
    void SetState(NunState state);  // a new value keeps the old one in beforeState
    NunState beforeState() const { return beforeState_; }
    NunTarget targetType() const { return targetType_; }
    void SetTargetType(NunTarget target);
    ZombieAnimation animState = ZombieAnimation::NONE;         // the pose she is in
    ZombieAnimation desiredAnimState = ZombieAnimation::NONE;  // the gait for her next path
    NunState beforePlayerDiedState = NunState::NONE;           // the state when she was last blocked
    bool needMove = false;    // she wants to move: the next computed path lets her go
    bool shouldMove = false;  // she may move now; without it her speed is 0
    bool blocked = false;     // the decision step does nothing; every reset clears it
    bool standup = true;      // she stands, or crawls
    bool prayed = false;      // once per game

    // perception
    bool canSeePlayer = false;          // the sight ray reached the player at the last decision step
    mutable bool isInFov = false;       // the last field-of-view test
    bool sawPlayerHiding = false;       // decided when the child hides, cleared when it comes out
    float distanceToPlayer = 0.0f;      // metric, from the player's feet to hers
    float timerLostSeenPlayer = 0.0f;   // game time when she last began chasing a spotted player
    float currentNoiseDistance = 0.0f;  // the hearing range
    float noiseDistanceToNunAtNoiseMoment = 0.0f;
    objectType lastNoiseType = objectType::LOCKER;  // recorded only

    // targets
    Vector3 targetPosition{0.0f};                  // where the player was last known
    Vector3 openDoorPosition{0.0f};                // the standing point of the door she walks to
    Vector3 lastNoisePosition{0.0f};               // where the last noise she accepted came from
    Vector3 gizmoPosition{0.0f};                   // the last destination with no walkable point near it
    Ref<Transform> currentRandomPoint;             // where her random way leads
    Ref<Transform> currentHidePositionToDiscover;  // where she uncovers a quick hiding spot
    Ref<OpenCloseBehaviour> doorTarget;            // the door she is going to open
    std::optional<PositionData> beforeComunZone;   // the common zone chosen last
    bool destroyOnAttack = false;                  // the running attack breaks the hiding place

    // The metric of every distance she measures: across the ground on one floor; straight through
    // and 5 more between floors.
    static float GetDistanceBetween(const Vector3& from, const Vector3& to);

    // the decision loop
    void DoingIA();  // starts the loop: a step every 0.2 s
    void IA();       // one decision step

    // chasing
    void StartFollowingPlayer();
    void StartFollowingLastSeenPosition();

    // idling
    void StartIdle();
    float CrossFadeIdle();  // the idle clip's length
    void StartLookingAround();

    // reaching a target
    void TryToSetTargetPosition(const Vector3& position);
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
    bool IsInFOV() const;         // the player is within her field of view; kept in isInFov
    bool IsInPlayersFOV() const;  // she is within the current character's field of view
    void OnSeenPlayer();          // the sighting reaction
    void StartLookingDoll();
    void StopLookingDoll();

    // hearing
    void OnDidNoiseWithObject(const Vector3& position, float distance);  // a loose object's noise
    void AddNoise(const Vector3& position, float distance, std::string_view noiseName);
    void NoiseBehaviour();     // starts the hearing range's decay
    void HeardNoiseRoutine();  // the hearing reaction
    void StartFollowingHeardPosition();

    // doors
    void OnUsedDoor(OpenCloseBehaviour& door);  // the player closed a door
    void CheckDoorInNextNodes();
    void StartGoToDoor();
    void OpeningDoor();  // the door routine
    void FixOpeningDoor();

    // crawling
    void CheckNeedCrawl(float reach);
    void StartCrawl();
    void CheckCrawling();
    void EndCrawl();
    void UpdateStandUp(bool stand);

    // attack, reset and prayer
    void AttackPlayer(bool destroyHide);
    void DestroyTarget();
    void Reset();  // the capture is over: the day panel
    void BlockNun();
    void ResetNun();
    void RecoverNun();
    void AfterNunAttack();
    void StartGoToPray();
    void StartPraying();
    void SetPrayingInRitual();

    // body
    Vector3 feet() const override;

    // lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override;

protected:
    void OnPathComplete(const NavPath& path) override;

private:
    // A way she walks without getting anywhere (a chair wedged against a table in her path) is
    // given up after a while: she idles and chooses again.
    void GiveUpWhenStuck();
    Vector3 headwayFrom_{0.0f};
    float withoutHeadway_ = 0.0f;
    // What choosing a point of a place came to.
    enum class PointChoice { Chosen, NoNode, NotWalkable };

    // the decision step, by concern
    void RefreshSight();
    void ReactToSight();
    void ActOnState();
    void SearchHide();
    void ChasePlayer();
    void FollowLastSeenPosition();
    void FollowLastHeardPosition();
    float SecondsSinceLostSeenPlayer() const;

    // choosing
    PointChoice GoToPointOf(const PositionData& place, const PositionData* zone);
    void GoToNearestRoomFrom(const Vector3& position);
    std::optional<Vector3> PlayerPosition() const;
    MyController* Player() const;
    bool IsPlayerHidden() const;
    bool CanHearIn(NunState state) const;

    // presentation
    void StopReactions();
    void KillTweens();
    void PlayVoice(std::string_view name);  // from the sound table, with a random digit 1 to 3 added
    void PlayNamedSound(std::string_view name);
    void CrossFade(std::string_view clip);
    float ClipLength(std::string_view clip) const;
    void SetModelHeight(float height);
    void SetAnimState(ZombieAnimation pose);
    void SetFeetHeight(float height);
    void FaceTowards(const Vector3& point);  // at once, about the vertical
    Tween TurnTowards(const Vector3& point, float seconds);
    Tween TurnAlong(const Vector3& direction, float seconds);
    void EmitSight();

    // routines, each started under the name of the operation that starts it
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

    NunState state_ = NunState::NONE;
    NunState beforeState_ = NunState::NONE;
    NunTarget targetType_ = NunTarget::NONE;
    bool lastSightEmitted_ = false;
};

}  // namespace compline
