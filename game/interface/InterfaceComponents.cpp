/*
 * Binds the names that scene files use to the members of the HUD controller and the message line,
 * so that loading a scene can fill in their references and numbers. Each field pairs a string with
 * a member pointer: the compiler checks the pointer but not the string, so renaming a string
 * breaks the scenes that use it.
 */
#include "game/GameComponents.h"
#include "game/interface/GameUIController.h"
#include "game/interface/MessagesManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace compline {

void RegisterInterfaceComponents(ComponentRegistry& registry) {
    // gameOver, completed and currentCountDown are left unbound, so they start from the header's
    // initialisers (false, false and 10). dollCountDown is bound, so its 60 is only the value for
    // a scene that sets none.
    registry.Register<GameUIController>("GameUIController")
        .Field("newDayPanel", &GameUIController::newDayPanel)
        .Field("gameOverPanel", &GameUIController::gameOverPanel)
        .Field("gamecompletePanel", &GameUIController::gamecompletePanel)
        .Field("j", &GameUIController::j)
        .Field("txt", &GameUIController::txt)
        .Field("blackScreen", &GameUIController::blackScreen)
        .Field("exitTxt", &GameUIController::exitTxt)
        .Field("gameComplete_menuButton", &GameUIController::gameComplete_menuButton)
        .Field("slider", &GameUIController::slider)
        .Field("actionButton", &GameUIController::actionButton)
        .Field("centerPoint", &GameUIController::centerPoint)
        .Field("standupSprite", &GameUIController::standupSprite)
        .Field("crawlSprite", &GameUIController::crawlSprite)
        .Field("releaseButton", &GameUIController::releaseButton)
        .Field("fastHiddingUI", &GameUIController::fastHiddingUI)
        .Field("standupButton", &GameUIController::standupButton)
        .Field("pauseButton", &GameUIController::pauseButton)
        .Field("joystickUI", &GameUIController::joystickUI)
        .Field("bloodDecals", &GameUIController::bloodDecals)
        .Field("interactionEnabledSprite", &GameUIController::interactionEnabledSprite)
        .Field("startDollButton", &GameUIController::startDollButton)
        .Field("countdownTxt", &GameUIController::countdownTxt)
        .Field("dollCountDown", &GameUIController::dollCountDown);
    // MessagesManager tests both references before use, so a scene may leave either one out.
    registry.Register<MessagesManager>("MessagesManager")
        .Field("label", &MessagesManager::label)
        .Field("messageLocalize", &MessagesManager::messageLocalize);
}

}  // namespace compline
