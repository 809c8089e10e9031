#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tools/soundsynth/Dsp.h"

namespace soundsynth {

// A recipe that cannot be read: the message names the file, the sound and the field.
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FilterSpec {
    Biquad::Type type = Biquad::Type::Lowpass;
    Curve frequency{1000.0f};
    float q = 0.707f;
    float gainDb = 0.0f;
};

struct ModeSpec {
    float frequency = 440.0f;
    float t60 = 0.5f;
    float amplitude = 1.0f;
};

struct ResonatorSpec {
    float frequency = 1000.0f;
    float q = 10.0f;
    float gainDb = 0.0f;
};

struct VowelKey {
    float time = 0.0f;
    std::string vowel;
};

// Amplitude modulation: a sine, a square or a smooth random wander.
struct ModulationSpec {
    enum class Shape { Sine, Square, Random };
    Shape shape = Shape::Sine;
    float rate = 0.0f;
    float depth = 0.0f;
};

// A murmur of made-up syllables in phrases (prayers, muttering).
struct BabbleSpec {
    float pitch = 190.0f;  // Hz at the start of a phrase
    float rate = 4.5f;     // syllables a second
    float phraseMin = 1.5f, phraseMax = 3.0f;
    float pauseMin = 0.25f, pauseMax = 0.6f;
    float range = 2.0f;        // semitones of random accent per syllable
    float declination = 3.0f;  // semitones the pitch falls over a phrase
    float consonants = 0.6f;   // chance of a consonant before a vowel
    std::string vowels = "aeiou";
};

struct Event {
    float time = 0.0f;
    float note = -1.0f;    // midi; -1 plays the patch at its own pitch
    float length = -1.0f;  // seconds; -1 keeps the patch's length
    float gainDb = 0.0f;
};

// One sound source and its processing; a sequence instantiates a patch at each of its events.
struct Layer {
    enum class Kind { Tone, Noise, Impulse, Pulses, Voice, Babble, Sequence };
    Kind kind = Kind::Tone;
    std::string where;  // "layers[2]" for messages

    // timing and level
    float at = 0.0f;
    float duration = -1.0f;  // the hold of the envelope; -1 derives it from the envelope
    float gainDb = 0.0f;
    float pan = 0.0f;
    std::uint64_t seed = 0;
    Envelope envelope;

    // tone
    Wave wave = Wave::Sine;
    Curve frequency{440.0f};
    std::vector<float> detune;                      // cents, one oscillator each
    float vibratoRate = 0.0f, vibratoDepth = 0.0f;  // Hz, cents
    float drift = 0.0f;                             // cents of slow random pitch wander
    float duty = 0.5f;

    // noise and bursts
    NoiseColor color = NoiseColor::White;
    Curve rate{10.0f};          // pulses a second
    float timingJitter = 0.0f;  // 0 regular .. 1 random
    float accent = 0.0f;        // 0 even .. 1 random pulse levels
    float burst = 0.0f;         // seconds of noise per pulse; 0 is a single click

    // voice
    Curve pitch{220.0f};
    std::vector<VowelKey> vowels;
    float breath = 0.1f;
    float formantScale = 1.0f;
    float rough = 0.0f;
    float jitter = 0.0f;       // cents of fast pitch wobble
    std::vector<Event> notes;  // sung notes, joined by glides; replace the pitch curve when set
    float glide = 0.06f;
    BabbleSpec babble;

    // processing, in this order
    std::vector<ModeSpec> modes;
    std::vector<ResonatorSpec> resonators;
    std::vector<FilterSpec> filters;
    float drive = 0.0f;
    ModulationSpec modulation;

    // sequence
    std::vector<std::shared_ptr<const Layer>> patch;  // every event plays all of them
    float root = 69.0f;
    std::vector<Event> events;
    int loopCount = 1;
    float loopEvery = 0.0f;
    std::vector<float> loopTranspose;
    float pitchJitter = 0.0f;  // cents per instance
    float gainJitter = 0.0f;   // dB per instance
    float timeJitter = 0.0f;   // seconds per instance
};

struct EffectSpec {
    enum class Kind { Reverb, Filter, Drive, Delay };
    Kind kind = Kind::Reverb;
    float room = 0.5f, damp = 0.5f, width = 1.0f, predelay = 0.01f, wet = 0.3f, dry = 1.0f;
    FilterSpec filter;
    float drive = 1.0f;
    float delay = 0.25f, feedback = 0.3f;
};

struct Sound {
    std::string name;
    std::string format = "wav";  // or "ogg"
    int sampleRate = 44100;
    int channels = 1;
    float length = 1.0f;
    bool loop = false;  // the tail past the length is folded into the start
    float tail = 2.0f;  // seconds rendered past the end of a loop
    float peakDb = -3.0f;
    float fadeIn = 0.0f, fadeOut = 0.0f;
    float oggQuality = 0.4f;
    std::uint64_t seed = 1;
    std::vector<Layer> layers;
    std::vector<EffectSpec> effects;

    std::string fileName() const { return name + "." + format; }
};

// Reads every sound of one recipe file.
std::vector<Sound> ReadRecipeFile(const std::filesystem::path& path);
std::vector<Sound> ReadRecipe(const nlohmann::json& json, const std::string& where);

}  // namespace soundsynth
