/*
 * Runs the main menu: it picks a random name and a street for the note, offers a saved game and
 * starts or continues play. Start reads the save first, then chooses the name, then sets up the
 * controls, and shows the hidden buttons after a delay. The chosen names and the difficulty travel
 * to the rest of the game through VariablesGlobales, while the typed name and the difficulty also
 * go to the store. Both ways into the school end in the same scene load and advert request.
 */
#include "game/interface/MenuManager.h"

#include <algorithm>

#include "game/adverts/AdsManager.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/ProgressManager.h"
#include "game/flow/SaveSystem.h"
#include "game/flow/SavedKeys.h"
#include "game/flow/VariablesGlobales.h"
#include "game/interface/CustomCheckBoxBehaviour.h"
#include "game/interface/DifficultyMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace compline {
namespace {

// Keeps empty parts and returns at least one part: "a,,b" gives "a", "" and "b", and an empty text
// gives one empty part. The random picks rely on this, as they never face an empty list.
std::vector<std::string> Split(const std::string& text, const char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

void SetShown(const Ref<GameObject>& object, const bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

MenuManager* MenuManager::instance = nullptr;

// lifecycle

void MenuManager::Awake() {
    instance = this;
    RegisterMessage("OnClickStart", [this] { OnClickStart(); });
    RegisterMessage("BackToFirstMenu", [this] { BackToFirstMenu(); });
    RegisterMessage("OnClickContinue", [this] { OnClickContinue(); });
    SwingNote();
}

void MenuManager::Start() {
    if (SaveSystem* const saves = SaveSystem::Of(world())) {
        SaveSystem::Found found = saves->FindSave();
        savedGame_ = std::move(found.game);
        savedGameRefused_ = found.refused;
    }
    // The name comes before Initialize, because UpdateOwnName puts randomName on the label when
    // the own-name option is off.
    SelectRandomName();
    Initialize();
    Invoke("EnableHiddenButtons", kHiddenButtonsDelay, [this] { EnableHiddenButtons(); });
}

void MenuManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MenuManager::SwingNote() {
    // Drawn before the test for a note, so the draw takes place with or without one.
    const float r = random().Value();
    if (!noteAnimation) return;
    Transform& note = noteAnimation->transform();
    note.SetLocalEulerAngles(Vector3(0.0f));
    // A draw of 0.7 rolls the note by minus kNoteRoll; 0.5 or less rolls it the other way.
    const float roll = r > 0.5f ? -kNoteRoll : kNoteRoll;
    Tweens::RotateLocal(note, Vector3(0.0f, 0.0f, roll), kNoteSwingSeconds).SetDelay(kNoteSwingDelay);
}

// steps

void MenuManager::SelectRandomName() {
    const std::vector<std::string> first = Split(names, ',');
    const std::vector<std::string> last = Split(lastnames, ',');
    // The index is valid because Range leaves out its upper bound for whole numbers: three names
    // give 0, 1 or 2.
    const std::string& firstName =
        first[static_cast<std::size_t>(random().Range(0, static_cast<int>(first.size())))];
    const std::string& lastName =
        last[static_cast<std::size_t>(random().Range(0, static_cast<int>(last.size())))];
    VariablesGlobales::randomName = firstName + " " + lastName;
    if (nameTxt) nameTxt->SetText(VariablesGlobales::randomName);
}

void MenuManager::Initialize() {
    if (DifficultyMenuManager::instance != nullptr) DifficultyMenuManager::instance->OnInitialize();
    if (ownNameCheckBox)
        VariablesGlobales::ownName ? ownNameCheckBox->OnSelect() : ownNameCheckBox->OnDeselect();
    UpdateOwnName();
    SetStreet();
}

void MenuManager::EnableHiddenButtons() {
    SetShown(nameSwitch, true);
    SetShown(continueButton, true);
    SetShown(levelsButtons, true);
    // Last, because it hides continueGameButton again when Start found no saved game.
    ShowSavedGame();
}

void MenuManager::ShowSavedGame() {
    SetShown(continueGameButton, savedGame_.has_value());
    SetShown(savedGameRefusedText, savedGameRefused_);
    if (!savedGame_ || !continueDayTxt) return;
    // The last day, or any number beyond it, gets a term of its own without a number.
    if (savedGame_->day >= ProgressManager::kLastDay)
        continueDayTxt->SetTerm("last_day");
    else
        continueDayTxt->SetTerm("day", std::to_string(savedGame_->day));
}

void MenuManager::UpdateOwnName() {
    if (VariablesGlobales::ownName) {
        if (inputOwnName) {
            inputOwnName->gameObject().SetActive(true);
            const KeyValueStore& store = world().store();
            // The field is filled from the store, not from what was typed before. Text typed but
            // not yet used to start a game is lost when the option is switched off and on again.
            inputOwnName->SetText(SavedKeys::HasOwnName(store) ? SavedKeys::ReadOwnName(store) : "");
        }
        if (nameTxt) nameTxt->gameObject().SetActive(false);
        return;
    }
    if (inputOwnName) {
        inputOwnName->SetText("");
        inputOwnName->gameObject().SetActive(false);
    }
    if (nameTxt) {
        nameTxt->gameObject().SetActive(true);
        nameTxt->SetText(VariablesGlobales::randomName);
    }
}

void MenuManager::SetStreet() {
    const auto streets = std::find_if(
        streetsByLanguages.begin(), streetsByLanguages.end(),
        [](const StreetByLanguage& entry) { return entry.language == VariablesGlobales::currentLanguage; });
    if (streets == streetsByLanguages.end()) return;  // the labels keep what they show
    const std::vector<std::string> addresses = Split(streets->data, ';');
    const std::string& address =
        addresses[static_cast<std::size_t>(random().Range(0, static_cast<int>(addresses.size())))];
    const std::vector<std::string> lines = Split(address, ',');
    // Lines beyond kStreetLines are dropped. Labels within that limit but without a line are
    // emptied, so a two-line address leaves nothing old on a third label; labels past the limit
    // are not touched.
    const std::size_t shown = std::min(lines.size(), static_cast<std::size_t>(kStreetLines));
    for (std::size_t i = 0; i < streetTexts.size() && i < static_cast<std::size_t>(kStreetLines); ++i) {
        if (streetTexts[i]) streetTexts[i]->SetText(i < shown ? lines[i] : "");
    }
}

// the controls

void MenuManager::OnNamePropertyChanged() {
    // The flag is flipped, not read from the check box, so this has to run exactly once for each
    // change.
    VariablesGlobales::ownName = !VariablesGlobales::ownName;
    UpdateOwnName();
}

void MenuManager::OnChangeDifficulty() {
    if (DifficultyMenuManager::instance == nullptr || DifficultyMenuManager::instance->selectedDifficulty < 0)
        return;
    VariablesGlobales::difficultyMode = DifficultyMenuManager::instance->selectedDifficulty;
    world().store().SetInt(SavedKeys::kDifficulty, VariablesGlobales::difficultyMode);
}

void MenuManager::OnClickStart() {
    AudioManager::Play("button");
    // Settles the name and deletes the old save before the school is requested.
    OnStartGame();
    if (GameManager::instance != nullptr) GameManager::instance->OnLoadScene(GameManager::kSchoolScene);
    AdsManager::RequestInterstitial(AdvertMoment::PLAY);
}

void MenuManager::OnClickContinue() {
    SaveSystem* const saves = SaveSystem::Of(world());
    // Without a saved game or a save system the click does nothing, not even a sound.
    if (!savedGame_ || saves == nullptr) return;
    AudioManager::Play("button");
    SetShown(playButton, false);
    SetShown(continueGameButton, false);
    saves->Continue(std::move(*savedGame_));
    // Moving the game out leaves the optional still holding a value, so only the reset makes a
    // second click stop at the test at the top.
    savedGame_.reset();
    if (GameManager::instance != nullptr) GameManager::instance->OnLoadScene(GameManager::kSchoolScene);
    AdsManager::RequestInterstitial(AdvertMoment::PLAY);
}

void MenuManager::OnStartGame() {
    SetShown(playButton, false);
    SetShown(continueGameButton, false);
    // a new game: the saved one is given up
    if (SaveSystem* const saves = SaveSystem::Of(world())) saves->DeleteSave();
    // The text is taken as typed, without trimming, so a single blank counts as a name. Only a
    // name that is used here reaches playerOwnName and the store.
    const std::string typed = inputOwnName ? inputOwnName->text() : "";
    if (VariablesGlobales::ownName && !typed.empty()) {
        VariablesGlobales::playerOwnName = typed;
        SavedKeys::WriteOwnName(world().store(), typed);
        return;
    }
    VariablesGlobales::ownName = false;  // the game goes on with the random name
}

void MenuManager::BackToFirstMenu() {
    AudioManager::Play("button");
    if (GameManager::instance != nullptr) GameManager::instance->OnLoadScene(GameManager::kStartMenuScene);
    AdsManager::RequestInterstitial(AdvertMoment::BACK);
}

}  // namespace compline
