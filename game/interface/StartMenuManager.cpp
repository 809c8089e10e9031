/*
 * Answers the start menu's controls, which reach it as messages bound by name in Awake. The
 * handlers play the button sound and then load the main menu scene, toggle the settings window or
 * pass an address to Open. Start fills in the version and makes the music and captions boxes match
 * the settings held in VariablesGlobales.
 */
#include "game/interface/StartMenuManager.h"

#include "game/adverts/AdsManager.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/VariablesGlobales.h"
#include "game/interface/CustomCheckBoxBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/i18n/LocalizedText.h"

namespace compline {
namespace {

// Brings a box in line with a stored setting; a box that the scene leaves unassigned is skipped.
void ShowSwitch(const Ref<CustomCheckBoxBehaviour>& box, const bool on) {
    if (box) on ? box->OnSelect() : box->OnDeselect();
}

}  // namespace

StartMenuManager* StartMenuManager::instance = nullptr;

void StartMenuManager::Awake() {
    instance = this;
    RegisterMessage("OnClickStart", [this] { OnClickStart(); });
    RegisterMessage("ShowWindow", [this] { ShowWindow(); });
    RegisterMessage("HideWindow", [this] { HideWindow(); });
    RegisterMessage("RateGame", [this] { RateGame(); });
    RegisterMessage("OnClickOpenDiscord", [this] { OnClickOpenDiscord(); });
    RegisterMessage("OnClickOpenFacebook", [this] { OnClickOpenFacebook(); });
    RegisterMessage("ShowPrivacy", [this] { ShowPrivacy(); });
}

void StartMenuManager::Start() {
    if (versionTxt) versionTxt->SetTerm("version", world().application().version());
    ShowSwitch(musicCheckBox, VariablesGlobales::musicEnabled);
    ShowSwitch(captionsCheckBox, VariablesGlobales::captionsEnabled);
}

void StartMenuManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void StartMenuManager::OnClickStart() {
    AudioManager::Play("button");
    // Switched off before the scene load is requested, so that a second press cannot request it
    // again while the first is under way.
    if (startButton) startButton->SetActive(false);
    if (GameManager::instance != nullptr) GameManager::instance->OnLoadScene(GameManager::kMainMenuScene);
}

void StartMenuManager::ShowWindow() {
    AudioManager::Play("button");
    if (settingsWindow) settingsWindow->SetActive(true);
}

// Unlike opening, closing the window also requests an interstitial, and does so after the window
// has been switched off.
void StartMenuManager::HideWindow() {
    AudioManager::Play("button");
    if (settingsWindow) settingsWindow->SetActive(false);
    AdsManager::RequestInterstitial(AdvertMoment::SETTINGS_CLOSED);
}

void StartMenuManager::RateGame() {
    AudioManager::Play("button");
    Open(kRatingAddress);
}

void StartMenuManager::OnClickOpenDiscord() {
    AudioManager::Play("button");
    Open(discord);
}

void StartMenuManager::OnClickOpenFacebook() {
    AudioManager::Play("button");
    Open(fb);
}

void StartMenuManager::ShowPrivacy() {
    AudioManager::Play("button");
    Open(privacy);
}

// An empty address does nothing, not even a trace event, so a scene may leave a link unset.
// Otherwise the event is emitted before the platform is asked to open the address.
void StartMenuManager::Open(const std::string& address) {
    if (address.empty()) return;
    world().trace().Emit("link", {{"address", address}});
    world().application().OpenURL(address);
}

}  // namespace compline
