/*
 * Drives the music through scene loads and checks its volume, mute, position and output group. The
 * fixture stands in for the scene flow: a listener on the world calls the music manager's hook for
 * the scene just loaded, so Load is all a test needs to start or stop the track. The music switch
 * is a global that must be set before Load.
 */
#include <gtest/gtest.h>

#include "game/flow/VariablesGlobales.h"
#include "platform/tween/Tweens.h"
#include "tests/game/audio/GameAudioTestSupport.h"

namespace compline {
namespace {

using testing_game_audio::SoundPlayerWorld;

// The school and a menu as build entries, and the scene flow's calls on a load (which the flow
// makes once it exists): the school calls OnGameLoaded, a menu OnMenuLoaded.
class MusicTest : public testing::Test {
protected:
    MusicTest() {
        // These globals outlive a test, so they are reset here and in the destructor, lest one
        // test's music switch reach the next.
        VariablesGlobales::ResetToDefaults();
        World& world = sounds.world;
        world.SetBuildList({{2, "MainMenu", ""}, {3, "School", ""}});
        // Reports success without building anything; only the load itself matters here.
        world.SetSceneLoader([](Scene&, const SceneEntry&, std::string&) { return true; });
        world.AddSceneLoadedListener([](Scene& scene) {
            if (MusicManager::instance == nullptr) return;
            if (scene.buildIndex() == 3) {
                MusicManager::instance->OnGameLoaded();
            } else {
                MusicManager::instance->OnMenuLoaded();
            }
        });
    }
    ~MusicTest() override { VariablesGlobales::ResetToDefaults(); }

    void Load(const int buildIndex) {
        sounds.world.LoadScene(buildIndex);
        // Steps a single frame, so the checks after Load see the fade at its very start: 1/60 s of
        // 2 s is under 1%, hence the bounds of 0.05.
        sounds.world.Step(testing_game_audio::kFrame);
    }
    AudioSource& music() { return *MusicManager::instance->source; }

    SoundPlayerWorld sounds;
};

TEST_F(MusicTest, TheSchoolStartsTheTrackWithATwoSecondFadeIn) {
    VariablesGlobales::musicEnabled = true;
    Load(3);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FALSE(music().mute);
    EXPECT_LT(music().volume(), 0.05f);
    sounds.Step(1.0);
    EXPECT_GT(music().volume(), 0.3f);  // halfway through the fade, on its default ease
    EXPECT_LT(music().volume(), 0.95f);
    // Brings the total past 2.1 s, beyond the 2 s fade, so the volume must be exactly 1.
    sounds.Step(1.1);
    EXPECT_EQ(music().volume(), 1.0f);

    Load(2);
    EXPECT_FALSE(music().isPlaying());
}

TEST_F(MusicTest, LoadingTheSchoolTwiceRestartsTheTrackWithANewFadeIn) {
    VariablesGlobales::musicEnabled = true;
    Load(3);
    sounds.Step(3.0);
    ASSERT_EQ(music().volume(), 1.0f);
    ASSERT_GT(music().time(), 2.9f);
    Load(3);
    // The position, near 3 s before, is back at the start: the second load restarts the track
    // instead of letting it run on.
    EXPECT_LT(music().time(), 0.05f);
    EXPECT_LT(music().volume(), 0.05f);
    sounds.Step(1.0);
    EXPECT_GT(music().volume(), 0.3f);  // halfway through the fade, on its default ease
    EXPECT_LT(music().volume(), 0.95f);
    // The manager sits in the scene that survives loads, which is why the same track can be
    // followed through both.
    EXPECT_EQ(MusicManager::instance->gameObject().scene().name(), "DontDestroyOnLoad");
}

TEST_F(MusicTest, WithMusicOffTheSchoolLeavesTheTrackMutedAndSilent) {
    VariablesGlobales::musicEnabled = false;
    Load(3);
    sounds.Step(0.5);
    EXPECT_TRUE(music().mute);
    EXPECT_FALSE(music().isPlaying());
    MusicManager::instance->OnPaused();
    // With music off the pause leaves the group as it was, and the game over below starts no tween
    // on the source.
    EXPECT_EQ(music().outputGroup, OutputGroup::Normal);
    MusicManager::instance->OnGameOver();
    EXPECT_FALSE(Tweens::IsTweening(music()));
}

TEST_F(MusicTest, ThePauseRoutesTheMusicToTheMuffledGroupAndBack) {
    VariablesGlobales::musicEnabled = true;
    Load(3);
    MusicManager::instance->OnPaused();
    EXPECT_EQ(music().outputGroup, OutputGroup::Paused);
    MusicManager::instance->OnContinue();
    EXPECT_EQ(music().outputGroup, OutputGroup::Normal);

    // Lets the 2 s fade-in finish first, so the volume checked below comes from the game over
    // alone.
    sounds.Step(2.5);
    MusicManager::instance->OnGameOver();
    sounds.Step(2.1);
    EXPECT_FLOAT_EQ(music().volume(), MusicManager::kGameOverVolume);
}

}  // namespace
}  // namespace compline
