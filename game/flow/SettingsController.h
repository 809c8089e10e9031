#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace compline {

// Fills the global settings record from the settings store on its first frame, and stores the
// language, the music switch, the captions switch and the graphics quality when the player
// changes them.
class SettingsController : public Behaviour {
public:
    static SettingsController* instance;  // the live one; the last created wins

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadSettings();

    // called by the settings panels with the identifier of the item the player picked
    void OnChangeLanguage(const std::string& language);
    void OnMusicChange();
    void OnCaptionsChange();
    void OnChangeQuality(int quality);
};

}  // namespace compline
