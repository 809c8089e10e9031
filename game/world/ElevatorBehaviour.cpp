/*
 * Weighs the cage's load, repairs the elevator once that load is heavy enough, and runs the trip
 * as a chain of routines: GoDown starts AtTheBottom, which starts GoUp. The current leg and its
 * start time are recorded as the trip goes, so that a save can store the progress and Load can
 * restart the right routine partway through. The busy flag is set from UseElevator until GoUp has
 * finished.
 */
#include "game/world/ElevatorBehaviour.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "game/audio/AudioManager.h"
#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/interface/MessagesManager.h"
#include "game/player/TakeableObject.h"
#include "game/world/ElevatorCageTrigger.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace compline {
namespace {

constexpr const char* kGoDown = "go_down";

// the gauge: 30 degrees empty, 0 at a weight of 1, -30 from the repair weight on
constexpr float kNeedleEmpty = 30.0f, kNeedleFull = -30.0f;
constexpr float kNeedleTilt = 60.0f;  // the dial leans back
constexpr float kNeedleSeconds = 0.3f;
constexpr float kHeaviestLoad = 1000.0f;  // more than the school's things weigh together

void Say(const std::string& term) {
    if (MessagesManager::instance != nullptr) MessagesManager::instance->ShowMessage(term);
}

}  // namespace

ElevatorBehaviour* ElevatorBehaviour::instance = nullptr;

void ElevatorBehaviour::Awake() {
    instance = this;
    works = false;
}

void ElevatorBehaviour::OnDestroy() {
    // Clears the pointer only if it is still this elevator, so one that woke later keeps its
    // place.
    if (instance == this) instance = nullptr;
}

void ElevatorBehaviour::TraceStep(const char* step) const {
    const std::size_t items = cagetrigger ? cagetrigger->currentItems.size() : 0;
    world().trace().Emit("elevator", {{"step", step}, {"load", currentWeight}, {"items", items}});
}

// the load

void ElevatorBehaviour::UpdateWeight(const std::vector<Ref<Collider>>& items) {
    // The sum is made afresh from the whole list, so things taken out stop counting. Dead
    // references and colliders without a TakeableObject add nothing.
    float weight = 0.0f;
    for (const Ref<Collider>& item : items)
        if (item)
            if (const TakeableObject* takeable = item->GetComponent<TakeableObject>())
                weight += takeable->weight;
    currentWeight = weight;
    TurnNeedle(weight);
    TraceStep("load");
    // A single item of the default weight 5 passes the limit of 2. Once the elevator works, later
    // loads only move the needle and leave a trace.
    if (works || weight < kRepairWeight) return;
    AudioManager::Play("gears");
    Repair("weight");
    Say("elevator_fix_weight");
    UseElevator();
}

Vector3 ElevatorBehaviour::NeedleAngles(const float weight) {
    // A weight of 0.5 is a quarter of the repair weight, giving 30 - 60 * 0.25 = 15 degrees. The
    // clamp holds heavier loads at -30.
    const float z = kNeedleEmpty + (kNeedleFull - kNeedleEmpty) * Math::Clamp01(weight / kRepairWeight);
    return Vector3(kNeedleTilt, 0.0f, z);
}

void ElevatorBehaviour::TurnNeedle(const float weight) {
    if (aguja) Tweens::RotateLocal(*aguja, NeedleAngles(weight), kNeedleSeconds);
}

void ElevatorBehaviour::Repair(const char* how) {
    works = true;
    world().trace().Emit("elevator", {{"step", "repaired"}, {"how", how}, {"load", currentWeight}});
}

// the trip

void ElevatorBehaviour::UseElevator() {
    // Neither works nor busy is checked here, so the caller must decide whether a trip may start.
    busy = true;
    StartRoutine("GoDown", GoDown(0.0f));
}

float ElevatorBehaviour::GoDownLength() const {
    const AnimationClip* clip = anim ? anim->GetClip(kGoDown) : nullptr;
    // Without the clip the length is 0, and the moving legs then pass without a wait.
    return clip != nullptr ? clip->length() : 0.0f;
}

void ElevatorBehaviour::PlayOnCage(const std::shared_ptr<const AudioClip>& clip) {
    if (!cageAudioSource) return;
    cageAudioSource->clip = clip;
    cageAudioSource->Play();
}

void ElevatorBehaviour::StartLeg(const Leg leg, const float from) {
    leg_ = leg;
    // Backdates the start: resuming 3 seconds in at time 100 stores 97, so at time 101 the leg is
    // 4 seconds old.
    legStartedAt_ = time().timeAsDouble() - from;
}

float ElevatorBehaviour::SecondsIntoLeg() const {
    return static_cast<float>(time().timeAsDouble() - legStartedAt_);
}

// Both directions use the same clip: 0 is the top and 1 the bottom, and a negative speed plays it
// upwards.
void ElevatorBehaviour::PoseCage(const float normalizedTime, const float speed) {
    if (!anim) return;
    AnimationState& down = (*anim)[kGoDown];
    down.SetNormalizedTime(normalizedTime);
    down.speed = speed;
    anim->Play(kGoDown);
}

Routine ElevatorBehaviour::GoDown(const float from) {
    StartLeg(Leg::DOWN, from);
    PlayOnCage(loopClip);
    const float length = GoDownLength();
    // With a clip of 4 seconds and from at 1, the cage starts a quarter of the way down and 3
    // seconds remain. A zero length skips the division and poses it at the bottom.
    PoseCage(length > 0.0f ? from / length : 1.0f, 1.0f);
    if (from == 0.0f) TraceStep("down");
    co_await Wait(std::max(0.0f, length - from));
    StartRoutine("AtTheBottom", AtTheBottom(0.0f));
}

Routine ElevatorBehaviour::AtTheBottom(const float from) {
    StartLeg(Leg::BOTTOM, from);
    // Only a newly begun leg shows the message and plays the stopping sound; a resumed one must
    // pose the cage itself, since GoDown has not run before it.
    if (from == 0.0f) {
        if (MessagesManager::instance != nullptr)
            MessagesManager::instance->ShowMessage("elevator_on_use",
                                                   std::to_string(static_cast<int>(kSecondsAtTheBottom)));
        PlayOnCage(finishClip);
        TraceStep("bottom");
    } else {
        PoseCage(1.0f, 1.0f);  // down at once
    }
    co_await Wait(std::max(0.0f, kSecondsAtTheBottom - from));
    StartRoutine("GoUp", GoUp(0.0f));
}

// From its start the bomb is built and the note out: a trip put back on its way up has done both.
Routine ElevatorBehaviour::GoUp(const float from) {
    if (from == 0.0f) {
        // The flag stays set, so later ascents do not bring the note out again.
        if (!noteUsed) {
            noteUsed = true;
            if (helpNote) helpNote->SetActive(true);
        }
        PlayOnCage(loopClip);
        if (cagetrigger && cagetrigger->IsMaterialForDoll()) BuildExplosiveDoll();
        // The leg is still recorded as BOTTOM during this frame, because StartLeg comes after it.
        co_await NextFrame();
    } else {
        PlayOnCage(loopClip);
    }
    StartLeg(Leg::UP, from);
    const float length = GoDownLength();
    // Mirrors the descent: 1 second into a 4 second clip the cage is at 0.75 and moving towards 0.
    PoseCage(length > 0.0f ? 1.0f - from / length : 0.0f, -1.0f);
    if (from == 0.0f) TraceStep("up");
    co_await Wait(std::max(0.0f, length - from));

    PlayOnCage(finishClip);
    busy = false;
    leg_ = Leg::NONE;
    TraceStep("arrived");
}

void ElevatorBehaviour::BuildExplosiveDoll() {
    if (!explosiveBomb || !cagetrigger) return;
    // ResetScale also restores the parent, so it has to come before the bomb is attached to the
    // cage. The local position is set after that, as it is relative to the new parent.
    explosiveBomb->ResetScale();
    Transform& bomb = explosiveBomb->transform();
    bomb.SetParent(&cagetrigger->transform());
    if (itemPosition) bomb.SetLocalPosition(itemPosition->localPosition());
    bomb.SetLocalEulerAngles(Vector3(0.0f));
    if (explosiveBomb->rb) {
        explosiveBomb->rb->SetVelocity(Vector3(0.0f));
        explosiveBomb->rb->SetKinematic(false);
    }
    explosiveBomb->gameObject().SetActive(true);
    TraceStep("bomb_built");
}

// saving

void ElevatorBehaviour::Save(SaveWriter& out) const {
    out.Bool("works", works);
    out.Float("load", currentWeight);
    out.Bool("noteUsed", noteUsed);
    out.Bool("note", helpNote && helpNote->activeSelf());
    out.Int("leg", static_cast<int>(leg_));
    // Between trips the start time is left over from the last leg, so 0 is stored in its place.
    out.Float("seconds", leg_ == Leg::NONE ? 0.0f : SecondsIntoLeg());
}

SaveRestore ElevatorBehaviour::Load(const SaveReader& in) {
    const bool repaired = in.Bool("works");
    const float load = in.Float("load", 0.0f, kHeaviestLoad);
    const bool noteOut = in.Bool("noteUsed");
    const bool noteShown = in.Bool("note");
    const Leg leg = static_cast<Leg>(in.Int("leg", static_cast<int>(Leg::NONE), static_cast<int>(Leg::UP)));
    // The extra second leaves room for a save made slightly after a leg's nominal end; the waits
    // clamp the remainder at 0.
    const float seconds = in.Float("seconds", 0.0f, std::max(kSecondsAtTheBottom, GoDownLength()) + 1.0f);
    if (!in.ok()) return {};
    return [this, repaired, load, noteOut, noteShown, leg, seconds] {
        // A routine left running would go on to start its next leg over the restored state.
        for (const char* routine : {"GoDown", "AtTheBottom", "GoUp"})
            StopRoutine(routine);
        works = repaired;
        currentWeight = load;
        if (aguja) {
            // Stops a needle turn in progress, which would otherwise pull the needle away from the
            // restored angle.
            Tweens::Kill(*aguja, false);
            aguja->SetLocalEulerAngles(NeedleAngles(load));
        }
        noteUsed = noteOut;
        if (helpNote) helpNote->SetActive(noteShown);
        busy = leg != Leg::NONE;
        // The routine started below records its own leg through StartLeg.
        leg_ = Leg::NONE;
        if (cageAudioSource) cageAudioSource->Stop();
        switch (leg) {
            case Leg::NONE:
                break;  // at the top, where the school has it
            case Leg::DOWN:
                StartRoutine("GoDown", GoDown(seconds));
                break;
            case Leg::BOTTOM:
                StartRoutine("AtTheBottom", AtTheBottom(seconds));
                break;
            case Leg::UP:
                StartRoutine("GoUp", GoUp(seconds));
                break;
        }
    };
}

}  // namespace compline
