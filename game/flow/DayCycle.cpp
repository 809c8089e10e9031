/*
 * Runs the loop of days: StartDay prepares the school, announces the day and saves it, and EndDay
 * either schedules the next StartDay or loses the game. The day number is read from
 * ProgressManager, and counts as the first day when there is none. A continued game takes the same
 * path as a fresh morning, with its saved state restored around the reset.
 */
#include "game/flow/DayCycle.h"

#include "game/adverts/AdsManager.h"
#include "game/flow/CinematicsManager.h"
#include "game/flow/ProgressManager.h"
#include "game/flow/SaveSystem.h"
#include "game/flow/SavedKeys.h"
#include "game/interface/GameUIController.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/NoiseBehaviour.h"
#include "game/player/PlayersManager.h"
#include "platform/core/World.h"

namespace compline {

DayCycle* DayCycle::instance = nullptr;

void DayCycle::Awake() {
    instance = this;
}

void DayCycle::Start() {
    // day 1 starts through the same path as every later day
    Invoke("StartDay", kFirstDayDelay, [this] { StartDay(); });
}

void DayCycle::OnDestroy() {
    if (instance == this) instance = nullptr;
}

int DayCycle::day() const {
    return ProgressManager::instance != nullptr ? ProgressManager::instance->day : ProgressManager::kFirstDay;
}

bool DayCycle::isLastDay() const {
    return day() >= ProgressManager::kLastDay;
}

void DayCycle::EndDay() {
    // Traced with the day that is ending, before the count moves on. Ending day 4 of 5 traces 4,
    // raises the day to 5 and shows the night; ending day 5 leaves the count alone and loses the
    // game.
    world().trace().Emit("day_end", {{"day", day()}});
    GameUIController* const hud = GameUIController::instance;
    if (hud != nullptr) hud->ClearDay();
    if (isLastDay()) {
        LoseTheGame();
        return;
    }
    // Raised before the night's wait, so whatever reads the day during those three seconds already
    // sees the coming one.
    if (ProgressManager::instance != nullptr) ++ProgressManager::instance->day;
    if (hud != nullptr) hud->ShowNight();
    Invoke("StartDay", kNextDayDelay, [this] { StartDay(); });
    AdsManager::RequestInterstitial(AdvertMoment::NEW_DAY);
}

void DayCycle::StartDay() {
    SaveSystem* const saves = SaveSystem::Of(world());
    // a continued game puts the school back as it was saved, around the reset every day has
    const std::optional<SaveSystem::Resume> resume = saves != nullptr ? saves->ResumeTheGame() : std::nullopt;
    // The reset overwrites the Nun, the child and the traps, so a saved state that must survive it
    // belongs in the second group, which runs afterwards.
    if (resume)
        for (const SaveRestore& restore : resume->before)
            restore();
    ResetForTheDay();
    if (resume)
        for (const SaveRestore& restore : resume->after)
            restore();
    world().trace().Emit("day", {{"day", day()}});
    if (GameUIController::instance != nullptr) GameUIController::instance->ShowDay(day(), isLastDay());
    // Saved last, so that the record holds the school after both the reset and the restores.
    if (saves != nullptr) saves->SaveTheDay();
}

void DayCycle::ResetForTheDay() {
    if (ZombieBehaviour::instance != nullptr) ZombieBehaviour::instance->ResetNun();
    // the child wakes in the start room with its door shut
    if (PlayersManager::instance != nullptr) PlayersManager::instance->StartChild();
    // each fired noise trap is set again with even odds
    for (NoiseBehaviour* trap : world().FindObjectsOfType<NoiseBehaviour>())
        trap->Reset();
}

void DayCycle::LoseTheGame() {
    // The save goes before the cinematic starts, so a game that is lost cannot be continued by
    // leaving during the ending.
    if (SaveSystem* const saves = SaveSystem::Of(world())) saves->DeleteSave();
    if (world().hasStore()) SavedKeys::IncrementGameOver(world().store());
    if (GameUIController::instance != nullptr) GameUIController::instance->gameOver = true;
    if (CinematicsManager::instance != nullptr) CinematicsManager::instance->StartGameOverCinematic();
}

}  // namespace compline
