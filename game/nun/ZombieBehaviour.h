#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "game/nun/NunState.h"
#include "game/nun/NunTarget.h"
#include "game/nun/PositionData.h"
#include "game/nun/ZombieAnimation.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/nav/NavAgent.h"

namespace compline {

class Animation;
class AudioClip;
class AudioSource;
class OpenCloseBehaviour;

// The Nun: a path-following agent that is given destinations and speeds, never moved by hand. This
// file's operations are how she reaches a target: turning a wished point into a destination or an
// idle pause when no path leads there, choosing the room or common zone she walks to next, and
// setting her gait and speed. Her decision loop and reactions build on them.
class ZombieBehaviour : public NavAgent {
public:
    static ZombieBehaviour* instance;  // the live Nun; whoever can exist without her tests it

    // scene fields
    Ref<Animation> anim;           // plays her clips by name
    Ref<AudioSource> audioSource;  // her voice
    Ref<Transform> nunModel;       // her model: its height follows her pose
    Ref<Transform> feetPosition;   // the point at her feet

    // state, shared with the rest of the Nun and the school
    NunState state() const { return state_; }
    void SetState(NunState state);  // a new value keeps the old one in beforeState
    NunState beforeState() const { return beforeState_; }
    NunTarget targetType() const { return targetType_; }
    void SetTargetType(NunTarget target);
    ZombieAnimation animState = ZombieAnimation::NONE;         // the pose she is in
    ZombieAnimation desiredAnimState = ZombieAnimation::NONE;  // the gait for her next path
    bool needMove = false;    // she wants to move: the next computed path lets her go
    bool shouldMove = false;  // she may move now; without it her speed is 0
    bool canSeePlayer = false;
    bool sawPlayerHiding = false;  // decided when the child hides, cleared when it comes out
    Ref<Transform> yaw;            // the point the camera turns to when she strikes

    // targets
    Vector3 targetPosition{0.0f};                 // where the player was last known
    Vector3 lastNoisePosition{0.0f};              // where the last noise she accepted came from
    Vector3 gizmoPosition{0.0f};                  // the last destination with no walkable point near it
    Ref<Transform> currentRandomPoint;            // where her random way leads
    std::optional<PositionData> beforeComunZone;  // the common zone chosen last

    // The metric of every distance she measures: across the ground on one floor; straight through
    // and 5 more between floors.
    static float GetDistanceBetween(const Vector3& from, const Vector3& to);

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

    // sight and hearing
    bool IsInFOV() const;         // the player is within her field of view
    bool IsInPlayersFOV() const;  // she is within the current character's field of view
    void OnDidNoiseWithObject(const Vector3& position, float distance);  // a loose object's noise
    void AddNoise(const Vector3& position, float distance, std::string_view noiseName);

    // doors
    void OnUsedDoor(OpenCloseBehaviour& door);  // an openable was used near her

    // attack, reset and prayer
    void BlockNun();
    void ResetNun();
    void RecoverNun();
    void SetPrayingInRitual();

    // idling
    void StartIdle();
    float CrossFadeIdle();  // the idle clip's length

    // body
    Vector3 feet() const override;

    // lifecycle
    void Awake() override;
    void OnDestroy() override;

protected:
    void OnPathComplete(const NavPath& path) override;

private:
    // What choosing a point of a place came to.
    enum class PointChoice { Chosen, NoNode, NotWalkable };

    // choosing
    PointChoice GoToPointOf(const PositionData& place, const PositionData* zone);
    void GoToNearestRoomFrom(const Vector3& position);
    std::optional<Vector3> PlayerPosition() const;

    // presentation
    void StopReactions();
    void PlayVoice(std::string_view name);  // from the sound table, with a random digit 1 to 3 added
    void CrossFade(std::string_view clip);
    void SetModelHeight(float height);
    void SetAnimState(ZombieAnimation pose);

    Routine Idling();

    NunState state_ = NunState::NONE;
    NunState beforeState_ = NunState::NONE;
    NunTarget targetType_ = NunTarget::NONE;
};

}  // namespace compline
