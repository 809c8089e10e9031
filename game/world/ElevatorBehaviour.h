#pragma once

#include <memory>
#include <vector>

#include "game/flow/SavedPart.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace compline {

class Animation;
class AudioClip;
class AudioSource;
class Collider;
class ElevatorCageTrigger;
class ElevatorMechanicSystemBehaviour;
class GameObject;
class TakeableObject;
class Transform;

// The goods elevator: broken until oiled or loaded to a weight of 2, then a trip down and up at a
// press of its button. At the bottom every ordinary thing in the cage is lost; a doll, dynamite and
// a rope that rode down together come back up as the explosive doll. The gauge's needle shows the
// load.
class ElevatorBehaviour final : public Behaviour, public SavedPart {
public:
    static ElevatorBehaviour* instance;

    static constexpr float kRepairWeight = 2.0f;
    static constexpr float kSecondsAtTheBottom = 20.0f;

    // scene fields
    float currentWeight = 0;
    Ref<Transform> aguja;  // the gauge's needle
    float minRotation = 30, maxRotation = -30;
    Ref<Animation> anim;  // "go_down", its default clip
    bool works = true;    // repaired; every game starts broken
    Ref<ElevatorCageTrigger> cagetrigger;
    Ref<Transform> itemPosition;        // where the explosive doll lies in the cage
    Ref<TakeableObject> explosiveBomb;  // hidden until it is built
    bool busy = false;                  // a trip is under way
    Ref<ElevatorMechanicSystemBehaviour> mechanic;
    Ref<AudioSource> cageAudioSource;
    std::shared_ptr<const AudioClip> loopClip, finishClip;  // while the cage moves, and when it stops
    Ref<GameObject> helpNote;                               // shown from the first ascent on
    bool noteUsed = false;

    void UseElevator();  // a trip down and back
    void UpdateWeight(const std::vector<Ref<Collider>>& items);
    void Repair(const char* how);  // works from now on

    // SavedPart: repaired or not, the load on its gauge, the help note, and how far a trip under way
    // has gone; put back without a sound, the cage where the trip had brought it
    std::string_view SavedKind() const override { return "elevator"; }
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;

    // lifecycle
    void Awake() override;
    void OnDestroy() override;

private:
    enum class Leg { NONE, DOWN, BOTTOM, UP };  // of a trip, in order

    // each leg from `from` seconds into it: a trip put back goes on from where it was
    Routine GoDown(float from);
    Routine AtTheBottom(float from);
    Routine GoUp(float from);
    void StartLeg(Leg leg, float from);
    float SecondsIntoLeg() const;
    void PoseCage(float normalizedTime, float speed);
    void PlayOnCage(const std::shared_ptr<const AudioClip>& clip);
    float GoDownLength() const;
    void TurnNeedle(float weight);
    static Vector3 NeedleAngles(float weight);
    void BuildExplosiveDoll();
    void TraceStep(const char* step) const;

    Leg leg_ = Leg::NONE;
    double legStartedAt_ = 0.0;  // game time, as if the leg had started then
};

}  // namespace compline
