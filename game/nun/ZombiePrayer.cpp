// The Nun's one prayer: she walks to the pray point, kneels, and her prayer writes the room code on
// the note; and her kneeling in the final ritual scene.
#include <string>

#include <nlohmann/json.hpp>

#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/interface/MessagesManager.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/world/RoomCodeBehaviour.h"
#include "game/world/SkeletonBehaviour.h"
#include "platform/anim/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Text.h"

namespace compline {
namespace {

constexpr float kPrayReach = 0.3f;
constexpr float kFacePrayPoint = 0.3f;
constexpr float kBeforeSinging = 1.0f;
constexpr float kPrayerLength = 20.0f;
constexpr int kCodeDigits = 4;
constexpr int kCodeDigitEnd = 9;  // digits are drawn from 0 to 8

}  // namespace

// Passing through the pray zone once the skeleton is complete, she goes to pray, unless she has
// prayed already or has the child in sight.
void ZombieBehaviour::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("PrayZone") || prayed_ || canSeePlayer_) return;
    if (SkeletonBehaviour::instance != nullptr && SkeletonBehaviour::instance->CanPray()) StartGoToPray();
}

void ZombieBehaviour::StartGoToPray() {
    StopReactions();
    StartWalking(false);
    needMove_ = true;
    SetState(NunState::GO_TO_PRAY);
    SetTargetType(NunTarget::PRAY);
}

void ZombieBehaviour::WalkToPrayPoint() {
    if (!prayPosition) {
        StartIdle();
        return;
    }
    TryToSetTargetPosition(prayPosition->position());
    if (GetDistanceBetween(prayPosition->position(), feet()) < kPrayReach) StartPraying();
}

void ZombieBehaviour::StartPraying() {
    Run(NunRoutine::StartPraying, Praying());
}

Routine ZombieBehaviour::Praying() {
    StopReactionsBut(NunRoutine::OnSeenPlayer);
    shouldMove_ = needMove_ = false;
    SetState(NunState::PRAYING);
    canMove = false;
    CrossFade("start_pray");
    if (anim) anim->PlayQueued("idle_pray");
    if (prayPosition) TurnAlong(prayPosition->forward(), kFacePrayPoint);
    co_await Wait(kBeforeSinging);

    PlayVoice("praying_0");
    if (MessagesManager::instance != nullptr) MessagesManager::instance->ShowMessage("nun_start_pray");
    if (devilNote) devilNote->SetActive(true);
    prayed_ = true;
    std::string code;
    for (int digit = 0; digit < kCodeDigits; ++digit)
        code += std::to_string(random().Range(0, kCodeDigitEnd));
    if (codeBehaviour) codeBehaviour->SetCode(code);
    if (devilNoteTxt) devilNoteTxt->SetText(code);
    world().trace().Emit("puzzle", {{"object", "devilNote"}, {"step", "code"}, {"code", code}});
    co_await Wait(kPrayerLength);

    canMove = true;
    StartIdle();
}

void ZombieBehaviour::SetPrayingInRitual() {
    SetState(NunState::NONE);
    if (ritualPrayPosition) {
        transform().SetPosition(ritualPrayPosition->position());
        const Vector3 forward = ritualPrayPosition->forward();
        if (Math::Magnitude(forward) > 0.0f) transform().SetRotation(Math::LookRotation(forward));
    }
    if (anim) anim->Play("idle_pray");
}

// saving

void ZombieBehaviour::Save(SaveWriter& out) const {
    out.Bool("prayed", prayed_);
    out.Bool("note", devilNote && devilNote->activeSelf());
    out.Text("noteText", devilNoteTxt ? devilNoteTxt->text() : std::string());
    out.Bool("glasses", wearingGlasses);
}

SaveRestore ZombieBehaviour::Load(const SaveReader& in) {
    const bool hasPrayed = in.Bool("prayed");
    const bool noteShown = in.Bool("note");
    const std::string written = in.Text("noteText");
    const bool glassesOn = in.Bool("glasses");
    if (!in.ok()) return {};
    return [this, hasPrayed, noteShown, written, glassesOn] {
        prayed_ = hasPrayed;
        wearingGlasses = glassesOn;  // once blown off they lie where they fell, a thing of their own
        if (devilNote) devilNote->SetActive(noteShown);
        if (devilNoteTxt) devilNoteTxt->SetText(written);
    };
}

}  // namespace compline
