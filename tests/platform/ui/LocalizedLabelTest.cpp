/*
 * Checks that a change of language reaches labels already on screen. A label's string changes
 * within the call that sets the language, while its picture is replaced only when the world next
 * steps, so the test reads the two at different moments. The fixture gives the localization a data
 * folder of its own and deletes it afterwards.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/i18n/Localization.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace compline {
namespace {
using namespace testing_ui;

class LocalizedLabelTest : public UiFixture {
protected:
    // The process id and the test's name make the folder unique, so runs side by side do not share
    // saved data.
    LocalizedLabelTest()
        : data_(std::filesystem::temp_directory_path() /
                ("compline-ui-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::create_directories(data_);
    }
    ~LocalizedLabelTest() override {
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }

    const std::filesystem::path data_;
};

TEST_F(LocalizedLabelTest, SwitchingTheLanguageRedrawsEveryLabel) {
    Localization& localization = InstallLocalization(world_, COMPLINE_CONTENT_DIR, data_);
    localization.SetCurrentLanguage("English");
    GameObject& canvas = AddCanvas();
    Text* labels[2] = {};
    const char* terms[2] = {"game_over", "game_complete"};
    for (int i = 0; i < 2; ++i) {
        GameObject& object =
            AddBox(canvas, terms[i], {100, 100.0f + 200.0f * static_cast<float>(i), 1200, 100});
        labels[i] = &object.AddComponent<Text>();
        object.AddComponent<LocalizedText>().SetTerm(terms[i]);
    }
    Step();
    EXPECT_EQ(labels[0]->text(), "Game over");
    // Taken after a step, once the label has been drawn, to compare with the picture that follows
    // the switch.
    const auto english = labels[1]->picture();

    localization.SetCurrentLanguage("Russian");
    EXPECT_EQ(labels[0]->text(), "Игра окончена");
    EXPECT_EQ(labels[1]->text(), "Тебе удалось сбежать!");
    Step();
    ASSERT_NE(labels[1]->picture(), nullptr);
    EXPECT_NE(labels[1]->picture(), english) << "drawn again in the new language";
}

}  // namespace
}  // namespace compline
