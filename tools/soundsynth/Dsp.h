#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace soundsynth {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kTwoPi = 2.0f * kPi;

float DecibelsToGain(float decibels);
float MidiToHertz(float note);

// Seeded noise: the same seed gives the same sequence on every machine (no library distributions).
class Rng {
public:
    explicit Rng(std::uint64_t seed);

    std::uint32_t NextU32();
    float Uniform();                     // [0, 1)
    float Range(float low, float high);  // [low, high)
    float Bipolar() { return Range(-1.0f, 1.0f); }
    int Below(int count);  // [0, count)

private:
    std::uint64_t state_;
};

std::uint64_t MixSeed(std::uint64_t seed, std::uint64_t salt);

// A value over time: one constant, or breakpoints joined linearly (or in the log domain, for
// frequencies, so that glides sound even).
class Curve {
public:
    Curve() = default;
    explicit Curve(float constant) : points_{{0.0f, constant}} {}
    Curve(std::vector<std::pair<float, float>> points, bool logarithmic);

    float At(float seconds) const;
    bool isConstant() const { return points_.size() <= 1; }
    bool empty() const { return points_.empty(); }
    float endTime() const { return points_.empty() ? 0.0f : points_.back().first; }
    float maximum() const;
    Curve Scaled(float factor) const;

private:
    std::vector<std::pair<float, float>> points_;
    bool logarithmic_ = false;
};

// Amplitude over a note: attack, decay towards the sustain level, held until the note's end,
// then released; or free breakpoints. Decay and release are times to fall by 60 dB.
struct Envelope {
    float attack = 0.002f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.01f;
    Curve points;  // when set, replaces the stages

    float At(float seconds, float hold) const;
    float Length(float hold) const;
    bool Percussive() const { return points.empty() && sustain <= 0.0f && decay > 0.0f; }
};

// The filter shapes of the audio cookbook, coefficients refreshed when the cutoff moves.
class Biquad {
public:
    enum class Type { Lowpass, Highpass, Bandpass, Peak, Notch, Lowshelf, Highshelf };

    void Set(Type type, float frequency, float q, float gainDb, float sampleRate);
    float Process(float x);
    void Reset() { x1_ = x2_ = y1_ = y2_ = 0.0f; }

private:
    float b0_ = 1.0f, b1_ = 0.0f, b2_ = 0.0f, a1_ = 0.0f, a2_ = 0.0f;
    float x1_ = 0.0f, x2_ = 0.0f, y1_ = 0.0f, y2_ = 0.0f;
};

// A decaying sinusoid rung by its input: one mode of a struck body.
class Mode {
public:
    Mode(float frequency, float t60, float amplitude, float sampleRate);
    float Process(float x);

private:
    float c1_, c2_, gain_;
    float y1_ = 0.0f, y2_ = 0.0f;
};

// Band-limited oscillators (polyBLEP edges), phase in [0, 1).
enum class Wave { Sine, Triangle, Saw, Square, Pulse };
class Oscillator {
public:
    explicit Oscillator(float phase = 0.0f) : phase_(phase) {}
    float Next(Wave wave, float frequency, float sampleRate, float duty = 0.5f);

private:
    float phase_;
    float triangleState_ = 0.0f;
};

// Noise colours: white, pink (Kellet's filter) and brown (leaky integrator).
enum class NoiseColor { White, Pink, Brown };
class Noise {
public:
    explicit Noise(std::uint64_t seed) : rng_(seed) {}
    float Next(NoiseColor color);

private:
    Rng rng_;
    std::array<float, 7> pink_{};
    float brown_ = 0.0f;
};

// A smooth random value that moves to a new target `rate` times a second.
class Wander {
public:
    Wander(std::uint64_t seed, float rate, float sampleRate);
    float Next();  // about -1..1

private:
    Rng rng_;
    float step_;
    float phase_ = 1.0f;
    float from_ = 0.0f, to_ = 0.0f;
};

// A stereo room: eight damped combs and four allpasses per side, the channels decorrelated by a
// small spread of the delays.
class Reverb {
public:
    Reverb(float sampleRate, float room, float damp, float width, float predelay);
    std::pair<float, float> Process(float input);

private:
    struct Comb {
        std::vector<float> line;
        std::size_t at = 0;
        float store = 0.0f;
    };
    struct Allpass {
        std::vector<float> line;
        std::size_t at = 0;
    };
    static float Run(Comb& comb, float input, float feedback, float damp);
    static float Run(Allpass& allpass, float input);

    std::array<std::array<Comb, 8>, 2> combs_;
    std::array<std::array<Allpass, 4>, 2> allpasses_;
    std::vector<float> predelay_;
    std::size_t predelayAt_ = 0;
    float feedback_, damp_, width_;
};

}  // namespace soundsynth
