#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/flow/SavedGame.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class CustomCheckBoxBehaviour;
class GameObject;
class InputField;
class LocalizedText;
class Text;

// The street addresses of one language, for the note of the main menu: addresses separated by
// ";", each of up to three lines separated by ",".
struct StreetByLanguage {
    std::string language;  // as the term table's columns name it
    std::string data;
};

// The main menu: a note swings in with the player's name (a random one, or one the player types)
// and a street address, the difficulty is chosen, and play fades to the school. Beside play, a
// game saved at the start of its last day can be continued.
class MenuManager final : public Behaviour {
public:
    static constexpr float kHiddenButtonsDelay = 0.8f;
    static constexpr float kNoteSwingDelay = 0.12f, kNoteSwingSeconds = 0.6f, kNoteRoll = 5.0f;
    static constexpr int kStreetLines = 3;

    static MenuManager* instance;  // the live one; the last created wins

    // scene fields
    Ref<GameObject> playButton;    // off once a game starts, so it cannot be pressed twice
    std::string names, lastnames;  // comma-separated, for the random name
    Ref<Text> nameTxt;             // shows the random name
    Ref<CustomCheckBoxBehaviour> ownNameCheckBox;
    Ref<InputField> inputOwnName;
    Ref<GameObject> nameSwitch, continueButton, levelsButtons;  // shown 0.8 s after the menu opens
    std::vector<Ref<Text>> streetTexts;                         // the address's three lines
    std::vector<StreetByLanguage> streetsByLanguages;
    Ref<GameObject> noteAnimation;  // the note that swings in

    // the saved game, shown with the hidden buttons
    Ref<GameObject> continueGameButton;    // when a game is saved
    Ref<LocalizedText> continueDayTxt;     // the day it continues on
    Ref<GameObject> savedGameRefusedText;  // when the saved game could not be read

    // the controls
    void OnClickStart();  // play
    void BackToFirstMenu();
    void OnNamePropertyChanged();  // the own-name check box
    void OnChangeDifficulty();     // a difficulty check box
    void OnClickContinue();        // the saved game

    // steps
    void SetStreet();
    void UpdateOwnName();
    void SelectRandomName();
    void Initialize();
    void EnableHiddenButtons();

    // lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnStartGame();
    void SwingNote();
    void ShowSavedGame();

    std::optional<SavedGame> savedGame_;  // found as the menu opened
    bool savedGameRefused_ = false;
};

}  // namespace compline
