#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sndfile.h>
#include <nlohmann/json.hpp>

#include "game/GameComponents.h"
#include "game/nun/ZombieBehaviour.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClipCache.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/LayerTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenManager.h"
#include "tests/scenarios/SchoolContent.h"
#include "tests/scenarios/SchoolScenario.h"

namespace compline {
namespace {

const std::filesystem::path kContent = COMPLINE_CONTENT_DIR;
const std::filesystem::path kGenerated = COMPLINE_GENERATED_DIR;

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

double Decibels(const double rms) {
    return 20.0 * std::log10(std::max(rms, 1e-9));
}

double PowerSum(const std::vector<double>& levels) {
    double power = 0;
    for (const double level : levels)
        power += std::pow(10.0, level / 10.0);
    return 10.0 * std::log10(power);
}

// The RMS of one channel of interleaved samples, full scale 1, over frames [from, to).
double Rms(const std::vector<float>& samples, const int channels, const int channel, const std::size_t from,
           const std::size_t to) {
    double sum = 0;
    for (std::size_t frame = from; frame < to; ++frame) {
        const double v =
            samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
        sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, to - from)));
}

std::vector<float> Samples(const AudioClip& clip) {
    std::vector<float> out;
    for (const std::int16_t s : clip.samples())
        out.push_back(static_cast<float>(s) / 32768.0f);
    return out;
}

// A clip's level in dB of full scale: over the whole clip, or its loudest `window` seconds.
double LevelOf(const AudioClip& clip, const double window = 0) {
    const std::vector<float> samples = Samples(clip);
    const std::size_t frames = samples.size() / static_cast<std::size_t>(clip.channels());
    if (window <= 0) return Decibels(Rms(samples, clip.channels(), 0, 0, frames));
    const auto span = static_cast<std::size_t>(window * clip.frequency());
    double loudest = 0;
    for (std::size_t from = 0; from + span <= frames; from += span / 10)
        loudest = std::max(loudest, Rms(samples, clip.channels(), 0, from, from + span));
    return Decibels(loudest);
}

std::shared_ptr<const AudioClip> ClipAt(const std::string& path) {
    const std::filesystem::path file = kGenerated / path;
    return AudioClip::Load(file, file.filename().string());
}

const nlohmann::json* ComponentOf(const nlohmann::json& object, const std::string& type) {
    const auto components = object.find("components");
    if (components == object.end()) return nullptr;
    for (const nlohmann::json& component : *components)
        if (component["type"] == type) return &component;
    return nullptr;
}

const nlohmann::json& FieldsOf(const nlohmann::json* component) {
    static const nlohmann::json none = nlohmann::json::object();
    if (component == nullptr) return none;
    const auto fields = component->find("fields");
    return fields == component->end() ? none : *fields;
}

// The mix's pan law: a mono source straight ahead comes out of each of two speakers 4.5 dB down.
constexpr double kCentrePan = -4.5;
constexpr double kHerDistance = 5.0;

// Her step as the child hears it five metres away: the loudest tenth of a second of her step clip,
// played on her own source, through the distance law of the mix (full up to the source's nearest
// distance, then falling as nearest / distance).
double HerStepFiveMetresAway() {
    const nlohmann::json nun = ReadJson(kContent / "prefabs" / "nun.json");
    const nlohmann::json& source = FieldsOf(ComponentOf(nun["objects"][0], "AudioSource"));
    const double nearest = source.value("minDistance", 1.0), volume = source.value("volume", 1.0);
    std::string stepClip;
    const nlohmann::json player = ReadJson(kContent / "prefabs" / "sound_player.json");
    for (const nlohmann::json& row : FieldsOf(ComponentOf(player["objects"][0], "AudioManager"))["clips"])
        if (row["clipName"] == "nunstep") stepClip = row["clip"];
    return LevelOf(*ClipAt(stepClip), 0.1) + Decibels(volume * nearest / kHerDistance) + kCentrePan;
}

// The level of a looping source as loud as it gets: 2D as it is, 3D at its nearest distance.
double LoudestLevelOf(const nlohmann::json& fields) {
    const double level = LevelOf(*ClipAt(fields["clip"])) + Decibels(fields.value("volume", 1.0));
    return fields.value("spatialBlend", 0.0) >= 0.5 ? level + kCentrePan : level;
}

// The loops of the school and of its lamps: the bed that plays everywhere and the positional ones.
struct Loops {
    double bed = -200;
    std::vector<std::pair<std::string, double>> positional;
};

Loops SchoolLoops() {
    Loops loops;
    const auto collect = [&loops](const nlohmann::json& objects) {
        for (const nlohmann::json& object : objects) {
            const nlohmann::json& fields = FieldsOf(ComponentOf(object, "AudioSource"));
            // what loops from the start; the chase and the music are played by the game on demand
            if (!fields.value("loop", false) || !fields.contains("clip") ||
                !fields.value("playOnAwake", true))
                continue;
            if (fields.value("spatialBlend", 0.0) >= 0.5)
                loops.positional.emplace_back(object.value("id", "?"), LoudestLevelOf(fields));
            else
                loops.bed = LoudestLevelOf(fields);
        }
    };
    collect(ReadJson(kContent / "scenes" / "school.json")["objects"]);
    collect(ReadJson(kContent / "prefabs" / "school_lamp_failing.json")["objects"]);
    return loops;
}

// The music as the school plays it, faded in to full volume.
double Music() {
    const nlohmann::json player = ReadJson(kContent / "prefabs" / "sound_player.json");
    for (const nlohmann::json& object : player["objects"]) {
        if (ComponentOf(object, "MusicManager") == nullptr) continue;
        return LevelOf(*ClipAt(FieldsOf(ComponentOf(object, "AudioSource"))["clip"]));
    }
    return -200;
}

// Wherever the child stands (by a window, under a humming tube), the school's own sound with the
// music under it leaves her steps five metres away standing out by 6 dB at least.
TEST(SchoolSoundscape, EveryQuietLoopStaysSixDecibelsUnderHerStepsFiveMetresAway) {
    const Loops loops = SchoolLoops();
    ASSERT_GT(loops.bed, -200) << "the school has no room tone";
    ASSERT_GE(loops.positional.size(), 10u) << "the winds, the drips and the tubes' hum";
    const double step = HerStepFiveMetresAway(), music = Music();
    for (const auto& [id, level] : loops.positional) {
        const double around = PowerSum({loops.bed, music, level});
        EXPECT_GE(step - around, 6.0)
            << "beside " << id << ": her step " << step << " dB, the school " << around;
    }
}

// A loop that plays everywhere, at no second quieter than -60 dB: the school is never silent.
TEST(SchoolSoundscape, TheRoomToneHasNoSecondOfSilence) {
    const nlohmann::json school = ReadJson(kContent / "scenes" / "school.json");
    const nlohmann::json* bed = nullptr;
    for (const nlohmann::json& object : school["objects"])
        if (object["id"] == "soundscape") bed = ComponentOf(object, "AudioSource");
    ASSERT_NE(bed, nullptr);
    const nlohmann::json& fields = FieldsOf(bed);
    EXPECT_TRUE(fields.value("loop", false));
    EXPECT_LT(fields.value("spatialBlend", 0.0), 0.5) << "heard wherever the child is";
    const std::shared_ptr<const AudioClip> clip = ClipAt(fields["clip"]);
    const std::vector<float> samples = Samples(*clip);
    const auto second = static_cast<std::size_t>(clip->frequency());
    for (std::size_t from = 0; from + second <= clip->frames(); from += second / 2) {
        for (int channel = 0; channel < clip->channels(); ++channel) {
            const double level = Decibels(Rms(samples, clip->channels(), channel, from, from + second) *
                                          fields.value("volume", 1.0));
            EXPECT_GT(level, -55.0) << "the second from " << static_cast<double>(from) / second;
        }
    }
}

// What the mix wrote: each channel of interleaved frames, and the frame rate.
struct Recording {
    std::vector<float> samples;
    int channels = 2, rate = 44100;

    // the louder channel's level over [from, to) seconds
    double LevelOver(const double from, const double to) const {
        const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
        const auto a = std::min(frames, static_cast<std::size_t>(std::max(0.0, from) * rate));
        const auto b = std::min(frames, static_cast<std::size_t>(std::max(0.0, to) * rate));
        double loudest = 0;
        for (int channel = 0; channel < channels; ++channel)
            loudest = std::max(loudest, Rms(samples, channels, channel, a, b));
        return Decibels(loudest);
    }
};

Recording ReadRecording(const std::filesystem::path& file) {
    Recording recording;
    SF_INFO info{};
    SNDFILE* const handle = sf_open(file.string().c_str(), SFM_READ, &info);
    if (handle == nullptr) return recording;
    recording.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(handle, recording.samples.data(), info.frames);
    sf_close(handle);
    recording.channels = info.channels;
    recording.rate = info.samplerate;
    return recording;
}

// The school heard through the game's own mix, written to a wave file in real time: first as it
// sounds on its own where the child wakes, then with the Nun walking on the spot five metres in
// front of the child. The steps she takes there stand out of the school's sound by 6 dB at least.
// The recording stays in the build folder: `sox soundscape_steps.wav -n stats` measures it again.
TEST(SchoolMix, HerStepsFiveMetresAwayStandOutOfTheSchoolsOwnSound) {
    const std::filesystem::path file =
        std::filesystem::path(COMPLINE_GENERATED_DIR).parent_path() / "tests" / "soundscape_steps.wav";
    const std::filesystem::path navCache =
        std::filesystem::temp_directory_path() / ("compline_mix_nav_" + std::to_string(::getpid()));
    {
        std::string error;
        ASSERT_TRUE(LoadLayerTable(kContent, error)) << error;  // the physics reads its layers by name
        World world(7);
        InstallPhysics(world);
        InstallNavigation(world, navCache);
        TweenManager::Of(world);
        InstallAnimation(world);
        AnimationClipCache::SetContentDirectory(kContent);
        AudioClipCache::SetSearchDirectories({kContent, kGenerated});
        ASSERT_TRUE(InstallAudio(world, AudioOutput::WaveFile(file)).hasDevice());
        const auto play = [&world](const double seconds) {
            for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
                world.Step(1.0 / 60.0);
                std::this_thread::sleep_for(std::chrono::microseconds(16667));
            }
        };
        ComponentRegistry components;
        RegisterAllComponents(components);
        ASSERT_TRUE(LoadSchoolContent(world, components, error, [](World& w, ContentLoader& loader) {
            loader.Instantiate(w, "sound_player", Vectors::zero, Math::Identity());
        })) << error;
        // no display, so no sound of the day's panel; once she has gone to her first place she
        // stands still, and the child's ears are put five metres from her
        if (GameObject* hud = world.Find("Head-up display")) hud->SetActive(false);
        play(0.3);  // she has gone to her first place
        ZombieBehaviour* const nun = ZombieBehaviour::instance;
        ASSERT_NE(nun, nullptr);
        nun->SetEnabled(false);
        nun->StopAllRoutines();  // her rounds, which hum and pray
        nun->CancelInvoke();
        nun->StopPlayingClip();
        play(2.0);  // what fell at the start has landed, and she has come to rest
        GameObject& ears = world.activeScene().CreateGameObject("Ears");
        ears.transform().SetPosition(nun->audioSource->transform().position() + Vector3(3.0f, 0.0f, 4.0f));
        ears.AddComponent<AudioListener>();

        play(3.0);  // the school on its own
        // her steps as her walk clip's events give them, one every half second
        ASSERT_TRUE(nun->anim);
        GameObject& model = nun->anim->gameObject();
        for (int step = 0; step < 6; ++step) {
            ASSERT_TRUE(model.SendMessage("Step"));
            play(0.5);
            EXPECT_NEAR(Math::Distance(ears.transform().position(), nun->audioSource->transform().position()),
                        kHerDistance, 0.25);
        }
    }
    std::filesystem::remove_all(navCache);
    const Recording recording = ReadRecording(file);
    ASSERT_FALSE(recording.samples.empty());
    // tenths of a second, every hundredth. The recording ends as her three seconds of steps do: the
    // school is what most of the tenths of the three seconds before them hear, her steps the six
    // loudest that stand apart in her three seconds.
    std::vector<std::pair<double, double>> windows;  // start, level
    const double length = static_cast<double>(recording.samples.size()) / recording.channels / recording.rate;
    const double walking = length - 3.1;
    std::vector<double> levels;
    for (double t = 0.5; t + 0.1 <= length; t += 0.01) {
        const double level = recording.LevelOver(t, t + 0.1);
        if (t >= walking)
            windows.emplace_back(t, level);
        else if (t + 0.3 < walking && t > walking - 3.0)
            levels.push_back(level);
    }
    ASSERT_FALSE(levels.empty());
    std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
    const double school = levels[levels.size() / 2];
    EXPECT_GT(school, -60.0) << "the school is silent";
    std::sort(windows.begin(), windows.end(),
              [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::pair<double, double>> steps;
    for (const auto& window : windows) {
        const bool apart = std::all_of(steps.begin(), steps.end(), [&](const auto& step) {
            return std::abs(step.first - window.first) > 0.3;
        });
        if (apart) steps.push_back(window);
        if (steps.size() == 6) break;
    }
    ASSERT_EQ(steps.size(), 6u);
    const double step = steps[3].second;  // the fourth loudest: most of her steps are at least this loud
    EXPECT_GE(step - school, 6.0) << "her steps " << step << " dB, the school " << school << " dB";
}

// The school as the program runs it: the soundscape plays its distant sounds from inside the building.
class SchoolAmbience : public SchoolScenario {};

TEST_F(SchoolAmbience, DistantSoundsComeFromInsideTheBuildingWhileTheChildPlays) {
    Run(40.0);
    int count = 0;
    for (const nlohmann::json& line : traced_) {
        if (line["ev"] != "ambience") continue;
        ++count;
        const float x = line["pos"][0], y = line["pos"][1], z = line["pos"][2];
        EXPECT_TRUE(x >= 0 && x <= 45 && z >= 0 && z <= 26 && y > 0 && y < 6.5f) << line.dump();
    }
    EXPECT_GE(count, 2);
}

}  // namespace
}  // namespace compline
