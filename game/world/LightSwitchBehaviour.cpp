/*
 * Runs a lever that lights a lamp once a fitting part is set in it. Until then a finished lift
 * ends in one of three ways: with an empty hand the lever drops at once, with a wrong part it
 * drops after a second, and with a valid one SetPart fits the part for good. After that hasItem
 * makes Touched do nothing, and the lamp follows the lever's position.
 */
#include "game/world/LightSwitchBehaviour.h"

#include <algorithm>

#include "game/audio/AudioManager.h"
#include "game/flow/ProgressManager.h"
#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/player/MyController.h"
#include "game/player/TakeableObject.h"
#include "game/world/Puzzle.h"
#include "game/world/SkeletonLightBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/tween/Tweens.h"

namespace compline {

namespace {

constexpr float kWrongPartHeld = 1.0f;  // seconds up before a wrong part lets the lever fall

}  // namespace

void LightSwitchBehaviour::Initialize() {
    SwitchLamp(false);
    OpenCloseBehaviour::Initialize();
}

void LightSwitchBehaviour::Touched(const bool byPlayer, bool /*trapPlayer*/) {
    if (!hasItem) OpenCloseBehaviour::Touched(byPlayer, false);
}

// Runs at both ends of the motion. An empty-handed touch passes here twice: up, where it calls
// Touched to fall, then down, where the description is shown.
void LightSwitchBehaviour::OnFinishAction() {
    OpenCloseBehaviour::OnFinishAction();
    const bool up = state == openState::OPENED;
    if (!hasItem) {
        // With something in hand only the upper end matters; reaching the lower end does nothing
        // more.
        if (puzzle::HeldObject() != nullptr) {
            if (up) StartRoutine("TrySetItem", TrySetItem());
        } else if (up) {
            OpenCloseBehaviour::Touched(true, false);  // nothing to set: it falls straight back
        } else {
            puzzle::Say("lever_description");
        }
        return;
    }
    SwitchLamp(up);
}

Routine LightSwitchBehaviour::TrySetItem() {
    TakeableObject* const held = puzzle::HeldObject();
    if (held == nullptr) co_return;
    if (std::find(validIds.begin(), validIds.end(), held->id) == validIds.end()) {
        // held is not used after the wait, so the outcome stays the same even if the hand changes
        // in that second.
        co_await Wait(kWrongPartHeld);
        FallBackWithoutTouch();
        puzzle::Say("lever_try");
        puzzle::Trace(*this, "wrong_part");
        co_return;
    }
    SetPart(*held);
}

// The fall after a wrong part goes around Touched: no closing noise, no report to the Nun.
void LightSwitchBehaviour::FallBackWithoutTouch() {
    SetState(openState::CLOSING, false);
    StopMotion();
    // The Ref is tested when the tween ends, so a lever destroyed in mid-fall gets no call.
    Ref<LightSwitchBehaviour> self(this);
    Tweens::RotateLocal(*trans, rotationClosed, actionTime, RotateMode::FastBeyond360).OnComplete([self] {
        if (self) self->OnClosedAutomatically();
    });
}

// OnFinishAction is not called here, so the lever's description does not follow the lever_try
// message.
void LightSwitchBehaviour::OnClosedAutomatically() {
    SwitchLamp(false);
    SetState(openState::CLOSED, false);
    SetColliders(true);
}

void LightSwitchBehaviour::SetPart(TakeableObject& part) {
    currentItem = &part;
    hasItem = true;
    if (ProgressManager::instance != nullptr) ProgressManager::instance->SwitchLightOn();
    puzzle::Say("lever_success");
    if (cable) cable->SetActive(true);
    puzzle::Trace(*this, "power_on", {{"part", part.name()}, {"id", part.id}});
    // Comes after the trace, which still reads the part's name and id.
    Destroy(part.gameObject());
    MyController* const player = puzzle::Player();
    puzzle::EmptyHand();
    if (player != nullptr) player->OnObjectUsed();
    interactuable = false;
    SwitchLamp(true);
    if (skl) skl->OnLightEnabled();
    AudioManager::Play("generator_on");
}

void LightSwitchBehaviour::SwitchLamp(const bool on) {
    if (l) l->SetEnabled(on);
}

// saving

void LightSwitchBehaviour::Save(SaveWriter& out) const {
    OpenCloseBehaviour::Save(out);
    out.Bool("hasItem", hasItem);
}

SaveRestore LightSwitchBehaviour::Load(const SaveReader& in) {
    SaveRestore lever = OpenCloseBehaviour::Load(in);
    const bool partSet = in.Bool("hasItem");
    if (!in.ok()) return {};
    return [this, lever = std::move(lever), partSet] {
        // Stops a pending wrong-part wait, which would otherwise let the restored lever fall.
        StopRoutine("TrySetItem");
        lever();
        hasItem = partSet;
        if (cable) cable->SetActive(partSet);
        // Placed after lever(), since it reads the restored state.
        SwitchLamp(partSet && state == openState::OPENED);
        if (partSet && skl) skl->OnLightEnabled();
    };
}

}  // namespace compline
