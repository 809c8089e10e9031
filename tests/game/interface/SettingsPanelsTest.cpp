// The settings of the start menu, as its window shows them: switches, one-of-many groups, what they
// store and what they change at once.
#include <gtest/gtest.h>

#include "game/interface/CustomCheckBoxBehaviour.h"
#include "game/interface/LanguageUIController.h"
#include "game/interface/QualityMenuManager.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "tests/game/interface/MenuScenario.h"

namespace compline {
namespace {

class SettingsPanels : public MenuScenario {
protected:
    // The tap opens the settings window; the controls inside can be found by name only while they
    // are active.
    void SetUp() override {
        StartMenu("SchoolSceneMenu");
        Click("Settings");
    }
    // The control must be active and carry a check box: a missing control throws, while a missing
    // component is not checked.
    CustomCheckBoxBehaviour& Box(const std::string& name) {
        return *Control(name).GetComponent<CustomCheckBoxBehaviour>();
    }
    // The caption is read from a Text on the control or below it, so the control's own name is
    // enough to find it.
    std::string Caption(const std::string& object) {
        return Control(object).GetComponentInChildren<Text>()->text();
    }
};

TEST_F(SettingsPanels, TheMusicSwitchStoresEachClickAndShowsItsStateMirrored) {
    CustomCheckBoxBehaviour& music = Box("Music");
    // Held across the clicks, so the same object has to change its look in place.
    const GameObject& mark = *music.graphic;
    EXPECT_TRUE(music.state) << "music is on in a first run";
    // The sign of the horizontal scale tells the state: -1 is on, 1 is off. The alpha changes with
    // it, from full to the switch's off value.
    EXPECT_EQ(mark.transform().localScale().x, -1.0f);
    EXPECT_EQ(mark.GetComponent<UiImage>()->color.a, 1.0f);
    Click("Music");
    EXPECT_FALSE(VariablesGlobales::musicEnabled);
    // Off is stored as 0, so the fallback is -1 to tell a stored off from a missing key.
    EXPECT_EQ(store().GetInt("music", -1), 0);
    EXPECT_EQ(mark.transform().localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(mark.GetComponent<UiImage>()->color.a, CustomCheckBoxBehaviour::kSwitchOffAlpha);
    Click("Music");
    EXPECT_TRUE(VariablesGlobales::musicEnabled);
    EXPECT_EQ(store().GetInt("music", -1), 1);
}

TEST_F(SettingsPanels, CaptionsAreOffUntilSwitchedOnAndTheChoiceIsStored) {
    EXPECT_FALSE(Box("Captions").state);
    // The default is shown without being written; the key appears with the first click.
    EXPECT_FALSE(store().HasKey("captions"));
    Click("Captions");
    EXPECT_TRUE(VariablesGlobales::captionsEnabled);
    EXPECT_EQ(store().GetInt("captions", -1), 1);
}

TEST_F(SettingsPanels, AQualityBoxSelectsItsLevelAloneAndTheSelectedOneStaysSelected) {
    const struct {
        const char* click;
        // The high level comes twice in a row, so the second click lands on a box that is already
        // selected.
        int level;
    } clicks[] = {{"QualityHigh", 2}, {"QualityHigh", 2}, {"QualityLow", 0}, {"QualityMedium", 1}};
    for (const auto& [click, level] : clicks) {
        SCOPED_TRACE(click);
        // With the key gone, the value read below must have been written by this very click and
        // not by an earlier one.
        store().DeleteKey("quality");
        Click(click);
        EXPECT_EQ(store().GetInt("quality", -1), level) << "stored again, even when it was selected";
        EXPECT_EQ(world().application().qualityLevel(), level);
        EXPECT_EQ(QualityMenuManager::instance->selectedQuality, level);
        // Exactly one box may be on, and the check after the count makes sure that it is the
        // clicked one.
        int selected = 0;
        for (const char* box : {"QualityLow", "QualityMedium", "QualityHigh"})
            selected += Box(box).state ? 1 : 0;
        EXPECT_EQ(selected, 1);
        EXPECT_TRUE(Box(click).state);
    }
}

TEST_F(SettingsPanels, WithNothingSavedTheDeviceLanguageIsSelectedAndAClickRelabelsTheMenu) {
    // Asked of the running game and not written down here, so the test holds on a machine set to
    // another language.
    const std::string device = Localization::Of(world())->currentLanguage();
    EXPECT_EQ(VariablesGlobales::currentLanguage, device);
    EXPECT_EQ(LanguageUIController::instance->selectedLanguage, device);
    EXPECT_FALSE(store().HasKey("lang")) << "nothing is saved until the player chooses";

    Click("Language");
    Click("Russian");
    EXPECT_EQ(store().GetString("lang"), "Russian");
    EXPECT_EQ(Localization::Of(world())->currentLanguage(), "Russian");
    EXPECT_TRUE(Box("Russian").state);
    EXPECT_FALSE(Box("English").state);
    EXPECT_EQ(Caption("LanguageClose"), "Закрыть");
    Click("LanguageClose");
    Click("SettingsClose");
    EXPECT_EQ(Caption("Start"), "Начать") << "every label on the screen follows at once";

    // a click on the selected language keeps it and stores it again
    store().DeleteKey("lang");
    Click("AdvertClose");  // the card that closing the settings brought
    Click("Settings");
    Click("Language");
    // Russian is already selected and its key was deleted above, so finding the key again proves
    // that the click stored it.
    Click("Russian");
    EXPECT_TRUE(Box("Russian").state);
    EXPECT_EQ(store().GetString("lang"), "Russian");
}

TEST_F(SettingsPanels, ClosingTheWindowAsksForAnAdvert) {
    Click("SettingsClose");
    EXPECT_FALSE(world().Find("Settings window"));
    ASSERT_NE(FirstTraced("advert"), nullptr);
    EXPECT_EQ((*FirstTraced("advert"))["moment"], "SETTINGS_CLOSED");
}

}  // namespace
}  // namespace compline
