#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/flow/SavedPart.h"
#include "game/nun/PositionPlace.h"
#include "game/player/ObjectType.h"
#include "game/player/TouchableElement.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class AudioSource;
class Collider;
class NavmeshCut;
class OcclusionPortal;
class Transform;
class Tween;

// Everything that opens and closes: doors, lockers, drawers, trap doors, shutters, the lever,
// windows, the oven door. A state machine with an optional lock, a motion by kind, sounds, the noise
// the Nun hears, the walkable-area cut of the open leaf and the Nun's standing points.
class OpenCloseBehaviour : public TouchableElement, public SavedPart {
public:
    enum class openState : std::int32_t {
        OPENED = 0,
        CLOSED = 1,
        CLOSING = 2,
        OPENING = 3,
        CLOSING_AUTOMATIC = 4,
        CLOSED_BY_KEY = 5,
        CLOSED_BY_MACHINE_CODE = 6,
    };

    // scene fields
    PositionPlace place = PositionPlace::START_ROOM;  // scene data; nothing reads it
    objectType type = objectType::DOOR;
    openState state = openState::CLOSED;
    Ref<Transform> trans;  // the moving part; the own node when empty
    Vector3 rotationOpened{0.0f}, rotationClosed{0.0f};
    float openedHeight = 0, closedHeight = 0;
    bool needObjectToOpen = false;
    std::int32_t neededObjectID = 0;
    std::string needObjectKeyMessage;
    openState startingState = openState::CLOSED;
    bool canStartClosedByKey = false;
    std::string audioOpen, audioClose;
    bool closeSoundOnStart = false;
    float actionTime = 0.5f;
    float closeTime = 0.5f;
    float minHearDistance = 2, maxHearDistance = 10;
    std::vector<Ref<Transform>> openPositionForEnemie;
    Vector2 cutRectangle{0.0f};
    std::vector<Ref<TouchableElement>> linkedDoors;
    std::vector<Ref<TouchableElement>> multipleDoors;
    Ref<OcclusionPortal> portal;
    std::vector<Ref<Collider>> colliders;
    AnimationCurve openCurve, closeCurve;
    Ref<AudioSource> source;
    bool initialized = false;
    Ref<Transform> noisePos;

    // TouchableElement
    void Initialize() override;
    void Touched(bool byPlayer, bool trapPlayer) override;
    virtual void OnFinishAction();

    void Reset();  // back to the starting state without motion
    void FlickDoor(bool byPlayer);
    void FinishUnlockingDoor();
    void NoiseAtClose();
    void SetColliders(bool solid);
    void InitDelayed();

    // queries for the Nun
    Transform* GetNearestEnterPosition(const Vector3& point) const;
    Transform* GetOppositePosition(const Transform* pos) const;
    Transform* GetRandomEnterPosition() const;
    Vector3 GetNoisePosition() const;

    // SavedPart: the state at rest (a running motion counts as done), the lock drawn at the start
    // and whether it can be used; put back without motion, sound or noise
    std::string_view SavedKind() const override { return "openable"; }
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;

protected:
    void SetState(openState to, bool byPlayer);                      // every change is traced
    void PutBack(openState saved, openState starting, bool usable);  // as Load's restore does
    void StopMotion();                                               // the running motion stops where it is

private:
    // touching, by state
    bool UnlockWithHeldKey(bool byPlayer);  // false when the hand holds no key for this lock
    void RattleLock(bool byPlayer);
    void Open(bool byPlayer);
    void Close(bool byPlayer, bool trapPlayer);

    // motions
    void StartOpeningMotion();
    void StartClosingMotion(float duration);
    Tween Turn(const Vector3& euler, float duration, const AnimationCurve& curve);
    Tween Finish(Tween tween);  // OnFinishAction when it completes

    // sounds
    void PlayOwnSound(const std::string& name);
    void PlaySoundByName(const std::string& name) const;

    // the walkable-area cut: active only while open
    void CollapseCut();
    void RestoreCut();

    void ApplyStartingState();    // pose, lock draw and state
    void PoseAtRest(bool slide);  // the moving part where the state at rest has it
    bool IsClosedAtRest() const { return state == openState::CLOSED || state == openState::CLOSED_BY_KEY; }
    bool IsSliding() const;

    Ref<NavmeshCut> cut_;
    bool lastByPlayer_ = false;  // who started the running motion
};

template <>
struct EnumNames<OpenCloseBehaviour::openState> {
    using S = OpenCloseBehaviour::openState;
    static constexpr std::pair<S, std::string_view> entries[] = {
        {S::OPENED, "OPENED"},
        {S::CLOSED, "CLOSED"},
        {S::CLOSING, "CLOSING"},
        {S::OPENING, "OPENING"},
        {S::CLOSING_AUTOMATIC, "CLOSING_AUTOMATIC"},
        {S::CLOSED_BY_KEY, "CLOSED_BY_KEY"},
        {S::CLOSED_BY_MACHINE_CODE, "CLOSED_BY_MACHINE_CODE"},
    };
};

}  // namespace compline
