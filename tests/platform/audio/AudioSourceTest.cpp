/*
 * Checks the playback rules of AudioSource without a sound device, by counting the frames a source
 * goes on playing. The fixture owns a world with one source on one object; a test sets a clip,
 * plays it and steps the world in frames of a sixtieth of a second. Clip lengths are chosen so
 * that durations turn into whole frame counts. The last test builds its own world, to see what
 * happens when no output was installed.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "tests/platform/audio/AudioTestSupport.h"

namespace compline {
namespace {

using testing_audio::kFrame;
using testing_audio::ToneClip;

// The null output: no device, the sources keep the clips' time on the frame's real time.
class NullAudioTest : public testing::Test {
protected:
    // The members below are built before this body runs, so the source already exists when the
    // output is installed. What counts is that it is installed before a test plays anything.
    NullAudioTest() { InstallAudio(world, AudioOutput::Null()); }

    // Steps until the source stops and returns the number of steps. The limit of 600 frames, ten
    // seconds, keeps a looping or stuck source from hanging the test.
    int FramesWhilePlaying(const AudioSource& source, const int limit = 600) {
        int frames = 0;
        while (source.isPlaying() && frames < limit) {
            world.Step(kFrame);
            ++frames;
        }
        return frames;
    }

    World world;
    GameObject& speaker = world.activeScene().CreateGameObject("Speaker");
    AudioSource& source = speaker.AddComponent<AudioSource>();
};

TEST_F(NullAudioTest, AClipPlaysForItsLengthScaledByThePitch) {
    struct Case {
        float pitch;
        int frames;  // at 60 frames a second, for a clip of half a second
    };
    // Half a second is 30 frames. Pitch 2 halves that to 15, and pitch 0.5 doubles it to 60.
    for (const Case& test : {Case{1.0f, 30}, Case{2.0f, 15}, Case{0.5f, 60}}) {
        SCOPED_TRACE(test.pitch);
        source.clip = ToneClip(0.5f);
        source.pitch = test.pitch;
        source.Play();
        EXPECT_TRUE(source.isPlaying());
        EXPECT_EQ(FramesWhilePlaying(source), test.frames);
        // A clip that ran out leaves the time at zero, so the same source can start afresh in the
        // next case.
        EXPECT_EQ(source.time(), 0.0f);
    }
}

TEST_F(NullAudioTest, LoopingPausingAndStopping) {
    source.clip = ToneClip(0.25f);
    source.loop = true;
    source.Play();
    for (int i = 0; i < 60; ++i)
        world.Step(kFrame);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.0f, 0.01f);  // one second is four loops

    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    const float pausedAt = source.time();
    for (int i = 0; i < 10; ++i)
        world.Step(kFrame);
    // Exact equality is meant: a paused source must not gain even a fraction of a frame over these
    // ten steps.
    EXPECT_EQ(source.time(), pausedAt);
    source.UnPause();
    EXPECT_TRUE(source.isPlaying());

    // Adds a second voice beside the looping clip, so that Stop is seen to end one-shots as well
    // as the main clip.
    source.PlayOneShot(ToneClip(1.0f));
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.voiceCount(), 0u);
}

TEST_F(NullAudioTest, OneShotsOverlapUntilTheLastEnds) {
    source.PlayOneShot(ToneClip(0.5f));
    for (int i = 0; i < 15; ++i)
        world.Step(kFrame);
    source.PlayOneShot(ToneClip(0.5f), 0.5f);
    EXPECT_EQ(source.voiceCount(), 2u);
    // The first one-shot lasts 30 frames and has now had 15 + 16 = 31, so it is gone. The second
    // has had 16 and has 14 left, which the last check counts.
    for (int i = 0; i < 16; ++i)
        world.Step(kFrame);
    EXPECT_EQ(source.voiceCount(), 1u);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(FramesWhilePlaying(source), 14);
}

// Played inside a frame, a clip starts sounding with the next one.
TEST_F(NullAudioTest, TheFrameAClipStartsInCountsNoTime) {
    // Calls Play from within the second frame. Calls made between steps, as in the other tests,
    // cannot show how the rest of a running frame is counted.
    struct Starter final : public Behaviour {
        AudioSource* source = nullptr;
        void Update() override {
            if (time().frameCount() == 2) source->Play();
        }
    };
    speaker.AddComponent<Starter>().source = &source;
    source.clip = ToneClip(0.5f);
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_TRUE(source.isPlaying());
    // If the frame that called Play had counted as sound, 29 would be left here.
    EXPECT_EQ(FramesWhilePlaying(source), 30);
}

// A paused game stands still in game time; the sound of the pause screen goes on.
TEST_F(NullAudioTest, SoundsKeepRealTimeWhenTheGameTimeStops) {
    world.time().SetTimeScale(0.0f);
    source.clip = ToneClip(0.5f);
    source.Play();
    EXPECT_EQ(FramesWhilePlaying(source), 30);
}

TEST_F(NullAudioTest, PlayOnAwakePlaysAtEachEnableAndDisablingStops) {
    // The object is switched off first, so that switching it on again is a real enable with
    // playOnAwake already set.
    speaker.SetActive(false);
    source.clip = ToneClip(1.0f);
    source.playOnAwake = true;
    speaker.SetActive(true);
    EXPECT_TRUE(source.isPlaying());
    speaker.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(NullAudioTest, PlayClipAtPointUsesATemporary3dSourceRemovedWhenTheClipEnds) {
    // The Ref turns false once its object is destroyed, so it can be asked about the object after
    // the removal, where a plain pointer would dangle.
    const Ref<GameObject> temporary(&PlayClipAtPoint(world, ToneClip(0.2f), {3.0f, 1.0f, -2.0f}, 0.7f));
    AudioSource* const played = temporary->GetComponent<AudioSource>();
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(played->spatialBlend, 1.0f);
    EXPECT_EQ(played->volume(), 0.7f);
    EXPECT_EQ(temporary->transform().position(), Vector3(3.0f, 1.0f, -2.0f));
    // 0.2 s is 12 frames. The object must last that long, and gets up to three frames more to be
    // removed.
    for (int i = 0; i < 12; ++i)
        world.Step(kFrame);
    EXPECT_TRUE(temporary);
    for (int i = 0; i < 3; ++i)
        world.Step(kFrame);
    EXPECT_FALSE(temporary);
}

TEST_F(NullAudioTest, TheVolumeFadesThroughTheTweens) {
    source.SetVolume(1.0f);
    // Linear from 1 to 0 over one second gives 0.5 after 30 frames. The 31 frames that follow go
    // one past the end, so rounding cannot leave the fade unfinished.
    Tweens::FadeVolume(source, 0.0f, 1.0f).SetEase(Ease::Linear);
    for (int i = 0; i < 30; ++i)
        world.Step(kFrame);
    EXPECT_NEAR(source.volume(), 0.5f, 0.02f);
    for (int i = 0; i < 31; ++i)
        world.Step(kFrame);
    EXPECT_EQ(source.volume(), 0.0f);
    // Values above 1 are clamped, not refused.
    source.SetVolume(3.0f);
    EXPECT_EQ(source.volume(), 1.0f);
}

TEST(AudioSystem, AWorldWithoutAudioGetsTheNullOutputOnFirstUse) {
    World world;
    AudioSource& source = world.activeScene().CreateGameObject("Speaker").AddComponent<AudioSource>();
    source.clip = ToneClip(0.1f);
    source.Play();
    // Nothing here installed audio, so the system found now was created on demand by the source.
    ASSERT_NE(world.GetSystem<AudioSystem>(), nullptr);
    EXPECT_EQ(world.GetSystem<AudioSystem>()->outputKind(), AudioOutput::Kind::Null);
    EXPECT_FALSE(world.GetSystem<AudioSystem>()->hasDevice());
}

}  // namespace
}  // namespace compline
