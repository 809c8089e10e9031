#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class GameObject;
class LocalizedText;

// The pause of the school: the HUD's pause button, Esc, or the app going to the background stop
// game time and show the pause panel, which continues or goes back to the start menu.
class PauseController final : public Behaviour {
public:
    static PauseController* instance;  // the live one; the last created wins

    // scene fields
    Ref<GameObject> panel;
    Ref<LocalizedText> dayTxt;  // the day of the five

    bool paused = false;

    // the controls
    void OnPaused();
    void OnContinue();
    void BackToMenu();

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool goingToBackground) override;

private:
    bool MayPauseInBackground() const;
    void ShowDay();
};

}  // namespace compline
