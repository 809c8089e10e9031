/*
 * Checks the sound player prefab and its two managers: the table of named sounds, one-shots and
 * their trace events, the handling of unknown names, and survival across scene loads. Most tests
 * run without a device and look at voices, traces and log lines. The last one records to a wave
 * file in real time and compares the recording with the clip. The managers are reached through
 * static instances, which exist once a SoundPlayerWorld has been made.
 */
#include <gtest/gtest.h>

#include <sndfile.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "platform/core/Log.h"
#include "tests/game/audio/GameAudioTestSupport.h"

namespace compline {
namespace {

using testing_game_audio::kFrame;
using testing_game_audio::SoundPlayerWorld;

TEST(SoundPlayer, ThePrefabHoldsEverySoundTheGamePlaysByName) {
    SoundPlayerWorld sounds;
    ASSERT_NE(sounds.player, nullptr);
    ASSERT_NE(AudioManager::instance, nullptr);
    // Matched exactly, so a spelling here must be the table's own, case included.
    const char* const names[] = {"button",
                                 "hide",
                                 "caer_objeto_03",
                                 "day",
                                 "final_door_1",
                                 "finish_music",
                                 "running",
                                 "fallbody1",
                                 "fallbody2",
                                 "fallbody3",
                                 "ritual_animation",
                                 "grab",
                                 "nun_scream",
                                 "tension_1",
                                 "tension_2",
                                 "elevator_button",
                                 "explosion",
                                 "catched",
                                 "scream",
                                 "destroyHide",
                                 "tarareo1",
                                 "tarareo2",
                                 "tarareo3",
                                 "praying_01",
                                 "praying_02",
                                 "praying_03",
                                 "nunstep",
                                 "smash",
                                 "flickDoor",
                                 "manivela",
                                 "gears",
                                 "generator_on",
                                 "codeButton",
                                 "pedestal",
                                 "remove_nail",
                                 "door_open",
                                 "door_close",
                                 "locker_open",
                                 "locker_close",
                                 "drawer_open",
                                 "drawer_close"};
    for (const char* const name : names) {
        SCOPED_TRACE(name);
        const std::shared_ptr<const AudioClip> clip = AudioManager::instance->GetClip(name);
        // A missing name still returns a clip, a silent one of length 0, so these two checks are
        // what expose a gap in the table.
        EXPECT_TRUE(clip->loaded());
        EXPECT_GT(clip->length(), 0.05f);
    }
    ASSERT_NE(MusicManager::instance, nullptr);
    const AudioSource& music = *MusicManager::instance->source;
    ASSERT_TRUE(music.clip);
    EXPECT_TRUE(music.loop);
    // A length of at least a minute and the loop flag mark this as the music track; it must not
    // play before a scene asks for it.
    EXPECT_GE(music.clip->length(), 60.0f);
    EXPECT_FALSE(music.isPlaying());
}

TEST(SoundPlayer, PlaySoundPlaysTheRowOnceAndTracesItsName) {
    SoundPlayerWorld sounds;
    AudioManager& manager = *AudioManager::instance;
    std::vector<nlohmann::json> trace;
    sounds.world.trace().SetSink([&](const nlohmann::json& event) { trace.push_back(event); });

    manager.PlaySound("door_open");
    manager.PlaySound("door_open");
    EXPECT_EQ(manager.source->voiceCount(), 2u);  // one-shots overlap
    // Played by clip instead of by name, yet the trace must still carry the name "grab".
    manager.PlaySound(manager.GetClip("grab"), 0.5f);
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_EQ(trace[0]["ev"], "sound");
    EXPECT_EQ(trace[0]["name"], "door_open");
    EXPECT_EQ(trace[2]["name"], "grab");

    manager.PlaySoundAtPoint("explosion", {4.0f, 0.0f, 2.0f});
    // A sound at a point gets an object of its own, found here by name; a spatial blend of 1 makes
    // it fully positional.
    GameObject* const temporary = sounds.world.Find("One shot audio");
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->GetComponent<AudioSource>()->spatialBlend, 1.0f);
    EXPECT_EQ(trace.back()["name"], "explosion");
    // Steps a tenth of a second beyond the clip's length, by which time the object must have
    // removed itself.
    sounds.Step(manager.GetClip("explosion")->length() + 0.1);
    EXPECT_EQ(sounds.world.Find("One shot audio"), nullptr);
}

TEST(SoundPlayer, AMissingNameIsSilentAndChangesNothing) {
    SoundPlayerWorld sounds;
    AudioManager& manager = *AudioManager::instance;
    std::vector<std::string> lines;
    // The sink is shared by the whole process and refers to the local lines, so it is taken off
    // again before the test ends.
    Log::SetSink([&](Log::Level, const std::string_view line) { lines.emplace_back(line); });
    manager.PlaySound("Door_Open");  // names are exact: the table has "door_open"
    manager.PlaySound("no_such_sound");
    manager.PlaySoundAtPoint("no_such_sound", Vectors::zero);
    const std::shared_ptr<const AudioClip> silent = manager.GetClip("no_such_sound");
    // The same pointer must come back, so asking again does not make a new clip.
    EXPECT_EQ(manager.GetClip("no_such_sound"), silent) << "one stand-in per name";
    Log::SetSink({});
    EXPECT_EQ(manager.source->voiceCount(), 0u);
    EXPECT_EQ(sounds.world.trace().Count("sound"), 0);
    EXPECT_EQ(sounds.world.Find("One shot audio"), nullptr);
    EXPECT_EQ(silent->length(), 0.0f);
    // each missing name is said once, however it is asked for
    ASSERT_EQ(lines.size(), 2u);
    // Five requests for two missing names give two lines, in the order the names were first asked
    // for.
    EXPECT_NE(lines[0].find("Door_Open"), std::string::npos);
    EXPECT_NE(lines[1].find("no_such_sound"), std::string::npos);
}

TEST(SoundPlayer, TheFirstRowOfANameWinsAndTheTableLivesAcrossLoads) {
    SoundPlayerWorld sounds;
    AudioManager& manager = *AudioManager::instance;
    // Adds a second "button" row that holds the explosion clip. It goes in at index 1, so the test
    // relies on the prefab's own button row being the first.
    manager.clips.insert(manager.clips.begin() + 1, {"button", 0.1f, manager.GetClip("explosion")});
    EXPECT_EQ(manager.GetClip("button")->name(), "button");

    std::string error;
    ASSERT_TRUE(sounds.world.LoadSceneNow(SceneEntry{-1, "empty", ""}, error)) << error;
    // The same address as before the load, so the added row and the rest of the table are kept
    // too.
    EXPECT_EQ(AudioManager::instance, &manager);
    // The music manager hangs under the sound player, so the two survive a load together.
    EXPECT_EQ(MusicManager::instance->gameObject().transform().parent(), &manager.transform());
}

// The sound player's one-shot really sounds: the wave capture holds the clip's loud stretch.
TEST(SoundPlayer, PlaySoundIsHeardInTheWaveCaptureWithTheClipsLength) {
    // The process id keeps test runs that happen at once from writing to the same file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("compline-game-audio-" + std::to_string(getpid()) + ".wav");
    std::shared_ptr<const AudioClip> clip;
    {
        // Lives in an inner block, so the world and its output are gone before the file is read.
        SoundPlayerWorld sounds(AudioOutput::WaveFile(file));
        ASSERT_TRUE(AudioSystem::Of(sounds.world).hasDevice());
        clip = AudioManager::instance->GetClip("keypad_error");
        AudioManager::instance->PlaySound("keypad_error");
        // Gives up after 120 frames, about 2 s, so a voice that never ends cannot hang the test.
        for (int frame = 0; frame < 120 && AudioManager::instance->source->isPlaying(); ++frame) {
            sounds.world.Step(kFrame);
            // Sleeps 16667 microseconds, a sixtieth of a second, for each frame, so that game time
            // keeps pace with the real time in which the recording is made.
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        }
        // Leaves the end of the sound some time to reach the file before the world is destroyed.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    SF_INFO info{};
    SNDFILE* const handle = sf_open(file.string().c_str(), SFM_READ, &info);
    ASSERT_NE(handle, nullptr);
    // Samples are interleaved, so the buffer needs frames times channels, while the read call
    // below counts whole frames.
    std::vector<float> recorded(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(handle, recorded.data(), info.frames);
    sf_close(handle);
    // Removed before the checks that follow, so a failure there leaves no file behind.
    std::filesystem::remove(file);

    // the stretch above a tenth of the peak, in seconds, of interleaved samples
    const auto loudSpan = [](const auto& samples, const int channels, const int rate) {
        // The limit is relative to each signal's own peak, so the recording and the clip can
        // differ in level and sample type and still be compared.
        float peak = 0.0f;
        for (const auto sample : samples)
            peak = std::max(peak, std::abs(static_cast<float>(sample)));
        const auto loud = [&](const auto sample) {
            return std::abs(static_cast<float>(sample)) > 0.1f * peak;
        };
        const auto first = std::find_if(samples.begin(), samples.end(), loud);
        const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
        // The reverse iterator's base is one past the last loud sample, so both ends count.
        // Dividing by channels * rate turns samples into seconds: 96000 samples of stereo at 48000
        // Hz are 1 s.
        return std::pair{peak, static_cast<float>(std::distance(first, last.base())) /
                                   static_cast<float>(channels * rate)};
    };
    const auto [recordedPeak, recordedSeconds] = loudSpan(recorded, info.channels, info.samplerate);
    const auto [clipPeak, clipSeconds] = loudSpan(clip->samples(), clip->channels(), clip->frequency());
    EXPECT_GT(recordedPeak, 0.05f) << "the capture is silent";
    // Compares loud stretches, not file lengths, because the capture also holds the quiet before
    // and after the sound.
    EXPECT_NEAR(recordedSeconds, clipSeconds, 0.02f);
}

}  // namespace
}  // namespace compline
