// The pause: what stops, what goes back, and when going to the background pauses the game.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/audio/MusicManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/TransitionManager.h"
#include "game/flow/VariablesGlobales.h"
#include "game/interface/GameUIController.h"
#include "game/interface/PauseController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace compline {
namespace {

constexpr double kOneFrame = 1.0 / 60.0;

// A scene of the given build index with the pause, the display's end flags, the scene flow and the
// music player.
class PauseTest : public ::testing::Test {
protected:
    // Builds a whole new world, so a test can call it once for each case without flags carrying
    // over. The old world's sink is emptied first, so that nothing it traces while being torn down
    // reaches the list.
    void Open(const int buildIndex) {
        if (world_) world_->trace().SetSink({});
        world_ = std::make_unique<World>();
        World& world = *world_;
        // The loader reports success without loading anything: the scene starts empty, and its
        // build index is what the cases vary.
        world.SetSceneLoader([](Scene&, const SceneEntry&, std::string&) { return true; });
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(SceneEntry{buildIndex, "scene", ""}, error)) << error;
        TweenManager::Of(world);
        InstallAudio(world, AudioOutput::Null());
        traced_.clear();
        world.trace().SetSink([this](const nlohmann::json& line) { traced_.push_back(line); });
        Scene& scene = world.activeScene();
        GameObject& flow = scene.CreateGameObject("flow");
        flow.AddComponent<GameManager>().SkipFirstMove();
        transition_ = &flow.AddComponent<TransitionManager>();
        GameObject& music = scene.CreateGameObject("music");
        music_ = &music.AddComponent<AudioSource>();
        music.AddComponent<MusicManager>();
        hud_ = &scene.CreateGameObject("hud").AddComponent<GameUIController>();
        panel_ = &scene.CreateGameObject("panel");
        panel_->SetActive(false);
        pause_ = &scene.CreateGameObject("pause").AddComponent<PauseController>();
        pause_->panel = panel_;
        world.Step(kOneFrame);
    }
    void TearDown() override {
        // The list of traced lines is declared after the world and so is destroyed before it; a
        // sink still in place could write into a list that is gone.
        if (world_) world_->trace().SetSink({});
        VariablesGlobales::ResetToDefaults();
    }
    void Step(const int frames) {
        for (int i = 0; i < frames; ++i)
            world_->Step(kOneFrame);
    }
    // Counts the traced events of one name, or, when a field is given, those whose field equals
    // the value.
    int Traced(const std::string& event, const std::string& field = "",
               const nlohmann::json& value = {}) const {
        int count = 0;
        // The conditional covers the whole conjunction, so each line adds 1 or 0. The name is
        // compared first, because reading a missing key from a const json object is not allowed:
        // every event of that name must carry the field asked for.
        for (const nlohmann::json& line : traced_)
            count += line["ev"] == event && (field.empty() || line[field] == value) ? 1 : 0;
        return count;
    }

    // The world owns the objects behind the raw pointers below; they hold until the next Open,
    // which sets them again.
    std::unique_ptr<World> world_;
    std::vector<nlohmann::json> traced_;
    TransitionManager* transition_ = nullptr;
    AudioSource* music_ = nullptr;
    GameUIController* hud_ = nullptr;
    GameObject* panel_ = nullptr;
    PauseController* pause_ = nullptr;
};

// Each row after the first differs from plain play in one condition, so a failing row names the
// condition that was not respected.
TEST_F(PauseTest, GoingToTheBackgroundPausesOnlyAPlainMomentOfTheSchool) {
    const struct {
        const char* when;
        int scene;
        bool loading, gameOver, completed, pauses;
    } cases[] = {
        {"in play", GameManager::kSchoolScene, false, false, false, true},
        {"in a menu", GameManager::kStartMenuScene, false, false, false, false},
        {"during a fade", GameManager::kSchoolScene, true, false, false, false},
        {"in the game-over cinematic", GameManager::kSchoolScene, false, true, false, false},
        {"on the game-complete panel", GameManager::kSchoolScene, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        Open(c.scene);
        transition_->loading = c.loading;
        hud_->gameOver = c.gameOver;
        hud_->completed = c.completed;
        world_->NotifyApplicationPause(true);
        EXPECT_EQ(pause_->paused, c.pauses);
        EXPECT_EQ(world_->time().timeScale(), c.pauses ? 0.0f : 1.0f);
        world_->NotifyApplicationPause(false);
        EXPECT_EQ(pause_->paused, c.pauses) << "coming back does not resume";
        if (pause_->paused) pause_->OnContinue();
    }
}

TEST_F(PauseTest, APauseStopsGameTimeUntilTheGameContinues) {
    Open(GameManager::kSchoolScene);
    int fired = 0;
    // The delayed call and the tween are two separate users of game time. Both are started before
    // the pause, so that it has to hold them up midway.
    pause_->Invoke("tick", 0.5f, [&] { ++fired; });
    float faded = 0.0f;
    Tweens::To(
        *pause_, [&] { return faded; }, [&](const float v) { faded = v; }, 1.0f, 1.0f);
    pause_->OnPaused();
    EXPECT_TRUE(panel_->activeSelf());
    const double before = world_->time().timeAsDouble();
    // Two seconds of frames, longer than the half second of the call and the full second of the
    // tween, so either would have finished had time gone on.
    Step(120);
    // Exact equality is right here: a frame at time scale zero adds nothing.
    EXPECT_EQ(world_->time().timeAsDouble(), before);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(faded, 0.0f);

    world_->NotifyApplicationPause(true);  // a second notice while paused: still paused
    EXPECT_TRUE(pause_->paused);
    pause_->OnContinue();
    EXPECT_FALSE(panel_->activeSelf());
    // One second of frames: enough for the delayed call to fire once, while the tween may end a
    // rounding error short of 1, hence the looser bound on it.
    Step(60);
    EXPECT_EQ(fired, 1);
    EXPECT_GT(faded, 0.9f);
    // The notice that came during the pause is traced as well, which makes two lines for pausing
    // against one for continuing.
    EXPECT_EQ(Traced("pause", "paused", true), 2);
    EXPECT_EQ(Traced("pause", "paused", false), 1);
}

TEST_F(PauseTest, TheMusicIsMuffledWhilePausedOnlyWhenItIsSwitchedOn) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        Open(GameManager::kSchoolScene);
        // Set after the scene is open and before the pause, so the setting has to be read when the
        // pause begins.
        VariablesGlobales::musicEnabled = on;
        pause_->OnPaused();
        EXPECT_EQ(music_->outputGroup, on ? OutputGroup::Paused : OutputGroup::Normal);
        pause_->OnContinue();
        EXPECT_EQ(music_->outputGroup, OutputGroup::Normal);
    }
}

TEST_F(PauseTest, LeavingTheSchoolWhilePausedLeavesTheClockRunning) {
    Open(GameManager::kSchoolScene);
    pause_->OnPaused();
    // The time scale belongs to the world and outlives the pause object, so a pause destroyed
    // before OnContinue must give it back, or the next scene would stand still. The step gives the
    // destruction a frame to take effect.
    Destroy(pause_->gameObject());
    Step(1);
    EXPECT_EQ(world_->time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace compline
