/*
 * Checks which settings outlive a restart, which are reset by deleting them, and what a change
 * does at once. Settings live in two places: the static VariablesGlobales record, shared by the
 * whole process, and the key-value store on disk. Each GameRun resets the record and reopens the
 * store, so a value seen after a second GameRun must have been loaded from the folder. RunOptions
 * is static too and must be set before a GameRun is built, since loading happens in its
 * constructor. The last test looks at ProgressManager alone, without a store.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/ProgressManager.h"
#include "game/flow/RunOptions.h"
#include "game/flow/SavedKeys.h"
#include "game/flow/SettingsController.h"
#include "game/flow/VariablesGlobales.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace compline {
namespace {

// One run of the game: a fresh process's static record, the store reopened from the data folder
// and a scene holding a settings controller.
class GameRun {
public:
    // The statics outlive a GameRun, so they go back to defaults first; otherwise a second run
    // would find the first one's values in memory and pass without reading the store. The store is
    // given to the world before the controller exists, so that it is there when the controller
    // loads.
    explicit GameRun(const std::filesystem::path& dataDir) : store_(KeyValueStore::Open(dataDir)) {
        VariablesGlobales::ResetToDefaults();
        world_.SetStore(store_.get());
        GameObject& object = world_.activeScene().CreateGameObject("settings");
        settings_ = &object.AddComponent<SettingsController>();
        manager_ = &object.AddComponent<GameManager>();
        world_.Step(1.0 / 60.0);  // the controller loads on its first frame
    }

    World& world() { return world_; }
    KeyValueStore& store() { return *store_; }
    SettingsController& settings() { return *settings_; }
    GameManager& manager() { return *manager_; }

private:
    // Comes before the world so that it is destroyed after it, as the world keeps a plain pointer
    // to it.
    std::unique_ptr<KeyValueStore> store_;
    World world_;
    SettingsController* settings_ = nullptr;
    GameManager* manager_ = nullptr;
};

class SettingsTest : public testing::Test {
protected:
    void SetUp() override {
        // The test's name and the process id together keep tests that run at the same time out of
        // each other's folders.
        dataDir_ = std::filesystem::path(testing::TempDir()) /
                   ("settings-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                    "-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir_);
        // Options left by an earlier test would override what this one stores.
        RunOptions::Clear();
    }
    void TearDown() override {
        std::filesystem::remove_all(dataDir_);
        RunOptions::Clear();
        // The record is shared with the other tests of this program, so it is not left changed.
        VariablesGlobales::ResetToDefaults();
    }

    // The state with nothing stored, shared by the test of an empty folder and the one of deleted
    // settings, so both are held to the same defaults.
    static void ExpectFirstRun(GameRun& run) {
        EXPECT_TRUE(VariablesGlobales::musicEnabled);
        EXPECT_EQ(VariablesGlobales::difficultyMode, 1);
        EXPECT_EQ(VariablesGlobales::qualityMode, 1);
        EXPECT_EQ(VariablesGlobales::currentLanguage, "");
        EXPECT_EQ(VariablesGlobales::plays, 0);
        EXPECT_EQ(SavedKeys::ReadSensitivity(run.store()), 10.0f);
        EXPECT_FALSE(SavedKeys::HasOwnName(run.store()));
    }

    std::filesystem::path dataDir_;
};

TEST_F(SettingsTest, FirstRunFromAnEmptyStoreUsesTheDefaults) {
    GameRun run(dataDir_);
    ExpectFirstRun(run);
    EXPECT_EQ(run.world().application().sleepTimeout(), Application::kNeverSleep);
    EXPECT_EQ(SettingsController::instance, &run.settings());
}

TEST_F(SettingsTest, ChangedSettingsSurviveARestart) {
    {
        GameRun run(dataDir_);
        run.settings().OnMusicChange();
        EXPECT_FALSE(VariablesGlobales::musicEnabled);
        run.settings().OnChangeQuality(2);
        EXPECT_EQ(run.world().application().qualityLevel(), 2);
        run.settings().OnChangeLanguage("Spanish");
        // Written straight to the store while the record is left alone, so the 0 found after the
        // restart can have come from the store only.
        run.store().SetInt(SavedKeys::kDifficulty, 0);
        SavedKeys::WritePlays(run.store(), 3);
    }
    GameRun restarted(dataDir_);
    // The fallback of -1 tells a stored 0, music off, from a key that was never written.
    EXPECT_EQ(restarted.store().GetInt(SavedKeys::kMusic, -1), 0);
    EXPECT_FALSE(VariablesGlobales::musicEnabled);
    EXPECT_EQ(VariablesGlobales::qualityMode, 2);
    EXPECT_EQ(VariablesGlobales::currentLanguage, "Spanish");
    EXPECT_EQ(VariablesGlobales::difficultyMode, 0);
    EXPECT_EQ(VariablesGlobales::plays, 3);
    // Choosing quality 2 applied it in the first run, but after the restart the record says 2
    // while the application stays at 1.
    EXPECT_EQ(restarted.world().application().qualityLevel(), 1)
        << "the stored quality only preselects the panel";

    // The call flips the current state, so a second one after the restart must start from the
    // loaded "off" and store 1.
    restarted.settings().OnMusicChange();
    EXPECT_TRUE(VariablesGlobales::musicEnabled);
    EXPECT_EQ(restarted.store().GetInt(SavedKeys::kMusic, -1), 1);
}

TEST_F(SettingsTest, DeletePrefsThenARestartBehavesAsAFirstRun) {
    {
        GameRun run(dataDir_);
        // One value of each kind is changed, so that deleting has to clear settings, the own name,
        // the count of lost games and the analytics mark alike.
        run.settings().OnMusicChange();
        run.settings().OnChangeLanguage("Russian");
        SavedKeys::WriteSensitivity(run.store(), 4.5f);
        SavedKeys::WriteOwnName(run.store(), "Ana");
        SavedKeys::IncrementGameOver(run.store());
        SavedKeys::MarkAnalyticsTriggerFired(run.store(), 0);
        EXPECT_TRUE(run.store().HasKey("analytics_trigger_0"));
        run.manager().DeletePrefs();
    }
    GameRun restarted(dataDir_);
    ExpectFirstRun(restarted);
    EXPECT_FALSE(SavedKeys::HasAnalyticsTriggerFired(restarted.store(), 0));
    EXPECT_EQ(SavedKeys::ReadGameOver(restarted.store()), 0);
}

TEST_F(SettingsTest, LanguageAndMusicChangesPlayTheButtonSoundButQualityDoesNot) {
    GameRun run(dataDir_);
    GameObject& sounds = run.world().activeScene().CreateGameObject("sounds");
    sounds.AddComponent<AudioSource>();
    AudioManager& player = sounds.AddComponent<AudioManager>();
    // The sound is 441 mono samples at 44,100 a second, ten milliseconds long. It carries the name
    // "button", which is what the trace is expected to report.
    player.clips.push_back(CustomSoundClip{
        "button", 1.0f, AudioClip::FromSamples("click", std::vector<std::int16_t>(441, 1000), 1, 44100)});
    std::vector<std::string> played;
    // The sink sees each line that the world traces; keeping just the names of sounds leaves other
    // events out of the comparison.
    run.world().trace().SetSink([&](const nlohmann::json& line) {
        if (line["ev"] == "sound") played.push_back(line["name"]);
    });
    run.settings().OnChangeLanguage("Portuguese");
    run.settings().OnMusicChange();
    run.settings().OnChangeQuality(0);
    // Three changes were made and two sounds are expected, so the quality change added none.
    EXPECT_EQ(played, (std::vector<std::string>{"button", "button"}));
    EXPECT_EQ(run.store().GetString(SavedKeys::kLanguage), "Portuguese");
}

TEST_F(SettingsTest, ARunsDifficultyOverridesTheStoredOne) {
    {
        GameRun run(dataDir_);
        run.store().SetInt(SavedKeys::kDifficulty, 2);
    }
    // Set between the two runs: the store holds 2, the option says 0, and the second run must end
    // with 0.
    RunOptions::difficulty = 0;
    GameRun run(dataDir_);
    EXPECT_EQ(VariablesGlobales::difficultyMode, 0);
}

TEST(ProgressManager, StartsOnTheFirstDayInTheDarkAndSwitchesTheLightOn) {
    World world;
    ProgressManager& progress =
        world.activeScene().CreateGameObject("progress").AddComponent<ProgressManager>();
    EXPECT_EQ(ProgressManager::instance, &progress);
    EXPECT_EQ(progress.day, 1);
    EXPECT_FALSE(progress.lightState);
    EXPECT_FALSE(progress.schoolOpened);
    progress.SwitchLightOn();
    EXPECT_TRUE(progress.lightState);
    Destroy(progress.gameObject());
    // A step of zero seconds lets the removal take place without any time passing. Afterwards the
    // static pointer must be null, not left on the destroyed object.
    world.Step(0.0);
    EXPECT_EQ(ProgressManager::instance, nullptr);
}

}  // namespace
}  // namespace compline
