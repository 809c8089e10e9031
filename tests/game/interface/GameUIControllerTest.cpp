/*
 * Steps a small built-up school frame by frame and checks when the player's display shows, changes
 * and hides its panels, labels and buttons. The fixture wires a GameUIController to a day panel, a
 * label and a count-down, then runs one frame, so each test begins just after the first frame with
 * the first day still a second away. Tests act on the controller and let time pass with Run, then
 * look at the objects or at the trace events gathered in traced_. No real clock is involved, so
 * the timings are exact to a frame.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/flow/DayCycle.h"
#include "game/flow/ProgressManager.h"
#include "game/flow/SavedKeys.h"
#include "game/interface/GameUIController.h"
#include "platform/core/InputTimeline.h"
#include "platform/core/World.h"
#include "platform/i18n/Localization.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/input/InputSystem.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace compline {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The display with its day panel, day label and count-down, in a school with its progress, its day
// cycle and a settings store, and no characters or Nun.
class GameUIControllerTest : public ::testing::Test {
protected:
    GameUIControllerTest() {
        dataDir_ = std::filesystem::path(testing::TempDir()) /
                   ("hud-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                    "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir_);
        store_ = KeyValueStore::Open(dataDir_);
        // The world keeps a plain pointer; store_ is declared before world_ and so outlives it.
        world_.SetStore(store_.get());
        TweenManager::Of(world_);
        // The expected labels are English, so the language is fixed here and not left to a
        // default.
        InstallLocalization(world_, COMPLINE_CONTENT_DIR, dataDir_).SetCurrentLanguage("English");
        // Set before the scene is built, so that events from the first frame on are kept.
        world_.trace().SetSink([this](const nlohmann::json& line) { traced_.push_back(line); });

        Scene& scene = world_.activeScene();
        GameObject& school = scene.CreateGameObject("school");
        progress_ = &school.AddComponent<ProgressManager>();
        school.AddComponent<DayCycle>();
        GameObject& hud = scene.CreateGameObject("hud");
        panel_ = &scene.CreateGameObject("new_day", &hud.transform());
        // The panel starts opaque and its label fully transparent, the state the display is to
        // fade from.
        panel_->AddComponent<UiImage>().color = {0, 0, 0, 1};
        GameObject& label = scene.CreateGameObject("day", &panel_->transform());
        label.AddComponent<Text>().color.a = 0;
        LocalizedText& day = label.AddComponent<LocalizedText>();
        GameObject& countdown = scene.CreateGameObject("countdown", &hud.transform());
        countdownText_ = &countdown.AddComponent<Text>();
        countdown.SetActive(false);
        hud_ = &hud.AddComponent<GameUIController>();
        // The references are filled in after the component is added but before the first step, so
        // the display's first frame finds them set.
        hud_->newDayPanel = panel_;
        hud_->txt = &day;
        hud_->countdownTxt = countdownText_;
        world_.Step(kFrame);  // the display's first frame
    }
    ~GameUIControllerTest() override {
        // The sink writes to traced_, which is destroyed before the world because it is declared
        // after it. Dropping the sink first keeps a late event from reaching a vector that is
        // gone.
        world_.trace().SetSink({});
        std::filesystem::remove_all(dataDir_);
    }

    void Run(const double seconds) {
        // Adding a half rounds to the nearest frame: 0.95 s is 57 frames, and without it a
        // quotient a hair below 57 would be cut to 56.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i)
            world_.Step(kFrame);
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (const nlohmann::json& line : traced_)
            n += line["ev"] == event ? 1 : 0;
        return n;
    }
    std::string dayText() const { return hud_->txt->text(); }

    std::filesystem::path dataDir_;
    std::unique_ptr<KeyValueStore> store_;
    World world_;
    ProgressManager* progress_ = nullptr;
    GameObject* panel_ = nullptr;
    Text* countdownText_ = nullptr;
    GameUIController* hud_ = nullptr;
    std::vector<nlohmann::json> traced_;
};

TEST_F(GameUIControllerTest, TheFirstDayStartsOneSecondAfterTheFirstFrameBehindAnOpaquePanel) {
    EXPECT_TRUE(panel_->activeSelf());
    EXPECT_FLOAT_EQ(panel_->GetComponent<UiImage>()->color.a, 1);
    EXPECT_EQ(dayText(), "");
    // The first day is due at 1 s, so it is checked on both sides: none at 0.95 s and one at 1.05
    // s.
    Run(0.95);
    EXPECT_EQ(Count("day"), 0);
    Run(0.1);
    ASSERT_EQ(Count("day"), 1);
    EXPECT_EQ(dayText(), "Day 1");
    // touches pass from 2.5 s, the panel is clear at 3.5 s and gone at 5.5 s
    Run(2.4);
    // Counted from the day's start it is now about 2.45 s, just before touches are let through;
    // the next run goes to 2.65 s, just after.
    EXPECT_TRUE(panel_->GetComponent<UiImage>()->raycastTarget);
    Run(0.2);
    EXPECT_FALSE(panel_->GetComponent<UiImage>()->raycastTarget);
    Run(1.0);
    // About 3.65 s into the day the panel is transparent but still active; it is switched off
    // after the next run, at about 5.75 s.
    EXPECT_NEAR(panel_->GetComponent<UiImage>()->color.a, 0, 1e-4);
    EXPECT_TRUE(panel_->activeSelf());
    Run(2.1);
    EXPECT_FALSE(panel_->activeSelf());
}

TEST_F(GameUIControllerTest, TheDayLabelNamesTheDayAndTheLastOne) {
    // Days 1, 2 and 4 go through the numbered label, while 5 must switch to a text of its own.
    const std::pair<int, const char*> cases[] = {{1, "Day 1"}, {2, "Day 2"}, {4, "Day 4"}, {5, "Last day"}};
    for (const auto& [day, text] : cases) {
        progress_->day = day;
        hud_->ShowDayText();
        EXPECT_EQ(dayText(), text) << day;
    }
}

TEST_F(GameUIControllerTest, ACaptureBeforeTheLastDayStartsTheNextDayThreeSecondsLater) {
    // Lets the first day start, so that the count of "day" events is already 1 when the capture
    // comes.
    Run(1.1);
    hud_->ShowNewDayPanel();
    // The day number moves on at once and the label is emptied; the new text waits for the day to
    // start.
    EXPECT_EQ(progress_->day, 2);
    EXPECT_EQ(dayText(), "");
    EXPECT_TRUE(panel_->activeSelf());
    EXPECT_EQ(Count("day_end"), 1);
    // The delay is pinned between 2.9 s and 3.1 s after the capture.
    Run(2.9);
    EXPECT_EQ(Count("day"), 1);
    Run(0.2);
    EXPECT_EQ(Count("day"), 2);
    EXPECT_EQ(dayText(), "Day 2");
    EXPECT_FALSE(hud_->gameOver);
}

TEST_F(GameUIControllerTest, TheFifthCaptureCountsAGameOverAndKeepsTheLastDay) {
    // With one loss already stored, the expected 2 shows that a game over adds to the count and
    // does not just set it to 1.
    SavedKeys::IncrementGameOver(*store_);  // one lost game before this one
    progress_->day = 5;
    hud_->ShowNewDayPanel();
    EXPECT_EQ(progress_->day, 5);
    EXPECT_TRUE(hud_->gameOver);
    EXPECT_EQ(SavedKeys::ReadGameOver(*store_), 2);
    // Longer than the three seconds that a next day would take to start, so one that was wrongly
    // scheduled would show in the count.
    Run(5);
    EXPECT_EQ(Count("day"), 1);  // only the first day's start, a second after the first frame
}

TEST_F(GameUIControllerTest, TheDollCountDownShowsSixtyDownToOneAndEndsAfterSixtySeconds) {
    hud_->StartRoutine("DollCountDown", hud_->DollCountDown());
    EXPECT_TRUE(countdownText_->gameObject().activeSelf());
    std::vector<std::string> seen;
    // The offset keeps each reading half a second from the moments when the number changes, so a
    // frame of drift cannot alter what is read.
    Run(0.5);  // read half-way through each second
    for (int second = 0; second < 60; ++second) {
        seen.push_back(countdownText_->text());
        // The last reading is not followed by a wait, so the clock stands at 59.5 s after the
        // loop, with the label still showing "1".
        if (second < 59) Run(1);
    }
    ASSERT_EQ(seen.size(), 60u);
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(seen[i], std::to_string(60 - i));
    EXPECT_TRUE(countdownText_->gameObject().activeSelf());  // 59.5 s
    // Passes the sixty-second mark, to 60.5 s.
    Run(1);
    EXPECT_FALSE(countdownText_->gameObject().activeSelf());
    EXPECT_FALSE(hud_->IsRoutineRunning("DollCountDown"));
}

TEST_F(GameUIControllerTest, StoppingTheCountDownHidesItAndKeepsTheDoll) {
    hud_->StartRoutine("DollCountDown", hud_->DollCountDown());
    // Ten numbers have passed, from 60 to 51, so the label stands at 50.
    Run(10.5);
    hud_->StopCountDown();
    EXPECT_FALSE(countdownText_->gameObject().activeSelf());
    // More than the 49.5 s that were left; a count-down still running would have moved the text
    // and the number on.
    Run(60);
    EXPECT_EQ(countdownText_->text(), "50");
    EXPECT_EQ(hud_->currentCountDown, 50);
}

TEST_F(GameUIControllerTest, TheEscapeShowsTheCompletePanelThenItsTextThenItsMenuButton) {
    Scene& scene = world_.activeScene();
    GameObject& panel = scene.CreateGameObject("game_complete");
    panel.AddComponent<UiImage>().color = {0, 0, 0, 0};
    GameObject& exitText = scene.CreateGameObject("exit_text", &panel.transform());
    GameObject& menu = scene.CreateGameObject("menu", &panel.transform());
    // Each object gets its own inactive flag, because activeSelf reads that flag and not the
    // parent's: showing the panel alone must not make the text or the button count as shown.
    for (GameObject* object : {&panel, &exitText, &menu})
        object->SetActive(false);
    hud_->gamecompletePanel = &panel;
    hud_->exitTxt = &exitText;
    hud_->gameComplete_menuButton = &menu;
    hud_->ShowGameCompletePanel();
    EXPECT_TRUE(hud_->completed);
    EXPECT_TRUE(panel.activeSelf());
    // The panel's fade has ended and the exit text is up, while the button is still held back;
    // three more seconds bring it.
    Run(1.1);
    EXPECT_NEAR(panel.GetComponent<UiImage>()->color.a, 1, 1e-4);
    EXPECT_TRUE(exitText.activeSelf());
    EXPECT_FALSE(menu.activeSelf());
    Run(3);
    EXPECT_TRUE(menu.activeSelf());
    hud_->OnClickMenu();  // no start menu in this build list: the load is only logged here
    Run(0.1);
}

TEST_F(GameUIControllerTest, TheKeyboardPressesTheButtonsThatAreOnScreen) {
    InputSystem& input = InputSystem::Install(world_);
    int stand = 0, action = 0;
    // The counter is captured by reference, so a click is seen in the test's own variable; stand
    // and action must therefore outlive the frames run below.
    auto addButton = [this](const char* name, int& clicks) {
        GameObject& object = world_.activeScene().CreateGameObject(name);
        object.AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
        return &object;
    };
    hud_->standupButton = addButton("standup", stand);
    hud_->actionButton = addButton("action", action);
    hud_->actionButton->SetActive(false);  // nothing in front
    // Both keys are pressed in the same frame, so one button being off must not keep the other
    // from its click.
    for (const char* key : {"c", "e"}) {
        TimelineEvent press;
        press.kind = TimelineEvent::Kind::Key;
        press.name = key;
        input.Play(press);
    }
    Run(0.1);
    // Six frames have passed and the count is still 1: one press makes one click, not one for each
    // frame.
    EXPECT_EQ(stand, 1);
    EXPECT_EQ(action, 0);
}

}  // namespace
}  // namespace compline
