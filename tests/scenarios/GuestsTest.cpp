// The board and the guests: the name chosen in the main menu on the board, and what a guest's name
// brings into the school.
#include <gtest/gtest.h>

#include "game/flow/RunOptions.h"
#include "game/flow/VariablesGlobales.h"
#include "game/interface/CarboardController.h"
#include "platform/i18n/Localization.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Text.h"
#include "tests/scenarios/SchoolScenario.h"

namespace compline {
namespace {

class Guests : public SchoolScenario {
protected:
    void SetUp() override {}
    void TearDown() override {
        SchoolScenario::TearDown();
        VariablesGlobales::ResetToDefaults();
        RunOptions::Clear();
    }
    // a game with this own name, or with the random name when it is empty
    void StartWith(const std::string& typed) {
        VariablesGlobales::ResetToDefaults();
        RunOptions::Clear();
        VariablesGlobales::randomName = "Iván Costa";
        if (!typed.empty()) RunOptions::playerName = typed;
        LoadSchool();
        Run(0.1);
    }
    std::string BoardText() const {
        return CarboardController::instance->centerTexts.front()->GetComponent<Text>()->text();
    }
};

TEST_F(Guests, TheBoardGreetsTheNameOrGivesTheGuestsLineAndItem) {
    const struct {
        const char* typed;
        std::string board;  // what the board reads, or empty for the greeting
        const char* item;   // the guest item that lies in the school, if any
    } cases[] = {
        {"", "", nullptr},
        {"Lucía", "", nullptr},
        {"Brellowtorn", "Hola. Te he dejado mi sombrero, úsalo.", "guest_hat"},  // capitals match
        {" brellowtorn", "", nullptr},                                           // a blank does not
        {"pobrek58", "Не шуми. Она всегда слушает.", "guest_pobrekItem"},
        {"astrune", "", "guest_astruneItem"},  // a guest with an item and no line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        StartWith(c.typed);
        const std::string name = *c.typed != '\0' ? c.typed : "Iván Costa";
        const std::string greeting = "Hello, " + name + ". No one leaves before the bell.";
        EXPECT_EQ(BoardText(), c.board.empty() ? greeting : c.board);
        for (const char* item : {"guest_hat", "guest_pobrekItem", "guest_astruneItem"}) {
            const bool brought = c.item != nullptr && std::string(item) == c.item;
            EXPECT_EQ(Object(item)->activeSelf(), brought) << item;
        }
    }
}

TEST_F(Guests, AGuestsLineStaysWhenTheLanguageChangesAndTheGreetingFollowsIt) {
    StartWith("corrimel");
    const std::string line = BoardText();
    Localization::Of(world())->SetCurrentLanguage("Spanish");
    EXPECT_EQ(BoardText(), line);
    StartWith("Ana");
    Localization::Of(world())->SetCurrentLanguage("Spanish");
    EXPECT_EQ(BoardText(), "Hola, Ana. Nadie sale antes del timbre.");
    Localization::Of(world())->SetCurrentLanguage("English");
}

TEST_F(Guests, TheGuestsObjectsStayOnlyForTheirGuest) {
    StartWith("vesmundtor");
    EXPECT_TRUE(Object("guest_vesmund_mark")->activeSelf());
    EXPECT_FALSE(Object("guest_ortolen_drawing")->activeSelf());
    EXPECT_FALSE(Object("guest_tarvix")->activeSelf());
    StartWith("TarvixKel");
    EXPECT_TRUE(CarboardController::instance->isTarvix);
    EXPECT_EQ(BoardText(), "Bienvenido. Esta noche la escuela es nuestra.");
}

}  // namespace
}  // namespace compline
