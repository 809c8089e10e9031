/*
 * Runs the screen during play: it passes button messages and shortcut keys on to the players, and
 * times the day panel, the doll's count-down and the ending panels. Start covers the screen with
 * the day panel, applies the stored sensitivity and registers the buttons. ShowNewDayPanel and
 * ShowDayText only forward to DayCycle; the drawing is in ShowNight, which darkens the screen and
 * blocks touches, and in ShowDay, which undoes both in steps. Those steps are separate timers that
 * share no state, so their delays have to fit one another.
 */
#include "game/interface/GameUIController.h"

#include <string>

#include "game/audio/AudioManager.h"
#include "game/flow/DayCycle.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveSystem.h"
#include "game/flow/SavedKeys.h"
#include "game/interface/PauseController.h"
#include "game/player/FastHide.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/input/Input.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace compline {
namespace {

constexpr float kBloodFade = 0.3f;

// the end of a day
constexpr float kPanelFadeIn = 0.5f;

// the start of a day
constexpr float kLabelFadeIn = 5;
// The delays all count from ShowDay, not from one another. Touches pass from 2.5 seconds, the
// panel fades from 3 to 3.5, the label from 4.5 to 5.5, and then the panel object goes off. A
// change to one delay has to keep that order.
constexpr float kPanelFadeOutDelay = 3, kPanelFadeOut = 0.5f;
constexpr float kTouchesThroughAfter = 2.5f;
constexpr float kLabelFadeOutDelay = 4.5f, kLabelFadeOut = 1;

// the endings
constexpr float kEndPanelFadeIn = 1;
constexpr float kMenuButtonDelay = 3;

PlayersManager* Players() {
    return PlayersManager::instance;
}

// Scene fields may be left unset; a missing object is passed over.
void Show(const Ref<GameObject>& object, const bool shown) {
    if (object) object->SetActive(shown);
}

// Null for an unset panel as well as for one without an image, so callers test the result once.
UiImage* ImageOf(const Ref<GameObject>& panel) {
    return panel ? panel->GetComponent<UiImage>() : nullptr;
}

}  // namespace

GameUIController* GameUIController::instance = nullptr;

// lifecycle

void GameUIController::Awake() {
    instance = this;
    // Handlers are registered under these exact strings, so the spelling has to stay the same as
    // the sender's.
    RegisterMessage("OnClickAction", [this] { OnClickAction(); });
    RegisterMessage("OnClickRelease", [this] { OnClickRelease(); });
    RegisterMessage("OnClickStandUp", [this] { OnClickStandUp(); });
    RegisterMessage("OnClickFastHidding", [this] { OnClickFastHidding(); });
    RegisterMessage("OnClickUseDoll", [this] { OnClickUseDoll(); });
    RegisterMessage("OnClickMenu", [this] { OnClickMenu(); });
    RegisterMessage("OnSensivityChanged", [this] { OnSensivityChanged(); });
    RegisterMessage("HideBlackScreen", [this] { HideBlackScreen(); });
}

void GameUIController::OnDestroy() {
    // Leaves the pointer alone when a newer controller has already taken it.
    if (instance == this) instance = nullptr;
}

void GameUIController::Start() {
    gameOver = false;
    completed = false;
    ShowOpaqueDayPanel();  // the day cycle starts day 1 behind it
    const float sensitivity =
        world().hasStore() ? SavedKeys::ReadSensitivity(world().store()) : SavedKeys::kDefaultSensitivity;
    // Set without notifying, so that loading the value does not count as the player moving the
    // slider. The mouse look gets the value directly below, which also works without a slider.
    if (slider) slider->SetValueWithoutNotify(sensitivity);
    if (SimpleSmoothMouseLook::instance != nullptr)
        SimpleSmoothMouseLook::instance->ChangeCameraSensivity(sensitivity);
    RegisterControls();
}

void GameUIController::Update() {
    PressShortcutKeys();
}

// the controls

void GameUIController::OnClickAction() {
    if (Players() != nullptr) Players()->OnActionButton();
}

void GameUIController::OnClickRelease() {
    if (Players() != nullptr) Players()->OnReleaseButton();
}

void GameUIController::OnClickStandUp() {
    if (Players() != nullptr) Players()->OnStandUpButton();
}

void GameUIController::OnClickFastHidding() {
    FastHide::OnFastHideButton();
}

void GameUIController::OnClickUseDoll() {
    if (Players() != nullptr) Players()->OnUseDollButton();
}

void GameUIController::OnClickMenu() {
    AudioManager::Play("button");
    if (j) j->Unregister();
    world().LoadScene(GameManager::kStartMenuScene);
}

void GameUIController::OnSensivityChanged() {
    if (slider && SimpleSmoothMouseLook::instance != nullptr)
        SimpleSmoothMouseLook::instance->ChangeCameraSensivity(slider->value);
}

void GameUIController::ShowFastHiddingUI() {
    const MyController* child = Players() != nullptr ? Players()->GetChild() : nullptr;
    // Only keeps the button from appearing; one already on screen stays until HideFastHiddingUI.
    // With no child at all the button is shown.
    if (child != nullptr && child->blocked) return;
    Show(fastHiddingUI, true);
}

void GameUIController::HideFastHiddingUI() {
    Show(fastHiddingUI, false);
}

void GameUIController::OnReleaseObject() {
    Show(releaseButton, false);
}

void GameUIController::UpdateStandupSprite() {
    const MyController* current = Players() != nullptr ? Players()->GetCurrentController() : nullptr;
    // Without a current controller the player counts as standing, so one of the two sprites is on
    // and the other off in every case.
    const bool standing = current == nullptr || current->standup;
    Show(standupSprite, standing);
    Show(crawlSprite, !standing);
}

void GameUIController::SetBloodInCamera(const bool set) {
    if (!bloodDecals) return;
    bloodDecals->gameObject().SetActive(set);
    // Back to clear first, so a repeated call plays the fade again from the start.
    bloodDecals->SetAlpha(0);
    Tweens::Fade(*bloodDecals, 1, kBloodFade);
}

void GameUIController::HideBlackScreen() {
    Show(blackScreen, false);
}

// the doll's count-down

Routine GameUIController::DollCountDown() {
    // Starts from the full count each time. With dollCountDown at 3 the label shows 3, 2, 1 and 0,
    // one second apart; at 0 it is hidden in the same step and the doll explodes, three seconds
    // after the start. A count of 0 or less explodes at once.
    currentCountDown = dollCountDown;
    ShowCountDown();
    if (countdownTxt) countdownTxt->gameObject().SetActive(true);
    while (currentCountDown > 0) {
        co_await Wait(1);
        --currentCountDown;
        ShowCountDown();
    }
    if (countdownTxt) countdownTxt->gameObject().SetActive(false);
    if (Players() != nullptr) Players()->ExplodeDoll();
}

void GameUIController::StopCountDown() {
    Log::Info("stop count down");
    // Stops the routine by name, so it has to be started under this same name. Once stopped it
    // does not reach ExplodeDoll.
    StopRoutine("DollCountDown");
    // The stopped routine no longer gets to its own line that hides the label, so it is done here.
    if (countdownTxt) countdownTxt->gameObject().SetActive(false);
}

void GameUIController::ShowCountDown() {
    if (countdownTxt) countdownTxt->SetText(std::to_string(currentCountDown));
    // Sent even when there is no label to write on.
    world().trace().Emit("countdown", {{"left", currentCountDown}});
}

// days

void GameUIController::ShowOpaqueDayPanel() {
    // Emptied before the panel comes up, so the last day's text is not seen on it.
    ClearDayLabel();
    Show(newDayPanel, true);
    if (UiImage* image = ImageOf(newDayPanel)) {
        // Opaque at once, unlike ShowNight, which fades in.
        image->SetAlpha(1);
        image->raycastTarget = true;
    }
}

void GameUIController::ClearDayLabel() {
    if (!txt) return;
    txt->term.clear();  // a change of language must not bring the old day back
    txt->SetTextRaw("");
}

// The day cycle decides; these are the entry points the Nun's reset and the camera's fall call.
void GameUIController::ShowNewDayPanel() {
    if (DayCycle::instance != nullptr) DayCycle::instance->EndDay();
}

void GameUIController::ShowDayText() {
    if (DayCycle::instance != nullptr) DayCycle::instance->StartDay();
}

void GameUIController::ClearDay() {
    ClearDayLabel();
    if (j) j->ResetAxes();
}

void GameUIController::ShowNight() {
    Show(newDayPanel, true);
    if (UiImage* image = ImageOf(newDayPanel)) {
        // Blocks touches from the start of the fade, not only once the screen is dark.
        image->raycastTarget = true;
        Tweens::Fade(*image, 1, kPanelFadeIn);
    }
}

void GameUIController::ShowDay(const int day, const bool last) {
    // The term is set before the label fades in. The last day has a term of its own and shows no
    // number.
    if (txt) {
        if (last)
            txt->SetTerm("last_day");
        else
            txt->SetTerm("day", std::to_string(day));
    }
    Text* label = txt ? txt->GetComponent<Text>() : nullptr;
    if (label != nullptr) Tweens::Fade(*label, 1, kLabelFadeIn);
    AudioManager::Play("day");
    if (UiImage* image = ImageOf(newDayPanel))
        Tweens::Fade(*image, 0, kPanelFadeOut).SetDelay(kPanelFadeOutDelay);
    // Touches are let through on their own timer, so the player can act while the panel is still
    // fading out.
    Invoke("DisableRayCast", kTouchesThroughAfter, [this] { DisableRayCast(); });
    // The end of the label's fade switches the panel off. Without a label there is no fade to wait
    // for, so a timer of 4.5 + 1 = 5.5 seconds does it; otherwise the clear panel would stay
    // active.
    if (label != nullptr)
        Tweens::Fade(*label, 0, kLabelFadeOut).SetDelay(kLabelFadeOutDelay).OnComplete([this] {
            FinishHidingDayPanel();
        });
    else
        Invoke("FinishHidingDayPanel", kLabelFadeOutDelay + kLabelFadeOut,
               [this] { FinishHidingDayPanel(); });
}

void GameUIController::DisableRayCast() {
    if (UiImage* image = ImageOf(newDayPanel)) image->raycastTarget = false;
}

void GameUIController::FinishHidingDayPanel() {
    Show(newDayPanel, false);
}

// the endings

void GameUIController::ShowGameOver() {
    // however the game was lost, there is nothing left to continue
    if (SaveSystem* const saves = SaveSystem::Of(world())) saves->DeleteSave();
    // Made active before its image is faded in.
    Show(gameOverPanel, true);
    if (UiImage* image = ImageOf(gameOverPanel)) Tweens::Fade(*image, 1, kEndPanelFadeIn);
    if (UiSystem* ui = UiSystem::Of(world()); ui != nullptr && gameOverPanel) {
        // Registered under "menu", the same name RegisterControls uses for the button of the
        // completed game.
        if (Button* menu = gameOverPanel->GetComponentInChildren<Button>(true))
            ui->RegisterControl("menu", *menu);
    }
}

void GameUIController::ShowGameCompletePanel() {
    completed = true;
    Show(gamecompletePanel, true);
    // The text waits for the fade to end; without an image it comes at once, so the ending still
    // gets its way out.
    if (UiImage* image = ImageOf(gamecompletePanel))
        Tweens::Fade(*image, 1, kEndPanelFadeIn).OnComplete([this] { ShowFinishText(); });
    else
        ShowFinishText();
}

void GameUIController::ShowFinishText() {
    Show(exitTxt, true);
    // Counted from the text, not from the panel: with the fade of 1 second the button comes 4
    // seconds after ShowGameCompletePanel.
    Invoke("ShowMenuButton", kMenuButtonDelay, [this] { Show(gameComplete_menuButton, true); });
}

// the controls by name and by key

void GameUIController::RegisterControls() {
    UiSystem* ui = UiSystem::Of(world());
    if (ui == nullptr) return;
    // The table holds pointers to the fields, so no Ref is copied and an unset one can be told
    // apart below.
    const std::pair<const char*, const Ref<GameObject>*> controls[] = {
        {"action", &actionButton},          {"release", &releaseButton}, {"standup", &standupButton},
        {"fasthide", &fastHiddingUI},       {"doll", &startDollButton},  {"pause", &pauseButton},
        {"menu", &gameComplete_menuButton},
    };
    for (const auto& [name, object] : controls) {
        // Tests the Ref behind the pointer; the pointer itself is never null.
        if (!*object) continue;
        if (Button* button = (*object)->GetComponent<Button>()) ui->RegisterControl(name, *button);
    }
}

void GameUIController::PressShortcutKeys() {
    // While paused only Esc counts, and it continues: the keys must not act behind the panel.
    if (PauseController::instance != nullptr && PauseController::instance->paused) {
        if (Input::GetKeyDown(world(), "escape")) PauseController::instance->OnContinue();
        // Returns whether or not Esc was pressed. Otherwise the press that continues the game
        // would go on to the pause button below in the same frame.
        return;
    }
    // a keyboard's shortcuts press the buttons on screen, so they do exactly what a finger does
    const std::pair<const char*, const Ref<GameObject>*> keys[] = {
        {"e", &actionButton},  {"q", &releaseButton},    {"c", &standupButton},
        {"h", &fastHiddingUI}, {"escape", &pauseButton},
    };
    for (const auto& [key, object] : keys) {
        // A key works only while its button is on screen, parents included: "q" does nothing while
        // the release button is hidden. The loop does not stop at the first hit, so two keys
        // pressed in one frame both count.
        if (!*object || !(*object)->activeInHierarchy() || !Input::GetKeyDown(world(), key)) continue;
        if (Button* button = (*object)->GetComponent<Button>()) button->Click();
    }
}

}  // namespace compline
