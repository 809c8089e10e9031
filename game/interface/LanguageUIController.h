#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class CustomCheckBoxBehaviour;
class GameObject;

// One language of the language window: its check box and the language it stands for, named as the
// term table's columns name it ("Spanish").
struct LanguageItem {
    Ref<CustomCheckBoxBehaviour> item;
    std::string language;
};

// The language window of the start menu's settings: one check box per shipped language, exactly
// one selected. Without a saved choice it selects the device's language and saves nothing.
class LanguageUIController final : public Behaviour {
public:
    static constexpr float kLateInitializeSeconds = 1.0f;  // when the platform has no language yet

    static LanguageUIController* instance;  // the live one; the last created wins

    // scene fields
    std::vector<LanguageItem> languages;
    Ref<GameObject> window;

    std::string selectedLanguage;  // the selected member's language; empty when none is

    void OnInitialize();
    void OnSwitchLanguage(const CustomCheckBoxBehaviour* box, bool wanted);
    const LanguageItem* GetLanguage(const std::string& language) const;
    const LanguageItem* GetLanguage(const CustomCheckBoxBehaviour* box) const;
    void ShowWindow();
    void HideWindow();

    // lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace compline
