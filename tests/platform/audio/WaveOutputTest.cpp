/*
 * Plays sources through the output that writes a wave file, then reads the file back and measures
 * what was heard. Record owns the whole course: it makes a world, lets the test's callback start a
 * source, steps in real time until the sound ends, closes the world and returns the samples split
 * into left and right. The tests then judge length, loudness, side and muffling from those
 * samples. They compare levels with wide margins and not exact samples, since the mixer runs on
 * its own clock.
 */
#include <gtest/gtest.h>

#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "tests/platform/audio/AudioTestSupport.h"

namespace compline {
namespace {

using testing_audio::kFrame;
using testing_audio::ToneClip;

struct Recording {
    std::vector<float> left, right;
    int rate = 0;
};

// A file that cannot be opened gives empty channels and rate 0, which the callers notice as a
// wrong rate or as silence.
Recording ReadRecording(const std::filesystem::path& file) {
    Recording recording;
    SF_INFO info{};
    SNDFILE* const handle = sf_open(file.string().c_str(), SFM_READ, &info);
    if (handle == nullptr) return recording;
    std::vector<float> frames(static_cast<std::size_t>(info.frames) *
                              static_cast<std::size_t>(info.channels));
    sf_readf_float(handle, frames.data(), info.frames);
    sf_close(handle);
    recording.rate = info.samplerate;
    // Samples are interleaved, left first and right second, so the step is the channel count.
    // Recordings are expected to have at least two channels.
    for (std::size_t i = 0; i + 1 < frames.size(); i += static_cast<std::size_t>(info.channels)) {
        recording.left.push_back(frames[i]);
        recording.right.push_back(frames[i + 1]);
    }
    return recording;
}

// The sum is kept in double because adding many tiny squares in float would lose precision. An
// empty channel counts as silence, which avoids a division by zero.
float Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (const float sample : samples)
        sum += static_cast<double>(sample) * sample;
    return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

// The mixer of the wave output runs in real time, so the frames are paced by the clock until the
// sound has ended; closing the world completes the file.
Recording Record(const std::string& name, const std::function<AudioSource&(World&)>& play) {
    // Declared outside the inner block, so the folder outlives the world that writes into it and
    // is removed only after the file has been read.
    const testing_audio::ScratchDirectory scratch("wave-" + name);
    const std::filesystem::path file = scratch.path() / "output.wav";
    {
        World world;
        EXPECT_TRUE(InstallAudio(world, AudioOutput::WaveFile(file)).hasDevice());
        AudioSource& source = play(world);
        // Gives up after 600 frames, about ten seconds, if the source never stops.
        for (int frame = 0; frame < 600 && source.isPlaying(); ++frame) {
            world.Step(kFrame);
            std::this_thread::sleep_for(std::chrono::microseconds(16667));
        }
        // The mixer goes on by the clock, so this gives it time to write the end of the sound
        // before the world closes.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return ReadRecording(file);
}

// Only places the source and gives it a clip. The callers play it themselves, after setting
// whatever must hold from the first sample on.
AudioSource& AddSource(World& world, std::shared_ptr<const AudioClip> clip, const Vector3& position) {
    GameObject& object = world.activeScene().CreateGameObject("Speaker");
    object.transform().SetPosition(position);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = std::move(clip);
    return source;
}

TEST(WaveOutput, APlayedClipIsInTheRecordingWithItsLength) {
    const Recording recording = Record("tone", [](World& world) -> AudioSource& {
        AudioSource& source = AddSource(world, ToneClip(0.4f), Vectors::zero);
        source.Play();
        return source;
    });
    ASSERT_EQ(recording.rate, 44100);
    // The threshold skips the silence before and after the tone. Samples near the tone's zero
    // crossings fall below it too, but only the outermost loud samples matter.
    const auto loud = [](const float sample) { return std::abs(sample) > 0.02f; };
    const auto first = std::find_if(recording.left.begin(), recording.left.end(), loud);
    const auto last = std::find_if(recording.left.rbegin(), recording.left.rend(), loud);
    ASSERT_NE(first, recording.left.end()) << "the recording is silent";
    // base() of a reverse iterator points one past the element it stands for, so the distance
    // includes the last loud sample.
    const auto sounding = static_cast<float>(std::distance(first, last.base()));
    // 0.4 s is 17640 samples at this rate, and the tolerance allows 882 of them either way.
    EXPECT_NEAR(sounding / 44100.0f, 0.4f, 0.02f);
    EXPECT_GT(*std::max_element(recording.left.begin(), recording.left.end()), 0.15f);
}

TEST(WaveOutput, ThreeDimensionalSourcesSoundFromTheirSideOfTheListener) {
    struct Case {
        const char* name;
        float listenerYaw;
        Vector3 source;
        bool rightLouder;
    };
    // Positions are in world space, so the yaw decides the side. Facing z, +x is on the right;
    // turned by 180 degrees it is on the left. Turned by 90 degrees the listener faces +x, which
    // puts +z on the left and -z on the right.
    const Case cases[] = {
        {"right_of_a_listener_facing_z", 0.0f, {3.0f, 0.0f, 0.0f}, true},
        {"right_of_a_listener_turned_round", 180.0f, {3.0f, 0.0f, 0.0f}, false},
        {"behind_left_of_a_listener_facing_x", 90.0f, {0.0f, 0.0f, 3.0f}, false},
        {"right_of_a_listener_facing_x", 90.0f, {0.0f, 0.0f, -3.0f}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const Recording recording = Record(test.name, [&](World& world) -> AudioSource& {
            GameObject& camera = world.activeScene().CreateGameObject("Camera");
            camera.transform().SetEulerAngles({0.0f, test.listenerYaw, 0.0f});
            camera.AddComponent<AudioListener>();
            world.Step(kFrame);  // the listener takes its place at the end of a frame
            AudioSource& source = AddSource(world, ToneClip(0.3f), test.source);
            source.spatialBlend = 1.0f;
            source.Play();
            return source;
        });
        const float left = Rms(recording.left), right = Rms(recording.right);
        // In a silent recording neither side could be louder, and the failure would look like a
        // panning error, so silence is reported first.
        ASSERT_GT(left + right, 0.01f) << "the recording is silent";
        if (test.rightLouder) {
            // Twice the level is about 6 dB, far more than a chance difference between the
            // channels.
            EXPECT_GT(right, 2.0f * left);
        } else {
            EXPECT_GT(left, 2.0f * right);
        }
    }
}

// The high band of a signal, as the energy of its sample-to-sample differences.
float HighBandRms(const std::vector<float>& samples) {
    // Neighbouring samples differ little in a slow wave and much in a fast one, so the differences
    // favour high frequencies. Fewer than two samples leave no differences and give 0.
    std::vector<float> differences;
    for (std::size_t i = 1; i < samples.size(); ++i)
        differences.push_back(samples[i] - samples[i - 1]);
    return Rms(differences);
}

TEST(WaveOutput, ThePausedGroupIsQuieterAndMuffled) {
    // The fixed seed gives the same noise on every run. Noise holds energy at all frequencies, so
    // a filter that takes away the high ones shows, which a single tone could not reveal.
    Random random(5);
    std::vector<std::int16_t> noise(44100 / 3);
    for (std::int16_t& sample : noise)
        sample = static_cast<std::int16_t>(random.Range(-9000, 9000));
    const std::shared_ptr<const AudioClip> clip = AudioClip::FromSamples("noise", std::move(noise), 1, 44100);
    const auto recordIn = [&](const OutputGroup group) {
        // The group's name goes into the scratch folder's name, and both recordings play the same
        // clip, so the group is all that differs between them.
        return Record(std::string(EnumName(group)), [&](World& world) -> AudioSource& {
            AudioSource& source = AddSource(world, clip, Vectors::zero);
            source.outputGroup = group;
            source.Play();
            return source;
        });
    };
    const Recording normal = recordIn(OutputGroup::Normal);
    const Recording paused = recordIn(OutputGroup::Paused);
    ASSERT_GT(Rms(normal.left), 0.01f);
    EXPECT_LT(Rms(paused.left), 0.7f * Rms(normal.left));
    // Dividing by the overall level takes the volume out: halving every sample halves both values
    // and leaves the ratio alone. Only a real loss of high frequencies can lower it.
    EXPECT_LT(HighBandRms(paused.left) / Rms(paused.left),
              0.7f * HighBandRms(normal.left) / Rms(normal.left));
}

}  // namespace
}  // namespace compline
