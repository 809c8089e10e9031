#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace compline {

class CanvasGroup;
class GameObject;
class Joystick;
class LocalizedText;
class Slider;
class Text;
class UiImage;

// The school's head-up display: the on-screen controls, the blood overlay, the doll count-down, the
// sensitivity slider and the day, game-over and game-complete panels with the day sequence.
class GameUIController final : public Behaviour {
public:
    static GameUIController* instance;

    // scene fields (panels carry an image whose alpha is faded)
    Ref<GameObject> newDayPanel, gameOverPanel, gamecompletePanel;
    Ref<Joystick> j;
    Ref<LocalizedText> txt;  // the day label
    Ref<GameObject> blackScreen;
    Ref<GameObject> exitTxt;
    Ref<GameObject> gameComplete_menuButton;
    bool gameOver = false;
    bool completed = false;
    Ref<Slider> slider;
    Ref<GameObject> actionButton;
    Ref<GameObject> centerPoint;
    Ref<GameObject> standupSprite, crawlSprite;
    Ref<GameObject> releaseButton;
    Ref<GameObject> fastHiddingUI;
    Ref<GameObject> standupButton, pauseButton, joystickUI;
    Ref<CanvasGroup> bloodDecals;
    Ref<GameObject> interactionEnabledSprite;
    Ref<GameObject> startDollButton;
    Ref<Text> countdownTxt;
    int currentCountDown = 10;
    int dollCountDown = 60;

    // the controls
    void OnClickAction();
    void OnClickRelease();
    void OnClickStandUp();
    void OnClickFastHidding();
    void OnClickUseDoll();
    void OnClickMenu();
    void OnSensivityChanged();

    void ShowFastHiddingUI();
    void HideFastHiddingUI();
    void OnReleaseObject();
    void UpdateStandupSprite();
    void SetBloodInCamera(bool set);
    void HideBlackScreen();

    // the doll's count-down (the routine is started by name "DollCountDown")
    Routine DollCountDown();
    void StopCountDown();

    // days: the entry points that hand over to the day cycle, and what it shows
    void ShowNewDayPanel();            // a capture is over
    void ShowDayText();                // a day starts
    void ClearDay();                   // the day label empties and the joystick lets go
    void ShowNight();                  // the panel fades in over the school
    void ShowDay(int day, bool last);  // its label, the chime, and the panel fading away
    void DisableRayCast();
    void FinishHidingDayPanel();

    // endings
    void ShowGameOver();
    void ShowGameCompletePanel();
    void ShowFinishText();

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;  // the keyboard's shortcuts

private:
    void ShowCountDown();
    void ShowOpaqueDayPanel();
    void ClearDayLabel();
    void RegisterControls();  // by name, for scripted presses
    void PressShortcutKeys();
};

}  // namespace compline
