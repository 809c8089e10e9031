/*
 * Stops and restarts the school's game time through the world's time scale, keeping the `paused`
 * flag, the panel and the music in step with it. The messages registered in Awake and the app's
 * move to the background lead to OnPaused, which sets the scale to 0. OnContinue reverses it with
 * a scale of 1. BackToMenu goes through OnContinue before it asks the HUD for the menu.
 */
#include "game/interface/PauseController.h"

#include <string>

#include "game/adverts/AdsManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/MusicManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/ProgressManager.h"
#include "game/flow/TransitionManager.h"
#include "game/interface/GameUIController.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/i18n/LocalizedText.h"

namespace compline {

PauseController* PauseController::instance = nullptr;

void PauseController::Awake() {
    instance = this;
    RegisterMessage("OnPaused", [this] { OnPaused(); });
    RegisterMessage("OnContinue", [this] { OnContinue(); });
    RegisterMessage("BackToMenu", [this] { BackToMenu(); });
}

void PauseController::OnDestroy() {
    // whatever takes the school away, the next scene must not start frozen
    if (paused) world().time().SetTimeScale(1.0f);
    if (instance == this) instance = nullptr;
}

// Coming back to the foreground does not resume: the panel waits for the player.
void PauseController::OnApplicationPause(const bool goingToBackground) {
    if (goingToBackground && MayPauseInBackground()) OnPaused();
}

// Says no outside the school scene, while a transition is loading, and once the HUD has its game
// over or completed flag set. A missing transition manager or HUD does not block the pause.
bool PauseController::MayPauseInBackground() const {
    if (world().activeScene().buildIndex() != GameManager::kSchoolScene) return false;
    if (TransitionManager::instance != nullptr && TransitionManager::instance->loading) return false;
    const GameUIController* const hud = GameUIController::instance;
    return hud == nullptr || (!hud->gameOver && !hud->completed);
}

void PauseController::OnPaused() {
    AudioManager::Play("button");
    paused = true;
    ShowDay();
    if (panel) panel->SetActive(true);
    if (MusicManager::instance != nullptr) MusicManager::instance->OnPaused();
    world().time().SetTimeScale(0.0f);
    world().trace().Emit("pause", {{"paused", true}});
}

void PauseController::OnContinue() {
    AudioManager::Play("button");
    paused = false;
    if (panel) panel->SetActive(false);
    if (MusicManager::instance != nullptr) MusicManager::instance->OnContinue();
    world().time().SetTimeScale(1.0f);
    world().trace().Emit("pause", {{"paused", false}});
}

void PauseController::BackToMenu() {
    // Continuing first clears `paused` and puts the time scale back to 1, so leaving for the menu
    // does not start in stopped time. It also plays the button sound, so none is played here.
    OnContinue();
    if (GameUIController::instance != nullptr) GameUIController::instance->OnClickMenu();
    AdsManager::RequestInterstitial(AdvertMoment::PAUSE_MENU);
}

void PauseController::ShowDay() {
    if (!dayTxt) return;
    // Without a progress manager the day falls back to kFirstDay, so the term still gets a number.
    const int day =
        ProgressManager::instance != nullptr ? ProgressManager::instance->day : ProgressManager::kFirstDay;
    dayTxt->SetTerm("pause_day", std::to_string(day));
}

}  // namespace compline
