#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "tests/platform/audio/AudioTestSupport.h"

namespace compline {
namespace {

using testing_audio::kFrame;

TEST(AudioClip, GeneratedSoundsDecodeOnceWithTheirLength) {
    const std::shared_ptr<const AudioClip> button = AudioClipCache::Get("sounds/button.wav");
    ASSERT_TRUE(button->loaded());
    EXPECT_EQ(button->name(), "button");
    EXPECT_EQ(button->channels(), 1);
    EXPECT_NEAR(button->length(), 0.12f, 0.001f);
    EXPECT_EQ(AudioClipCache::Get("sounds/button.wav"), button);

    const std::shared_ptr<const AudioClip> music = AudioClipCache::Get("sounds/music.ogg");
    ASSERT_TRUE(music->loaded());
    EXPECT_EQ(music->channels(), 2);
    EXPECT_GE(music->length(), 60.0f);
    // the length is the header's until the samples are first asked for, and stays so after
    const std::size_t frames = music->frames();
    EXPECT_EQ(music->samples().size(), frames * 2);
    EXPECT_EQ(music->frames(), frames);
}

// Every synthesized sound decodes, sounds, and stays under -1 dBFS.
TEST(AudioClip, EveryGeneratedSoundIsAudibleAndUnclipped) {
    int count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(COMPLINE_GENERATED_DIR) / "sounds")) {
        const std::shared_ptr<const AudioClip> clip =
            AudioClip::Load(entry.path(), entry.path().filename().string());
        SCOPED_TRACE(clip->path());
        ASSERT_TRUE(clip->loaded());
        int peak = 0;
        for (const std::int16_t sample : clip->samples())
            peak = std::max(peak, std::abs(static_cast<int>(sample)));
        EXPECT_GT(peak, 3276);   // above -20 dBFS
        EXPECT_LT(peak, 29205);  // below -1 dBFS
        ++count;
    }
    EXPECT_GE(count, 50);
}

// A bad file costs one message that names it and then plays as silence of length 0.
TEST(AudioClip, MissingOrUnreadableFilesAreSilentAfterOneMessageNamingThem) {
    const testing_audio::ScratchDirectory scratch("garbage");
    const std::filesystem::path garbage = scratch.path() / "not_a_sound.wav";
    std::ofstream(garbage) << "this is not a wave file";
    // missing, not a sound, and a path that leaves the content folder (refused before the disk is asked)
    const std::string cases[] = {"sounds/no_such_sound.wav", garbage.string(),
                                 "../content/sounds/button.wav"};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        std::vector<std::string> lines;
        Log::SetSink([&](Log::Level, const std::string_view line) { lines.emplace_back(line); });
        const std::shared_ptr<const AudioClip> clip = AudioClipCache::Get(path);
        AudioClipCache::Get(path);
        Log::SetSink({});
        EXPECT_FALSE(clip->loaded());
        EXPECT_EQ(clip->length(), 0.0f);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];

        World world;
        InstallAudio(world, AudioOutput::Null());
        AudioSource& source = world.activeScene().CreateGameObject("Speaker").AddComponent<AudioSource>();
        source.clip = clip;
        source.Play();
        source.PlayOneShot(clip);
        world.Step(kFrame);
        EXPECT_FALSE(source.isPlaying());
    }
}

}  // namespace
}  // namespace compline
