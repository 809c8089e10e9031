#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class CustomCheckBoxBehaviour;
class GameObject;
class LocalizedText;

// The start menu: the game's version, the start button, the settings window (language, music,
// quality, captions) and the links to the rating page, the community pages and the privacy policy.
class StartMenuManager final : public Behaviour {
public:
    // the store page where a player rates the game
    static constexpr const char* kRatingAddress = "https://compline-game.example/rate";

    static StartMenuManager* instance;  // the live one; the last created wins

    // scene fields
    Ref<GameObject> startButton;
    Ref<LocalizedText> versionTxt;  // "version" with the app's version for {0}
    Ref<GameObject> settingsWindow;
    Ref<CustomCheckBoxBehaviour> musicCheckBox, captionsCheckBox;
    std::string discord, fb, privacy;  // the community pages and the privacy policy

    // the controls
    void OnClickStart();
    void ShowWindow();
    void HideWindow();
    void RateGame();
    void OnClickOpenDiscord();
    void OnClickOpenFacebook();
    void ShowPrivacy();

    // lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Open(const std::string& address);
};

}  // namespace compline
