/*
 * Handles a click on a settings check box and draws its state. OnSwitch plays the click and
 * branches on type. For music, captions and the own name it asks the owner to change the setting
 * and then copies the resulting global flag into the box. For the group types it passes itself and
 * the state it wants to the group's manager, then tells the settings or the main menu.
 */
#include "game/interface/CustomCheckBoxBehaviour.h"

#include "game/audio/AudioManager.h"
#include "game/flow/SettingsController.h"
#include "game/flow/VariablesGlobales.h"
#include "game/interface/DifficultyMenuManager.h"
#include "game/interface/LanguageUIController.h"
#include "game/interface/MenuManager.h"
#include "game/interface/QualityMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiImage.h"

namespace compline {

void CustomCheckBoxBehaviour::Awake() {
    // The click arrives as a message under this name.
    RegisterMessage("OnSwitch", [this] { OnSwitch(); });
}

void CustomCheckBoxBehaviour::OnSwitch() {
    AudioManager::Play("button");
    SettingsController* const settings = SettingsController::instance;
    switch (type) {
        case CheckBoxType::Language:
            if (LanguageUIController* const languages = LanguageUIController::instance) {
                languages->OnSwitchLanguage(this, !state);
                // selectedLanguage is read only after OnSwitchLanguage has run.
                if (settings != nullptr) settings->OnChangeLanguage(languages->selectedLanguage);
            }
            break;
        case CheckBoxType::Music:
            if (settings != nullptr) settings->OnMusicChange();
            // The box follows the stored flag, not its own old state, so if nothing changed the
            // setting it goes on showing the true value.
            VariablesGlobales::musicEnabled ? OnSelect() : OnDeselect();
            break;
        case CheckBoxType::Captions:
            if (settings != nullptr) settings->OnCaptionsChange();
            VariablesGlobales::captionsEnabled ? OnSelect() : OnDeselect();
            break;
        case CheckBoxType::CustomName:
            if (MenuManager::instance != nullptr) MenuManager::instance->OnNamePropertyChanged();
            VariablesGlobales::ownName ? OnSelect() : OnDeselect();
            break;
        case CheckBoxType::GameDifficulty:
            if (DifficultyMenuManager::instance != nullptr) {
                // A click on the selected member asks for false; CheckBoxGroup::Switch then
                // selects the member of the difficulty in force, so the group is not left empty.
                // The menu is told afterwards, when selectedDifficulty is up to date.
                DifficultyMenuManager::instance->OnSwitchDifficulty(this, !state);
                if (MenuManager::instance != nullptr) MenuManager::instance->OnChangeDifficulty();
            }
            break;
        case CheckBoxType::Quality:
            if (QualityMenuManager* const qualities = QualityMenuManager::instance) {
                qualities->OnSwitchQuality(this, !state);
                if (settings != nullptr) settings->OnChangeQuality(qualities->selectedQuality);
            }
            break;
    }
}

void CustomCheckBoxBehaviour::OnSelect() {
    state = true;
    ShowState();
}

void CustomCheckBoxBehaviour::OnDeselect() {
    state = false;
    ShowState();
}

void CustomCheckBoxBehaviour::ShowState() const {
    // state is already stored by now, so a box without a graphic still keeps it.
    if (!graphic) return;
    UiImage* const image = graphic->GetComponent<UiImage>();
    if (activationType == CheckBoxActivationType::Check) {
        if (image != nullptr) image->sprite = state ? checkedSprite : notCheckedSprite;
        return;
    }
    // On is mirrored at full alpha, off is unmirrored at 0.3. The mirroring needs no image.
    graphic->transform().SetLocalScale(state ? Vector3(-1.0f, 1.0f, 1.0f) : Vector3(1.0f, 1.0f, 1.0f));
    if (image != nullptr) image->SetAlpha(state ? 1.0f : kSwitchOffAlpha);
}

}  // namespace compline
