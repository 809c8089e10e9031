/*
 * Toggles between walking and looking out of a window, with isInside telling which way the next
 * touch goes. The base class's Touched is not called, so a touch starts no opening or closing.
 * instance is shared by all windows: each one takes it when it initializes and again when the
 * child looks out, and leaving a window does not clear it.
 */
#include "game/world/WindowBehaviour.h"

#include "game/interface/GameUIController.h"
#include "game/player/MyController.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayersManager.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace compline {

WindowBehaviour* WindowBehaviour::instance = nullptr;

namespace {

void SetWalking(MyController* controller, const bool walking) {
    // Does nothing without a current player or its movement, so the callers need no check.
    if (controller != nullptr && controller->movement) controller->movement->SetEnabled(walking);
}

void ShowStandUpButton(const bool shown) {
    if (GameUIController::instance != nullptr && GameUIController::instance->standupButton)
        GameUIController::instance->standupButton->SetActive(shown);
}

}  // namespace

void WindowBehaviour::Initialize() {
    instance = this;
    OpenCloseBehaviour::Initialize();
}

void WindowBehaviour::Touched(const bool /*byPlayer*/, const bool /*trapPlayer*/) {
    MyController* const current = PlayersManager::Current();
    SimpleSmoothMouseLook* const look = SimpleSmoothMouseLook::instance;
    if (isInside) {
        isInside = false;
        if (look != nullptr) look->OnHideWindow();
        SetWalking(current, true);
        ShowStandUpButton(true);
    } else {
        instance = this;  // the window the child looks out of, which a capture brings it back from
        isInside = true;
        SetWalking(current, false);
        ShowStandUpButton(false);
        if (look != nullptr && camPosition) look->OnOpenWindow(camPosition->position());
    }
}

void WindowBehaviour::OnDestroy() {
    // Another window may hold the pointer by now, and it must keep it.
    if (instance == this) instance = nullptr;
}

}  // namespace compline
