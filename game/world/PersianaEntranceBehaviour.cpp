/*
 * Works a shutter from its button: a touch presses the button, and the first one with lightState
 * on also passes to the openable's own touch and sets opened. Without power the touch ends in a
 * message and opened stays false, so a later press can still raise it. Saving takes the base's
 * record and adds opened.
 */
#include "game/world/PersianaEntranceBehaviour.h"

#include <optional>

#include "game/flow/ProgressManager.h"
#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/interface/MessagesManager.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace compline {

namespace {

constexpr float kButtonTravel = 0.011f;  // how far the button sinks into its plate
constexpr float kButtonStroke = 0.15f;   // seconds in, and as many out

}  // namespace

void PersianaEntranceBehaviour::Touched(const bool byPlayer, const bool trapPlayer) {
    PressButton();
    if (opened) return;
    if (ProgressManager::instance == nullptr || !ProgressManager::instance->lightState) {
        if (MessagesManager::instance != nullptr)
            MessagesManager::instance->ShowMessage("entrance_button_description");
        return;
    }
    OpenCloseBehaviour::Touched(byPlayer, trapPlayer);
    opened = true;
}

void PersianaEntranceBehaviour::PressButton() {
    if (!button) return;
    Tweens::Kill(*button, true);  // a press in progress ends at rest first
    // Taken after the kill and only once, so quick presses cannot shift the rest position.
    if (!buttonRestZ_) buttonRestZ_ = button->localPosition().z;
    const float rest = *buttonRestZ_;
    Tweens::MoveLocalZ(*button, rest - kButtonTravel, kButtonStroke).SetEase(Ease::Linear);
    // The delay keeps the two moves apart: in until 0.15 s, back at rest by 0.30 s.
    Tweens::MoveLocalZ(*button, rest, kButtonStroke).SetEase(Ease::Linear).SetDelay(kButtonStroke);
}

// saving

void PersianaEntranceBehaviour::Save(SaveWriter& out) const {
    OpenCloseBehaviour::Save(out);
    out.Bool("opened", opened);
}

SaveRestore PersianaEntranceBehaviour::Load(const SaveReader& in) {
    SaveRestore shutter = OpenCloseBehaviour::Load(in);
    const bool raised = in.Bool("opened");
    if (!in.ok()) return {};
    return [this, shutter = std::move(shutter), raised] {
        shutter();
        opened = raised;
    };
}

}  // namespace compline
