// The main menu: the note with the player's name and an address, the own name, the difficulty, and
// the way on to the school or back.
#include <gtest/gtest.h>

#include "game/flow/TransitionManager.h"
#include "game/interface/CustomCheckBoxBehaviour.h"
#include "game/interface/MenuManager.h"
#include "platform/core/InputTimeline.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "tests/game/interface/MenuScenario.h"

namespace compline {
namespace {

// The tests act through taps and typing, then read the result from three places: the menu's own
// fields, the global record and the key-value store.
class MainMenu : public MenuScenario {
protected:
    void SetUp() override { StartMenu("main_menu"); }

    // Looked up anew at each call, so after a second StartMenu it gives the menu of the new scene
    // and not the one before it.
    MenuManager& menu() { return *MenuManager::instance; }
    // One entry for each label, a cleared label giving an empty string, so a comparison also
    // checks how many labels there are.
    std::vector<std::string> Streets() {
        std::vector<std::string> lines;
        for (const Ref<Text>& label : menu().streetTexts)
            lines.push_back(label->text());
        return lines;
    }
    // The text goes in as an input event and not straight into a field, so a test taps the field
    // first. The short run gives the event frames to arrive in.
    void Type(const std::string& text) {
        TimelineEvent typed;
        typed.kind = TimelineEvent::Kind::Type;
        typed.name = text;
        InputSystem::Of(world())->Play(typed);
        Run(0.1);
    }
};

TEST_F(MainMenu, TheNoteSwingsInWithARandomNameAndTheChoicesFollowIt) {
    const std::string& name = VariablesGlobales::randomName;
    ASSERT_NE(name.find(' '), std::string::npos) << name;
    EXPECT_EQ(menu().nameTxt->text(), name);
    EXPECT_EQ(world().Find("Play"), nullptr) << "the choices wait for the note";
    Run(0.8);
    EXPECT_NE(world().Find("Play"), nullptr);
    EXPECT_NE(world().Find("OwnName"), nullptr);
    EXPECT_NE(world().Find("Hard"), nullptr);
    // Euler angles may read from 0 to 360, so a small tilt the other way comes back as a large
    // angle: 355 becomes -5, and its absolute value is 5. The note may thus lean to either side.
    const float roll = menu().noteAnimation->transform().localEulerAngles().z;
    EXPECT_NEAR(std::abs(roll > 180 ? roll - 360 : roll), MenuManager::kNoteRoll, 0.01f);
}

TEST_F(MainMenu, TheAddressIsOneOfTheLanguagesAndKeepsToThreeLines) {
    menu().streetsByLanguages = {{"English", "a,b,c,d"}, {"Spanish", "e,f"}};
    const struct {
        const char* language;
        std::vector<std::string> lines;
    } cases[] = {
        {"English", {"a", "b", "c"}},  // more than three lines: the first three
        {"Spanish", {"e", "f", ""}},   // fewer: the rest cleared
        {"Klingon", {"e", "f", ""}},   // a language without addresses: the labels keep theirs
    };
    // The order of the cases matters: the unknown language expects the labels that the Spanish
    // case left behind.
    for (const auto& [language, lines] : cases) {
        SCOPED_TRACE(language);
        VariablesGlobales::currentLanguage = language;
        menu().SetStreet();
        EXPECT_EQ(Streets(), lines);
    }
}

TEST_F(MainMenu, AnOwnNameIsTakenAsTypedAndKeptForTheNextVisit) {
    Run(0.8);
    Click("OwnName");
    EXPECT_TRUE(VariablesGlobales::ownName);
    EXPECT_TRUE(Control("OwnName").GetComponent<CustomCheckBoxBehaviour>()->state);
    EXPECT_EQ(world().Find("Name"), nullptr) << "the field takes the random name's place";
    Click("NameInput");
    Type("Corrimel");
    Click("Play");
    EXPECT_EQ(VariablesGlobales::playerOwnName, "Corrimel");
    EXPECT_EQ(store().GetString("own_name"), "Corrimel") << "stored as typed";
    EXPECT_EQ(world().Find("Play"), nullptr) << "it cannot be pressed twice";

    // StartMenu resets the global record, so the name can come back only through the store.
    StartMenu("main_menu");
    Run(0.8);
    Click("OwnName");
    EXPECT_EQ(menu().inputOwnName->text(), "Corrimel");
}

TEST_F(MainMenu, AnEmptyOwnNameStartsWithTheRandomNameAndTheOptionOff) {
    Run(0.8);
    Click("OwnName");
    // The field was never typed into, so Play has to undo the option that the tap before it
    // switched on.
    Click("Play");
    EXPECT_FALSE(VariablesGlobales::ownName);
    EXPECT_FALSE(store().HasKey("own_name"));
}

TEST_F(MainMenu, TheDifficultyIsStoredAsItIsChosen) {
    Run(0.8);
    EXPECT_TRUE(Control("Normal").GetComponent<CustomCheckBoxBehaviour>()->state);
    Click("Hard");
    EXPECT_EQ(VariablesGlobales::difficultyMode, 2);
    // The fallback of -1 is no value a choice stores, so a missing key cannot pass for a stored
    // one.
    EXPECT_EQ(store().GetInt("diff", -1), 2);
    EXPECT_FALSE(Control("Normal").GetComponent<CustomCheckBoxBehaviour>()->state);
    // A plain switch would go off at this second tap; a box in a one-of-many group has to stay on.
    Click("Hard");
    EXPECT_TRUE(Control("Hard").GetComponent<CustomCheckBoxBehaviour>()->state) << "never left empty";
}

TEST_F(MainMenu, PlayAndBackFadeOutAndThenAskForAnAdvert) {
    Run(0.8);
    Click("Back");
    // Stops the test here if nothing was traced, as the next line reads through the pointer.
    ASSERT_NE(FirstTraced("advert"), nullptr);
    EXPECT_EQ((*FirstTraced("advert"))["moment"], "BACK");
    EXPECT_TRUE(TransitionManager::instance->loading);
    Run(1.0);
    EXPECT_EQ(world().activeScene().name(), "SchoolSceneMenu");
}

}  // namespace
}  // namespace compline
