/*
 * Registers the flow components under text names and binds their scene fields to class members, so
 * that scene content can create and fill them. Each text is a key that has to match the content,
 * while the member beside it can be renamed freely in code. A component registered without fields
 * takes nothing from the scene and gets its state at run time.
 */
#include "game/GameComponents.h"
#include "game/flow/AnalyticsTrigger.h"
#include "game/flow/CinematicsManager.h"
#include "game/flow/DayCycle.h"
#include "game/flow/GameManager.h"
#include "game/flow/ProgressManager.h"
#include "game/flow/SceneExit.h"
#include "game/flow/SettingsController.h"
#include "game/flow/TransitionManager.h"
#include "game/world/MasterKeyBehaviour.h"
#include "game/world/TouchExitBehaviour.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldCodec.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"

namespace compline {

void RegisterFlowComponents(ComponentRegistry& registry) {
    // The day is a scene field, so the content can set which day a game begins on.
    registry.Register<ProgressManager>("ProgressManager")
        .Field("lightState", &ProgressManager::lightState)
        .Field("schoolOpened", &ProgressManager::schoolOpened)
        .Field("day", &ProgressManager::day);
    // No fields: the delays are constants and the day is kept in ProgressManager.
    registry.Register<DayCycle>("DayCycle");
    // Whether the first move is skipped is set by a call in code, so it is not offered as a field.
    registry.Register<GameManager>("GameManager");
    registry.Register<TransitionManager>("TransitionManager")
        .Field("fadeBackground", &TransitionManager::fadeBackground)
        .Field("mCanvas", &TransitionManager::mCanvas)
        .Field("content", &TransitionManager::content)
        .Field("informationTexts", &TransitionManager::informationTexts);
    registry.Register<SettingsController>("SettingsController");
    registry.Register<SceneExit>("SceneExit");
    registry.Register<MenuButton>("MenuButton").Field("SceneName", &MenuButton::SceneName);

    // the endings: the cinematics with their clip events, and the exit that starts the escape
    registry.Register<CinematicsManager>("CinematicsManager")
        .Field("camera", &CinematicsManager::camera)
        .Field("gameCam", &CinematicsManager::gameCam)
        .Field("blackScreen", &CinematicsManager::blackScreen)
        .Field("nunPositionInGameOver01", &CinematicsManager::nunPositionInGameOver01)
        .Field("gameover1AnimationParent", &CinematicsManager::gameover1AnimationParent)
        .Field("gameOver1AnimationObject", &CinematicsManager::gameOver1AnimationObject)
        .Field("gameOver1Anim", &CinematicsManager::gameOver1Anim)
        .Field("mask", &CinematicsManager::mask)
        .Field("exitSchoolCameraPosition", &CinematicsManager::exitSchoolCameraPosition)
        .Field("exitSchoolCameraRotation", &CinematicsManager::exitSchoolCameraRotation)
        .Field("laundryDoor", &CinematicsManager::laundryDoor)
        .Field("cartel", &CinematicsManager::cartel)
        .Field("nunMask", &CinematicsManager::nunMask)
        .Field("source", &CinematicsManager::source);
    // Neither event class needs references: both register their messages in Awake, and the mask
    // swap finds its objects through the CinematicsManager instance.
    registry.Register<CinematicaCameraAnimationEvents>("CinematicaCameraAnimationEvents");
    registry.Register<LaundryAnimationEvents>("LaundryAnimationEvents");
    // The field is an enum whose names are listed in its EnumNames table; a new type needs an
    // entry there to have a name.
    registry.Register<AnalyticsTrigger>("AnalyticsTrigger").Field("type", &AnalyticsTrigger::type);
    // Base gives the parent by its registered name, so that text must agree with the parent's own
    // registration, which is not made in this function.
    registry.Register<MasterKeyBehaviour>("MasterKeyBehaviour").Base("TakeableObject");
    registry.Register<TouchExitBehaviour>("TouchExitBehaviour")
        .Base("TouchableElement")
        .Field("anim", &TouchExitBehaviour::anim);
}

}  // namespace compline
