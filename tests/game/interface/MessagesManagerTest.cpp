/*
 * Checks the message shown on the HUD: how long it stays, what a newer message does to it, and how
 * a replacement gets into the translated text. The fixture builds a bare world with the English
 * texts of the game's content, a hidden label and the manager that shows it. Time moves only when
 * a test steps the world. The label's text is what the player would read, and the traced message
 * events are gathered beside it for comparison.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/interface/MessagesManager.h"
#include "platform/core/World.h"
#include "platform/i18n/Localization.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/ui/Text.h"

namespace compline {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class MessagesManagerTest : public ::testing::Test {
protected:
    MessagesManagerTest() {
        // The test's name and the process id keep tests that run side by side out of each other's
        // saved data.
        dataDir_ = std::filesystem::path(testing::TempDir()) /
                   ("messages-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                    "-" + std::to_string(getpid()));
        InstallLocalization(world_, COMPLINE_CONTENT_DIR, dataDir_).SetCurrentLanguage("English");
        world_.trace().SetSink([this](const nlohmann::json& line) {
            if (line["ev"] == "message") traced_.push_back(line);
        });
        GameObject& hud = world_.activeScene().CreateGameObject("hud");
        label_ = &world_.activeScene().CreateGameObject("message", &hud.transform());
        label_->AddComponent<Text>();
        LocalizedText& localized = label_->AddComponent<LocalizedText>();
        label_->SetActive(false);
        // The manager sits on the parent, which stays active while the label itself is hidden.
        messages_ = &hud.AddComponent<MessagesManager>();
        messages_->label = label_;
        messages_->messageLocalize = &localized;
        Run(kFrame);
    }
    ~MessagesManagerTest() override { std::filesystem::remove_all(dataDir_); }

    void Run(const double seconds) {
        // The half rounds to the nearest frame: 4.9 s is 294 frames, even if the division gives
        // slightly less than that.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
            world_.Step(kFrame);
    }
    std::string shown() const { return label_->GetComponent<Text>()->text(); }

    std::filesystem::path dataDir_;
    World world_;
    GameObject* label_ = nullptr;
    MessagesManager* messages_ = nullptr;
    std::vector<nlohmann::json> traced_;
};

TEST_F(MessagesManagerTest, ANewMessageReplacesTheOldOneAndStaysFiveSecondsFromItsOwnStart) {
    messages_->ShowMessage("key_closed");
    EXPECT_TRUE(label_->activeSelf());
    EXPECT_EQ(shown(), "It's locked.");
    Run(3);
    messages_->ShowMessage("blocked");
    EXPECT_EQ(shown(), "It's blocked.");
    // A timer left over from the first message would hide the label 2 s into this run.
    Run(4.9);  // 7.9 s after the first, 4.9 s after the second
    EXPECT_TRUE(label_->activeSelf());
    Run(0.2);
    EXPECT_FALSE(label_->activeSelf());
}

TEST_F(MessagesManagerTest, TheReplacementFillsThePlaceholderAndTheTraceCarriesTermAndText) {
    messages_->ShowMessage("elevator_on_use", "20");
    EXPECT_EQ(shown(), "The elevator is going down. It will be back in 20 seconds.");
    ASSERT_EQ(traced_.size(), 1u);
    EXPECT_EQ(traced_[0]["term"], "elevator_on_use");
    EXPECT_EQ(traced_[0]["text"], shown());
    messages_->HideMessage();
    EXPECT_FALSE(label_->activeSelf());
}

}  // namespace
}  // namespace compline
