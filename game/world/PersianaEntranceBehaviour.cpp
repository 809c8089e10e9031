#include "game/world/PersianaEntranceBehaviour.h"

#include <optional>

#include "game/flow/ProgressManager.h"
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
    if (!buttonRestZ_) buttonRestZ_ = button->localPosition().z;
    const float rest = *buttonRestZ_;
    Tweens::MoveLocalZ(*button, rest - kButtonTravel, kButtonStroke).SetEase(Ease::Linear);
    Tweens::MoveLocalZ(*button, rest, kButtonStroke).SetEase(Ease::Linear).SetDelay(kButtonStroke);
}

}  // namespace compline
