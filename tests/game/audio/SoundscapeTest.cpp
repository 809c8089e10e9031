/*
 * Steps small seeded worlds frame by frame on a null audio output and judges the ambience by trace
 * lines and the state of the sources, not by sound. SoundscapeWorld builds the listener, the two
 * loops and the manager, and gathers each "ambience" line, from which the tests read a distant
 * sound's name, place and time. The lamp test builds a world of its own and compares the hum with
 * the light after every step. Settings such as intervals, distances and clip lengths are chosen
 * together with the bounds checked later, so changing one means working out the other again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/audio/SoundscapeManager.h"
#include "game/audio/TubeHumBehaviour.h"
#include "game/world/LampFlicker.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "tests/game/audio/GameAudioTestSupport.h"

namespace compline {
namespace {

using testing_game_audio::kFrame;

// A mono clip of one constant low sample value; only its name and length matter here. Half a
// second at 8000 Hz is 4000 samples.
std::shared_ptr<const AudioClip> QuietClip(const std::string& name, const float seconds) {
    constexpr int kRate = 8000;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate), 100);
    return AudioClip::FromSamples(name, std::move(samples), 1, kRate);
}

void Step(World& world, const double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame + 0.5); ++frame)
        world.Step(kFrame);
}

// A listener and a soundscape with three distant sounds and one positional loop.
struct SoundscapeWorld {
    explicit SoundscapeWorld(const std::uint32_t seed = 7) : world(seed) {
        InstallAudio(world, AudioOutput::Null());
        GameObject& ears = world.activeScene().CreateGameObject("Camera");
        ears.transform().SetPosition(listener);
        ears.AddComponent<AudioListener>();

        GameObject& bed = world.activeScene().CreateGameObject("Soundscape");
        AudioSource& tone = bed.AddComponent<AudioSource>();
        tone.clip = QuietClip("room_tone", 4.0f);
        tone.loop = true;
        tone.Play();
        GameObject& window = world.activeScene().CreateGameObject("Wind");
        wind = &window.AddComponent<AudioSource>();
        wind->clip = QuietClip("wind", 4.0f);
        wind->loop = true;
        wind->spatialBlend = 1.0f;
        // The manager shares its object with the room tone and is not told of it here; the pause
        // test reads it back through roomTone after a step.
        soundscape = &bed.AddComponent<SoundscapeManager>();
        soundscape->loops = {wind};
        for (const char* const name : {"creak", "tick", "knock"})
            soundscape->distantSounds.push_back({name, 0.5f, QuietClip(name, 0.5f)});
        soundscape->minInterval = 2.0f;
        soundscape->maxInterval = 4.0f;
        soundscape->minDistance = 6.0f;
        soundscape->maxDistance = 9.0f;
        soundscape->heightSpread = 1.0f;
        // the building ends 3 m east of the listener: nothing comes from beyond that wall
        soundscape->buildingMin = listener - Vector3(30.0f, 10.0f, 30.0f);
        // With the listener at x = 10 the wall is at x = 13, while sounds lie 6 to 9 m off. A
        // point 6 m due east, at x = 16, is therefore outside, and so is about a third of the
        // circle at that distance. The other sides are too far away to matter.
        soundscape->buildingMax = listener + Vector3(3.0f, 10.0f, 30.0f);
        world.trace().SetSink([this](const nlohmann::json& line) {
            if (line["ev"] == "ambience") played.push_back(line);
        });
    }

    World world;
    const Vector3 listener{10.0f, 1.5f, 5.0f};
    AudioSource* wind = nullptr;
    SoundscapeManager* soundscape = nullptr;
    std::vector<nlohmann::json> played;
};

TEST(Soundscape, DistantSoundsComeNowAndThenFromAroundTheListenerInTheBuildingNeverTwiceInARow) {
    SoundscapeWorld scape;
    Step(scape.world, 120.0);

    // In 120 s, gaps of 4 s give 30 sounds and gaps of 2 s give 60, with one more for a sound
    // right at the start.
    ASSERT_GE(scape.played.size(), 30u);
    ASSERT_LE(scape.played.size(), 61u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < scape.played.size(); ++i) {
        const nlohmann::json& sound = scape.played[i];
        names.insert(sound["name"].get<std::string>());
        const Vector3 at{sound["pos"][0].get<float>(), sound["pos"][1].get<float>(),
                         sound["pos"][2].get<float>()};
        // Distance is measured on the floor plan only; the height has its own limit, the spread of
        // 1 m checked below.
        const float along = std::hypot(at.x - scape.listener.x, at.z - scape.listener.z);
        EXPECT_GE(along, 6.0f - 1e-3f);
        EXPECT_LE(along, 9.0f + 1e-3f);
        EXPECT_LE(std::abs(at.y - scape.listener.y), 1.0f + 1e-3f);
        EXPECT_LE(at.x, scape.listener.x + 3.0f);
        if (i == 0) continue;
        EXPECT_NE(sound["name"], scape.played[i - 1]["name"]);
        const double gap = sound["t"].get<double>() - scape.played[i - 1]["t"].get<double>();
        EXPECT_GE(gap, 2.0 - kFrame);
        // The longest interval of 4 s, plus room for three put-offs of a second in a row, plus a
        // frame because sounds start on frame boundaries.
        EXPECT_LE(gap, 4.0 + 3.0 + kFrame) << "a point outside puts the sound off by a second, seldom more";
    }
    EXPECT_EQ(names.size(), 3u);
    // each plays on a source of its own that goes once the sound is over
    EXPECT_LE(AudioSystem::Of(scape.world).playingSourceCount(), 4u);
}

TEST(Soundscape, TheRunsOwnRandomDrawsStayAsTheyWere) {
    World plain(7);
    Step(plain, 30.0);
    SoundscapeWorld scape(7);
    Step(scape.world, 30.0);
    // Without a sound played, equal draws would prove nothing about the soundscape.
    ASSERT_FALSE(scape.played.empty());
    // Both worlds have seed 7, so one draw taken from the world's generator by the soundscape
    // would shift all that follow and show up here.
    for (int draw = 0; draw < 8; ++draw)
        EXPECT_EQ(plain.random().Value(), scape.world.random().Value());
}

TEST(Soundscape, ItsLoopsGoToThePausedMixAndNothingFarOffSoundsWhileTimeStandsStill) {
    SoundscapeWorld scape;
    // Shorter than the least interval of 2 s, so no distant sound is due before time stops.
    Step(scape.world, 0.1);
    AudioSource& bed = *scape.soundscape->roomTone;
    EXPECT_TRUE(bed.isPlaying());
    EXPECT_EQ(bed.outputGroup, OutputGroup::Normal);

    scape.world.time().SetTimeScale(0.0f);
    Step(scape.world, 30.0);
    EXPECT_EQ(bed.outputGroup, OutputGroup::Paused);
    EXPECT_EQ(scape.wind->outputGroup, OutputGroup::Paused);
    EXPECT_TRUE(scape.played.empty());

    scape.world.time().SetTimeScale(1.0f);
    // Longer than the longest interval of 4 s, with a second to spare for a point that falls
    // outside the building.
    Step(scape.world, 5.0);
    EXPECT_EQ(bed.outputGroup, OutputGroup::Normal);
    EXPECT_EQ(scape.wind->outputGroup, OutputGroup::Normal);
    EXPECT_FALSE(scape.played.empty());
}

// The hum goes with the tube's light: silent while it is out, and one tick of the starter at
// every drop-out and every catch.
TEST(Soundscape, ATubesHumFollowsItsLightAndTicksWhenItDiesOrCatches) {
    World world(3);
    InstallAudio(world, AudioOutput::Null());
    GameObject& tube = world.activeScene().CreateGameObject("Lamp");
    LampFlicker& lamp = tube.AddComponent<LampFlicker>();
    // Short steady spells, so that the tube drops out and catches many times within the run.
    lamp.minSteady = 0.5f;
    lamp.maxSteady = 1.0f;
    AudioSource& hum = tube.AddComponent<AudioSource>();
    hum.clip = QuietClip("tube_hum", 2.0f);
    hum.loop = true;
    hum.spatialBlend = 1.0f;
    GameObject& starterObject = world.activeScene().CreateGameObject("Starter");
    starterObject.transform().SetParent(&tube.transform());
    AudioSource& starter = starterObject.AddComponent<AudioSource>();
    starter.playOnAwake = false;
    starter.spatialBlend = 1.0f;
    TubeHumBehaviour& buzz = tube.AddComponent<TubeHumBehaviour>();
    buzz.volume = 0.2f;
    buzz.starter = &starter;
    // The ticks outlast the run, so no voice ends during it and the starter's voice count at the
    // end is the number of ticks ever played.
    buzz.ticks = {QuietClip("tick_a", 30.0f), QuietClip("tick_b", 30.0f)};

    int transitions = 0;
    // The tube is taken as lit at the start, so a first frame with light counts as no catch.
    bool wasLit = true;
    bool sawOut = false, sawDim = false;
    for (int frame = 0; frame < 20 * 60; ++frame) {
        world.Step(kFrame);
        const float level = lamp.level();
        // Level and volume are read after the same step, so the hum may not lag by a frame: at
        // level 0.5 it must already be 0.1.
        EXPECT_FLOAT_EQ(hum.volume(), 0.2f * level) << "frame " << frame;
        sawOut = sawOut || level == 0.0f;
        sawDim = sawDim || (level > 0.0f && level < 1.0f);
        // Dim still counts as lit: going from 1 to 0.4 is no transition, going from 0.4 to 0 is
        // one.
        if ((level > 0.0f) != wasLit) ++transitions;
        wasLit = level > 0.0f;
    }
    // The run must have met both darkness and half light, or the comparisons above would have
    // covered only a steady tube.
    ASSERT_TRUE(sawOut);
    ASSERT_TRUE(sawDim);
    EXPECT_EQ(static_cast<int>(starter.voiceCount()), transitions);
}

}  // namespace
}  // namespace compline
