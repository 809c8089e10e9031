#include "game/world/ElevatorBehaviour.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "game/audio/AudioManager.h"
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
    if (instance == this) instance = nullptr;
}

void ElevatorBehaviour::TraceStep(const char* step) const {
    const std::size_t items = cagetrigger ? cagetrigger->currentItems.size() : 0;
    world().trace().Emit("elevator", {{"step", step}, {"load", currentWeight}, {"items", items}});
}

// the load

void ElevatorBehaviour::UpdateWeight(const std::vector<Ref<Collider>>& items) {
    float weight = 0.0f;
    for (const Ref<Collider>& item : items)
        if (item)
            if (const TakeableObject* takeable = item->GetComponent<TakeableObject>())
                weight += takeable->weight;
    currentWeight = weight;
    TurnNeedle(weight);
    TraceStep("load");
    if (works || weight < kRepairWeight) return;
    AudioManager::Play("gears");
    Repair("weight");
    Say("elevator_fix_weight");
    UseElevator();
}

void ElevatorBehaviour::TurnNeedle(const float weight) {
    if (!aguja) return;
    const float z = kNeedleEmpty + (kNeedleFull - kNeedleEmpty) * Math::Clamp01(weight / kRepairWeight);
    Tweens::RotateLocal(*aguja, Vector3(kNeedleTilt, 0.0f, z), kNeedleSeconds);
}

void ElevatorBehaviour::Repair(const char* how) {
    works = true;
    world().trace().Emit("elevator", {{"step", "repaired"}, {"how", how}, {"load", currentWeight}});
}

// the trip

void ElevatorBehaviour::UseElevator() {
    busy = true;
    StartRoutine("GoDown", GoDown());
}

float ElevatorBehaviour::GoDownLength() const {
    const AnimationClip* clip = anim ? anim->GetClip(kGoDown) : nullptr;
    return clip != nullptr ? clip->length() : 0.0f;
}

void ElevatorBehaviour::PlayOnCage(const std::shared_ptr<const AudioClip>& clip) {
    if (!cageAudioSource) return;
    cageAudioSource->clip = clip;
    cageAudioSource->Play();
}

Routine ElevatorBehaviour::GoDown() {
    PlayOnCage(loopClip);
    if (anim) {
        AnimationState& down = (*anim)[kGoDown];
        down.time = 0.0f;
        down.speed = 1.0f;
        anim->Play(kGoDown);
    }
    TraceStep("down");
    co_await Wait(GoDownLength());

    if (MessagesManager::instance != nullptr)
        MessagesManager::instance->ShowMessage("elevator_on_use",
                                               std::to_string(static_cast<int>(kSecondsAtTheBottom)));
    PlayOnCage(finishClip);
    TraceStep("bottom");
    co_await Wait(kSecondsAtTheBottom);
    StartRoutine("GoUp", GoUp());
}

Routine ElevatorBehaviour::GoUp() {
    if (!noteUsed) {
        noteUsed = true;
        if (helpNote) helpNote->SetActive(true);
    }
    PlayOnCage(loopClip);
    if (cagetrigger && cagetrigger->IsMaterialForDoll()) BuildExplosiveDoll();
    co_await NextFrame();

    if (anim) {
        AnimationState& down = (*anim)[kGoDown];
        down.SetNormalizedTime(1.0f);
        down.speed = -1.0f;
        anim->Play();
    }
    TraceStep("up");
    co_await Wait(GoDownLength());

    PlayOnCage(finishClip);
    busy = false;
    TraceStep("arrived");
}

void ElevatorBehaviour::BuildExplosiveDoll() {
    if (!explosiveBomb || !cagetrigger) return;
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

}  // namespace compline
