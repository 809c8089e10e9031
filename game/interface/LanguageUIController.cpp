/*
 * Selects the check box that belongs to the current language and shows or hides the language
 * window. Start goes to OnInitialize at once, or after a delay when no language is known yet.
 * OnInitialize settles the global language, looks up its member and passes that member's box to
 * OnSwitchLanguage, which records the selection.
 */
#include "game/interface/LanguageUIController.h"

#include "game/audio/AudioManager.h"
#include "game/flow/VariablesGlobales.h"
#include "game/interface/CheckBoxGroup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/i18n/Localization.h"

namespace compline {

LanguageUIController* LanguageUIController::instance = nullptr;

void LanguageUIController::Awake() {
    instance = this;
    RegisterMessage("ShowWindow", [this] { ShowWindow(); });
    RegisterMessage("HideWindow", [this] { HideWindow(); });
}

void LanguageUIController::OnDestroy() {
    // An older controller destroyed after a newer one woke must not clear the newer one's pointer.
    if (instance == this) instance = nullptr;
}

void LanguageUIController::Start() {
    const Localization* const localization = Localization::Of(world());
    if (localization == nullptr || localization->currentLanguage().empty()) {
        // The wait happens once: OnInitialize then goes ahead even if the language is still empty.
        Invoke("OnInitialize", kLateInitializeSeconds, [this] { OnInitialize(); });
        return;
    }
    OnInitialize();
}

void LanguageUIController::OnInitialize() {
    // A language already set wins; the platform's is taken only when there is none.
    if (VariablesGlobales::currentLanguage.empty()) {
        const Localization* const localization = Localization::Of(world());
        VariablesGlobales::currentLanguage = localization != nullptr ? localization->currentLanguage() : "";
        Log::Info("Device language = ", VariablesGlobales::currentLanguage);
    }
    const auto* const member = GetLanguage(VariablesGlobales::currentLanguage);
    // A language without a member passes a null box.
    OnSwitchLanguage(member != nullptr ? member->item.get() : nullptr, true);
}

void LanguageUIController::OnSwitchLanguage(const CustomCheckBoxBehaviour* box, const bool wanted) {
    // No value from Switch becomes the empty string, which stands for no selection.
    selectedLanguage = CheckBoxGroup::Switch(languages, box, wanted, VariablesGlobales::currentLanguage,
                                             &LanguageItem::language)
                           .value_or("");
}

const LanguageItem* LanguageUIController::GetLanguage(const std::string& language) const {
    return CheckBoxGroup::Find(languages, language, &LanguageItem::language);
}

const LanguageItem* LanguageUIController::GetLanguage(const CustomCheckBoxBehaviour* box) const {
    return CheckBoxGroup::FindByBox(languages, box);
}

void LanguageUIController::ShowWindow() {
    AudioManager::Play("button");
    if (window) window->SetActive(true);
}

void LanguageUIController::HideWindow() {
    AudioManager::Play("button");
    if (window) window->SetActive(false);
}

}  // namespace compline
