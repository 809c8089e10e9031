/*
 * Binds the interface's components and their fields to the strings they are registered under.
 * RegisterInterfaceComponents is the way in: it passes one registry through the menu, guest and
 * advert helpers, then adds the head-up display and the messages itself. A chain opens with
 * Register, which gives the component's name, and goes on with Field, which pairs a name with a
 * member pointer. The codecs that come first read the small records behind the language,
 * difficulty, quality and street lists.
 */
#include "game/GameComponents.h"
#include "game/adverts/AdsManager.h"
#include "game/adverts/AdvertCard.h"
#include "game/interface/CaptionsController.h"
#include "game/interface/CarboardController.h"
#include "game/interface/CustomCheckBoxBehaviour.h"
#include "game/interface/DifficultyMenuManager.h"
#include "game/interface/GameUIController.h"
#include "game/interface/GuestBehaviours.h"
#include "game/interface/LanguageUIController.h"
#include "game/interface/MenuManager.h"
#include "game/interface/MessagesManager.h"
#include "game/interface/PauseController.h"
#include "game/interface/QualityMenuManager.h"
#include "game/interface/StartMenuManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldCodec.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace compline {

// the records of the settings groups and of the main menu's note
template <>
struct FieldCodec<LanguageItem> {
    // Each pair ties a JSON key to a member, and the member pointer fixes the type to read: a
    // "language" of "Spanish" ends up in out.language. The result and the error text are
    // ReadRecord's own, handed on unchanged.
    static bool Read(const nlohmann::json& json, LanguageItem& out, FieldContext& context,
                     std::string& error) {
        return ReadRecord(json, out, context, error, std::pair{"item", &LanguageItem::item},
                          std::pair{"language", &LanguageItem::language});
    }
};
// A specialisation has to be declared in a namespace enclosing its template and before any use
// that would instantiate it. That is why these codecs stand in compline itself, outside the
// unnamed namespace and ahead of the registrations.
template <>
struct FieldCodec<DifficultyItem> {
    static bool Read(const nlohmann::json& json, DifficultyItem& out, FieldContext& context,
                     std::string& error) {
        // MenuManager::OnChangeDifficulty takes a negative selectedDifficulty for no selection, so
        // zero is the lowest difficulty it can store.
        return ReadRecord(json, out, context, error, std::pair{"item", &DifficultyItem::item},
                          std::pair{"id", &DifficultyItem::id});
    }
};
template <>
struct FieldCodec<QualityItem> {
    static bool Read(const nlohmann::json& json, QualityItem& out, FieldContext& context,
                     std::string& error) {
        return ReadRecord(json, out, context, error, std::pair{"item", &QualityItem::item},
                          std::pair{"id", &QualityItem::id});
    }
};
template <>
struct FieldCodec<StreetByLanguage> {
    // MenuManager::SetStreet finds an entry only when language equals the current language
    // character for character. It cuts data at semicolons into addresses and then at commas into
    // lines: "Elm 4,Upton;Oak 9,Norton" is two addresses of two lines each. Neither mark can
    // therefore be part of a line.
    static bool Read(const nlohmann::json& json, StreetByLanguage& out, FieldContext& context,
                     std::string& error) {
        return ReadRecord(json, out, context, error, std::pair{"language", &StreetByLanguage::language},
                          std::pair{"data", &StreetByLanguage::data});
    }
};

namespace {

// the menus, their settings and the pause
void RegisterMenuComponents(ComponentRegistry& registry) {
    // The strings are tied to the members only here: renaming a member leaves its registered name
    // as it was, and the compiler does not notice a misspelt string.
    registry.Register<CustomCheckBoxBehaviour>("CustomCheckBoxBehaviour")
        .Field("state", &CustomCheckBoxBehaviour::state)
        .Field("graphic", &CustomCheckBoxBehaviour::graphic)
        .Field("type", &CustomCheckBoxBehaviour::type)
        .Field("activationType", &CustomCheckBoxBehaviour::activationType)
        .Field("checkedSprite", &CustomCheckBoxBehaviour::checkedSprite)
        .Field("notCheckedSprite", &CustomCheckBoxBehaviour::notCheckedSprite);
    // selectedLanguage is not a field, because OnSwitchLanguage works it out while the game runs.
    registry.Register<LanguageUIController>("LanguageUIController")
        .Field("languages", &LanguageUIController::languages)
        .Field("window", &LanguageUIController::window);
    registry.Register<DifficultyMenuManager>("DifficultyMenuManager")
        .Field("difficulties", &DifficultyMenuManager::difficulties)
        .Field("defaultDifficulty", &DifficultyMenuManager::defaultDifficulty);
    registry.Register<QualityMenuManager>("QualityMenuManager")
        .Field("qualities", &QualityMenuManager::qualities)
        .Field("defaultQuality", &QualityMenuManager::defaultQuality);
    registry.Register<StartMenuManager>("StartMenuManager")
        .Field("startButton", &StartMenuManager::startButton)
        .Field("versionTxt", &StartMenuManager::versionTxt)
        .Field("settingsWindow", &StartMenuManager::settingsWindow)
        .Field("musicCheckBox", &StartMenuManager::musicCheckBox)
        .Field("captionsCheckBox", &StartMenuManager::captionsCheckBox)
        .Field("discord", &StartMenuManager::discord)
        .Field("fb", &StartMenuManager::fb)
        .Field("privacy", &StartMenuManager::privacy);
    // names and lastnames are single strings with commas between the names, and a blank after a
    // comma stays in the name. The object references may be left empty, since MenuManager tests
    // each one before using it.
    registry.Register<MenuManager>("MenuManager")
        .Field("playButton", &MenuManager::playButton)
        .Field("names", &MenuManager::names)
        .Field("lastnames", &MenuManager::lastnames)
        .Field("nameTxt", &MenuManager::nameTxt)
        .Field("ownNameCheckBox", &MenuManager::ownNameCheckBox)
        .Field("inputOwnName", &MenuManager::inputOwnName)
        .Field("nameSwitch", &MenuManager::nameSwitch)
        .Field("continueButton", &MenuManager::continueButton)
        .Field("levelsButtons", &MenuManager::levelsButtons)
        .Field("streetTexts", &MenuManager::streetTexts)
        .Field("streetsByLanguages", &MenuManager::streetsByLanguages)
        .Field("noteAnimation", &MenuManager::noteAnimation)
        .Field("continueGameButton", &MenuManager::continueGameButton)
        .Field("continueDayTxt", &MenuManager::continueDayTxt)
        .Field("savedGameRefusedText", &MenuManager::savedGameRefusedText);
    registry.Register<CaptionsController>("CaptionsController").Field("lines", &CaptionsController::lines);
    registry.Register<PauseController>("PauseController")
        .Field("panel", &PauseController::panel)
        .Field("dayTxt", &PauseController::dayTxt);
}

// the board and the guests' things
void RegisterGuestComponents(ComponentRegistry& registry) {
    // The guests' lines are fields apart from the five days' texts. TarvixBehaviour reaches a
    // board through its own reference and calls SetTarvixText on it.
    registry.Register<CarboardController>("CarboardController")
        .Field("centerTexts", &CarboardController::centerTexts)
        .Field("normal_font", &CarboardController::normal_font)
        .Field("russian_font", &CarboardController::russian_font)
        .Field("day1Texts", &CarboardController::day1Texts)
        .Field("day2Texts", &CarboardController::day2Texts)
        .Field("day3Texts", &CarboardController::day3Texts)
        .Field("day4Texts", &CarboardController::day4Texts)
        .Field("day5Texts", &CarboardController::day5Texts)
        .Field("pizzaLusomir", &CarboardController::pizzaLusomir)
        .Field("tarvixLines", &CarboardController::tarvixLines)
        .Field("brellowLine", &CarboardController::brellowLine)
        .Field("vesmundLine", &CarboardController::vesmundLine)
        .Field("onkaruMestLine", &CarboardController::onkaruMestLine)
        .Field("halvekDornLine", &CarboardController::halvekDornLine)
        .Field("corrimelLine", &CarboardController::corrimelLine)
        .Field("pobrekLine", &CarboardController::pobrekLine)
        .Field("lusomirLines", &CarboardController::lusomirLines);
    // These items derive from TouchableElement by way of GuestItemBehaviour, which adds no fields,
    // so TouchableElement is the base to name. The classes differ only in type, which gives each
    // item a registered name of its own.
    registry.Register<CorrimelItemBehaviour>("CorrimelItemBehaviour").Base("TouchableElement");
    registry.Register<AstruneItemBehaviour>("AstruneItemBehaviour").Base("TouchableElement");
    registry.Register<HalvekDornItemBehaviour>("HalvekDornItemBehaviour").Base("TouchableElement");
    // The small first letter is part of the name and follows the class's spelling.
    registry.Register<imbrastkinItemBehaviour>("imbrastkinItemBehaviour").Base("TouchableElement");
    registry.Register<HatBehaviour>("HatBehaviour").Base("TouchableElement");
    // With an empty key the item shows no message, but the rest of the pick-up runs as usual.
    registry.Register<LusomirItemBehaviour>("LusomirItemBehaviour")
        .Base("TouchableElement")
        .Field("key", &LusomirItemBehaviour::key);
    // This and the next two have no fields: the guest's name comes from the constructor, so it
    // cannot be set as a field.
    registry.Register<OrtolenItemBehaviour>("OrtolenItemBehaviour");
    registry.Register<Pobrek58ItemBehaviour>("Pobrek58ItemBehaviour");
    registry.Register<VesmundBehaviour>("VesmundBehaviour");
    // It does its own name test instead of using GuestObjectBehaviour, because a match must also
    // write on the board. With no board set, a match does nothing and a mismatch still deactivates
    // the object.
    registry.Register<TarvixBehaviour>("TarvixBehaviour").Field("board", &TarvixBehaviour::board);
}

// the adverts, which live with the boot scene
void RegisterAdvertComponents(ComponentRegistry& registry) {
    registry.Register<AdsManager>("AdsManager");
    registry.Register<AdvertCard>("AdvertCard")
        .Field("card", &AdvertCard::card)
        .Field("tipLabel", &AdvertCard::tipLabel)
        .Field("tips", &AdvertCard::tips)
        .Field("minimumInterval", &AdvertCard::minimumInterval)
        .Field("showSeconds", &AdvertCard::showSeconds);
}

}  // namespace

void RegisterInterfaceComponents(ComponentRegistry& registry) {
    RegisterMenuComponents(registry);
    RegisterGuestComponents(registry);
    RegisterAdvertComponents(registry);
    // dollCountDown is a field, while currentCountDown, gameOver and completed are not, so they
    // start from the class's initial values: 10, false and false.
    registry.Register<GameUIController>("GameUIController")
        .Field("newDayPanel", &GameUIController::newDayPanel)
        .Field("gameOverPanel", &GameUIController::gameOverPanel)
        .Field("gamecompletePanel", &GameUIController::gamecompletePanel)
        .Field("j", &GameUIController::j)
        .Field("txt", &GameUIController::txt)
        .Field("blackScreen", &GameUIController::blackScreen)
        .Field("exitTxt", &GameUIController::exitTxt)
        .Field("gameComplete_menuButton", &GameUIController::gameComplete_menuButton)
        .Field("slider", &GameUIController::slider)
        .Field("actionButton", &GameUIController::actionButton)
        .Field("centerPoint", &GameUIController::centerPoint)
        .Field("standupSprite", &GameUIController::standupSprite)
        .Field("crawlSprite", &GameUIController::crawlSprite)
        .Field("releaseButton", &GameUIController::releaseButton)
        .Field("fastHiddingUI", &GameUIController::fastHiddingUI)
        .Field("standupButton", &GameUIController::standupButton)
        .Field("pauseButton", &GameUIController::pauseButton)
        .Field("joystickUI", &GameUIController::joystickUI)
        .Field("bloodDecals", &GameUIController::bloodDecals)
        .Field("interactionEnabledSprite", &GameUIController::interactionEnabledSprite)
        .Field("startDollButton", &GameUIController::startDollButton)
        .Field("countdownTxt", &GameUIController::countdownTxt)
        .Field("dollCountDown", &GameUIController::dollCountDown);
    // LusomirItemBehaviour shows its message through this component's instance and leaves it out
    // when there is none.
    registry.Register<MessagesManager>("MessagesManager")
        .Field("label", &MessagesManager::label)
        .Field("messageLocalize", &MessagesManager::messageLocalize);
}

}  // namespace compline
