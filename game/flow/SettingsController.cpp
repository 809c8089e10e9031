/*
 * Moves settings between the store and the global record. Start gives language and music their
 * first values and then loads over them; each change handler updates the record and writes the new
 * value to the store in the same call.
 */
#include "game/flow/SettingsController.h"

#include "game/audio/AudioManager.h"
#include "game/flow/RunOptions.h"
#include "game/flow/SavedKeys.h"
#include "game/flow/VariablesGlobales.h"
#include "platform/core/World.h"
#include "platform/i18n/Localization.h"
#include "platform/store/KeyValueStore.h"

namespace compline {

SettingsController* SettingsController::instance = nullptr;

void SettingsController::Awake() {
    // Set in Awake, whereas the record is filled only in Start, so having an instance does not yet
    // mean that the settings are loaded.
    instance = this;
    world().application().SetSleepTimeout(Application::kNeverSleep);
}

void SettingsController::Start() {
    // These must come before LoadSettings, which leaves a field alone when its key is absent:
    // without a stored choice, the language stays empty and the music on.
    VariablesGlobales::currentLanguage.clear();
    VariablesGlobales::musicEnabled = true;
    LoadSettings();
}

void SettingsController::OnDestroy() {
    // A newer controller may already have taken the pointer in its Awake; clearing it
    // unconditionally would lose that one.
    if (instance == this) instance = nullptr;
}

void SettingsController::LoadSettings() {
    const KeyValueStore& store = world().store();
    if (store.HasKey(SavedKeys::kLanguage))
        VariablesGlobales::currentLanguage = store.GetString(SavedKeys::kLanguage);
    // Only a stored 1 means on; any other number reads as off.
    if (store.HasKey(SavedKeys::kMusic))
        VariablesGlobales::musicEnabled = store.GetInt(SavedKeys::kMusic) == 1;
    if (store.HasKey(SavedKeys::kDifficulty))
        VariablesGlobales::difficultyMode = store.GetInt(SavedKeys::kDifficulty);
    if (store.HasKey(SavedKeys::kQuality)) VariablesGlobales::qualityMode = store.GetInt(SavedKeys::kQuality);
    if (store.HasKey(SavedKeys::kCaptions))
        VariablesGlobales::captionsEnabled = store.GetInt(SavedKeys::kCaptions) == 1;
    VariablesGlobales::plays = SavedKeys::ReadPlays(store);
    // Runs after the stored values are in the record, so loading cannot overwrite what it sets.
    RunOptions::ApplyMenuChoices();
}

void SettingsController::OnChangeLanguage(const std::string& language) {
    AudioManager::Play("button");
    VariablesGlobales::currentLanguage = language;
    // Without a Localization in the world, the choice is still recorded and stored.
    if (Localization* localization = Localization::Of(world())) localization->SetCurrentLanguage(language);
    world().store().SetString(SavedKeys::kLanguage, VariablesGlobales::currentLanguage);
}

void SettingsController::OnMusicChange() {
    AudioManager::Play("button");
    // Flips the record first, as the stored number is derived from the new state.
    VariablesGlobales::musicEnabled = !VariablesGlobales::musicEnabled;
    world().store().SetInt(SavedKeys::kMusic, VariablesGlobales::musicEnabled ? 1 : 0);
}

// Unlike the music, the captions follow the switch at once.
void SettingsController::OnCaptionsChange() {
    VariablesGlobales::captionsEnabled = !VariablesGlobales::captionsEnabled;
    world().store().SetInt(SavedKeys::kCaptions, VariablesGlobales::captionsEnabled ? 1 : 0);
}

void SettingsController::OnChangeQuality(const int quality) {
    VariablesGlobales::qualityMode = quality;
    world().store().SetInt(SavedKeys::kQuality, VariablesGlobales::qualityMode);
    world().application().SetQualityLevel(VariablesGlobales::qualityMode);
}

}  // namespace compline
