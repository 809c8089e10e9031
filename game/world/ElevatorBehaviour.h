#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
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
class ElevatorBehaviour final : public Behaviour {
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

    // lifecycle
    void Awake() override;
    void OnDestroy() override;

private:
    Routine GoDown();
    Routine GoUp();
    void PlayOnCage(const std::shared_ptr<const AudioClip>& clip);
    float GoDownLength() const;
    void TurnNeedle(float weight);
    void BuildExplosiveDoll();
    void TraceStep(const char* step) const;
};

}  // namespace compline
