/*
 * Writes small scene files into a scratch folder and loads them through ContentLoader to check how
 * AudioSource and AudioListener are built from JSON. The fixture registers the audio components,
 * installs the null output and adds the loader, in that order, before a test calls Load. The tests
 * cover every field being set, the difference between a missing sound file and a badly typed
 * value, and playback that begins during the load.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/World.h"
#include "tests/platform/audio/AudioTestSupport.h"

namespace compline {
namespace {

class AudioSceneTest : public testing::Test {
protected:
    AudioSceneTest() {
        RegisterAudioComponents(registry);
        // An ofstream does not create folders, so "scenes" has to exist before Load writes into
        // it.
        std::filesystem::create_directories(content.path() / "scenes");
        InstallAudio(world, AudioOutput::Null());
        ContentLoader& loader = world.AddSystem<ContentLoader>(content.path(), registry);
        world.SetSceneLoader(loader.AsSceneLoader());
    }

    // Wraps the given objects in a scene and overwrites the same file on each call. The stream is
    // a temporary that closes at the end of its statement, so the text is on disk before the
    // loader reads it.
    bool Load(const std::string& objects, std::string& error) {
        std::ofstream(content.path() / "scenes" / "audio.json") << R"({"objects": [)" << objects << "]}";
        return world.LoadSceneNow(SceneEntry{-1, "audio", "scenes/audio.json"}, error);
    }

    // Members are destroyed in reverse order: the world with its loader goes first, then the
    // registry the loader uses, then the folder.
    testing_audio::ScratchDirectory content{"scene"};
    ComponentRegistry registry;
    World world;
};

TEST_F(AudioSceneTest, SceneFilesSetEverySourceField) {
    std::string error;
    ASSERT_TRUE(Load(R"({"id": "radio", "name": "Radio", "components": [{"type": "AudioSource", "fields": {
                         "clip": "sounds/radio.wav", "loop": true, "mute": true, "volume": 0.4, "pitch": 1.5,
                         "spatialBlend": 1, "minDistance": 2, "maxDistance": 20, "playOnAwake": false,
                         "outputGroup": "Paused"}}]},
                     {"id": "camera", "name": "Camera", "components": [{"type": "AudioListener"}]})",
                     error))
        << error;
    const AudioSource* const source = world.Find("Radio")->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->clip);
    EXPECT_EQ(source->clip->name(), "radio");
    // The scratch folder holds nothing but the scene, yet the clip loads. Clip paths are therefore
    // not resolved against the folder given to the ContentLoader.
    EXPECT_TRUE(source->clip->loaded());
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->mute);
    // 0.4 has no exact binary form, so it is compared with a tolerance. Whole numbers such as 2
    // and 20 are exact in a float and are compared directly.
    EXPECT_FLOAT_EQ(source->volume(), 0.4f);
    EXPECT_FLOAT_EQ(source->pitch, 1.5f);
    EXPECT_EQ(source->spatialBlend, 1.0f);
    EXPECT_EQ(source->minDistance, 2.0f);
    EXPECT_EQ(source->maxDistance, 20.0f);
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_EQ(source->outputGroup, OutputGroup::Paused);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NE(world.Find("Camera")->GetComponent<AudioListener>(), nullptr);
}

TEST_F(AudioSceneTest, AMissingClipFileIsNoLoadErrorButABadValueIs) {
    std::string error;
    EXPECT_TRUE(Load(R"({"id": "a", "name": "A", "components": [{"type": "AudioSource",
                         "fields": {"clip": "sounds/nowhere.wav"}}]})",
                     error))
        << error;
    // An unknown group name is an error in the scene itself and stops the load, whereas a clip
    // that cannot be found leaves a usable source.
    EXPECT_FALSE(Load(R"({"id": "a", "name": "A", "components": [{"type": "AudioSource",
                          "fields": {"outputGroup": "Muffled"}}]})",
                      error));
    EXPECT_NE(error.find("outputGroup"), std::string::npos) << error;
    // A number where a path belongs is refused by its type, before there is a file to look for.
    EXPECT_FALSE(
        Load(R"({"id": "a", "name": "A", "components": [{"type": "AudioSource", "fields": {"clip": 3}}]})",
             error));
    EXPECT_NE(error.find("clip"), std::string::npos) << error;
}

TEST_F(AudioSceneTest, AClipThatPlaysOnAwakeStartsWithTheScene) {
    std::string error;
    ASSERT_TRUE(Load(R"({"id": "a", "name": "A", "components": [{"type": "AudioSource",
                         "fields": {"clip": "sounds/elevator_loop.wav", "loop": true}}]})",
                     error))
        << error;
    // No frame has been stepped yet, so the playing must have begun within the load.
    EXPECT_TRUE(world.Find("A")->GetComponent<AudioSource>()->isPlaying());
}

}  // namespace
}  // namespace compline
