/*
 * Shared help for hiding places: the buttons that belong to a carried object, and a trace of each
 * hiding. The button helpers do nothing when the interface or the button is missing, so callers
 * need not check. ShowCarriedObjectButtons builds on the other two.
 */
#include "game/player/HiddenElement.h"

#include "game/interface/GameUIController.h"
#include "game/player/MyController.h"
#include "game/player/TakeableObject.h"
#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace compline {

namespace {

constexpr std::int32_t kDollItemId = 1000;

}  // namespace

void HiddenElement::ShowReleaseButton(const bool shown) {
    GameUIController* const ui = GameUIController::instance;
    if (ui != nullptr && ui->releaseButton) ui->releaseButton->SetActive(shown);
}

void HiddenElement::ShowDollButtonIfCarried(const MyController& controller, const bool hidden) {
    GameUIController* const ui = GameUIController::instance;
    // An object counts as held only while hasObjectOnHand is set, even if the reference is still
    // filled. Of held objects, only the one with id 1000 gets the doll button.
    const TakeableObject* const held = controller.hasObjectOnHand ? controller.objectOnHand.get() : nullptr;
    if (ui == nullptr || !ui->startDollButton || held == nullptr || held->id != kDollItemId) return;
    ui->startDollButton->SetActive(true);
    Transform& button = ui->startDollButton->transform();
    // With hidden true the button itself stays active and only its first child is switched off.
    if (button.childCount() > 0) button.GetChild(0).gameObject().SetActive(!hidden);
}

void HiddenElement::ShowCarriedObjectButtons(const MyController& controller) {
    if (!controller.hasObjectOnHand || !controller.objectOnHand) return;
    ShowReleaseButton(true);
    ShowDollButtonIfCarried(controller, false);
}

void HiddenElement::TraceHiding(const bool hidden) const {
    // the piece of furniture, not its hiding volume
    const Transform& place = transform().root();
    world().trace().Emit(hidden ? "hide" : "unhide", {{"place", place.gameObject().name()}});
}

}  // namespace compline
