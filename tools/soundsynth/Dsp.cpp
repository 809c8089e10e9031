/*
 * The building blocks of a synthesizer: seeded random numbers, curves and envelopes over time,
 * filters, oscillators, noise and a reverb. Rng drives Noise and Wander, and Curve can take the
 * place of an Envelope's stages. Curves and envelopes are pure functions of time and can be asked
 * in any order. The filters, modes, oscillators, noise and reverb carry state from one sample to
 * the next, so each signal needs its own object, called once per sample in order.
 */
#include "tools/soundsynth/Dsp.h"

#include <algorithm>
#include <cmath>

namespace soundsynth {
namespace {
// exp(-6.907755) is 0.001, a fall of 60 dB, so exp(-kSixtyDecibels * t / T) gets there at t = T.
constexpr float kSixtyDecibels = 6.907755f;  // ln(1000)

// Correction that rounds off an upward step from -1 to 1 at phase 0, over one sample on each side.
// It climbs from 0 to 1 just before the wrap and from -1 back to 0 just after it. With dt at 0
// neither branch is taken, so nothing divides by zero.
float PolyBlep(const float t, const float dt) {
    if (t < dt) {
        const float x = t / dt;
        return x + x - x * x - 1.0f;
    }
    if (t > 1.0f - dt) {
        const float x = (t - 1.0f) / dt;
        return x * x + x + x + 1.0f;
    }
    return 0.0f;
}
}  // namespace

float DecibelsToGain(const float decibels) {
    return std::pow(10.0f, decibels / 20.0f);
}
// Note 69 is 440 Hz and twelve notes double it, so 81 gives 880 Hz.
float MidiToHertz(const float note) {
    return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f);
}

// random

Rng::Rng(const std::uint64_t seed) : state_(MixSeed(seed, 0x9e3779b97f4a7c15ull)) {}

std::uint32_t Rng::NextU32() {
    // PCG-XSH-RR
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ull + 1442695040888963407ull;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask keeps the left shift at 0 when rotation is 0; a shift by 32 would be undefined.
    return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

float Rng::Uniform() {
    // A float holds 24 bits exactly, so dropping the low 8 keeps the result from rounding up to 1.
    return static_cast<float>(NextU32() >> 8) * (1.0f / 16777216.0f);
}
float Rng::Range(const float low, const float high) {
    return low + (high - low) * Uniform();
}
int Rng::Below(const int count) {
    // A count of zero or less gives 0 and draws nothing, so the sequence does not advance.
    return count <= 0 ? 0 : static_cast<int>(NextU32() % static_cast<std::uint32_t>(count));
}

// Spreads seed and salt over all 64 bits, so that neighbouring seeds start unrelated sequences.
// The two arguments are not interchangeable, and changing a constant changes all seeded output.
std::uint64_t MixSeed(std::uint64_t seed, const std::uint64_t salt) {
    seed ^= salt + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    seed ^= seed >> 33;
    seed *= 0xff51afd7ed558ccdull;
    seed ^= seed >> 33;
    seed *= 0xc4ceb9fe1a85ec53ull;
    seed ^= seed >> 33;
    return seed;
}

// curves

Curve::Curve(std::vector<std::pair<float, float>> points, const bool logarithmic)
    : points_(std::move(points)), logarithmic_(logarithmic) {
    // Stable, so two points at the same time keep their given order and can form a jump.
    std::stable_sort(points_.begin(), points_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Holds the first value before the curve and the last value after it; an empty curve gives 0.
float Curve::At(const float seconds) const {
    if (points_.empty()) return 0.0f;
    if (points_.size() == 1 || seconds <= points_.front().first) return points_.front().second;
    if (seconds >= points_.back().first) return points_.back().second;
    // The early returns guarantee a point on both sides here. At a jump such as (1, 2), (1, 5)
    // inside the curve, time 1 already reads 5.
    const auto next = std::upper_bound(points_.begin(), points_.end(), seconds,
                                       [](const float t, const auto& point) { return t < point.first; });
    const auto& [t1, v1] = *next;
    const auto& [t0, v0] = *(next - 1);
    const float span = t1 - t0;
    const float f = span > 0.0f ? (seconds - t0) / span : 1.0f;
    // Equal ratios in equal times: halfway from 100 to 400 is 200, not 250. A value of zero or
    // below has no logarithm, so that segment falls back to linear.
    if (logarithmic_ && v0 > 0.0f && v1 > 0.0f) return v0 * std::pow(v1 / v0, f);
    return v0 + (v1 - v0) * f;
}

// Looking at the points is enough, as no value between two of them exceeds both. The search starts
// at 0, so a curve that is negative throughout reports 0.
float Curve::maximum() const {
    float high = 0.0f;
    for (const auto& point : points_)
        high = std::max(high, point.second);
    return high;
}

Curve Curve::Scaled(const float factor) const {
    Curve scaled = *this;
    for (auto& point : scaled.points_)
        point.second *= factor;
    return scaled;
}

// envelopes

float Envelope::At(const float seconds, const float hold) const {
    if (seconds < 0.0f) return 0.0f;
    if (!points.empty()) return points.At(seconds);
    const auto stages = [this](const float t) {
        if (t < attack) return t / attack;
        if (decay <= 0.0f) return 1.0f;
        // The distance to the sustain level is what falls by 60 dB: with sustain 0.5, the level is
        // 0.5005 one decay time after the peak.
        return sustain + (1.0f - sustain) * std::exp(-kSixtyDecibels * (t - attack) / decay);
    };
    const float noteOff = std::max(hold, attack);  // a short note still reaches its peak
    if (Percussive() || seconds < noteOff) return stages(seconds);
    const float released = seconds - noteOff;
    if (release <= 0.0f) return 0.0f;
    // The release starts from the level reached at note-off, so there is no step even if the decay
    // was still under way.
    return stages(noteOff) * std::exp(-kSixtyDecibels * released / release);
}

// At this time a percussive or released stage envelope is 60 dB down, not at zero.
float Envelope::Length(const float hold) const {
    if (!points.empty()) return points.endTime();
    if (Percussive()) return attack + decay;
    return std::max(hold, attack) + release;
}

// filters

void Biquad::Set(const Type type, float frequency, float q, const float gainDb, const float sampleRate) {
    // The cutoff must stay below half the sample rate, and q above zero because alpha divides by
    // it.
    frequency = std::clamp(frequency, 10.0f, sampleRate * 0.49f);
    q = std::max(q, 0.05f);
    const float w = kTwoPi * frequency / sampleRate;
    const float cosw = std::cos(w);
    const float alpha = std::sin(w) / (2.0f * q);
    // Half the decibels, since the gain enters the peak and shelf formulas twice: at its centre a
    // peak reaches a * a. The other shapes ignore gainDb.
    const float a = std::pow(10.0f, gainDb / 40.0f);
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a0 = 1.0f, a1 = 0.0f, a2 = 0.0f;
    switch (type) {
        case Type::Lowpass:
            b0 = (1.0f - cosw) / 2.0f, b1 = 1.0f - cosw, b2 = b0;
            a0 = 1.0f + alpha, a1 = -2.0f * cosw, a2 = 1.0f - alpha;
            break;
        case Type::Highpass:
            b0 = (1.0f + cosw) / 2.0f, b1 = -(1.0f + cosw), b2 = b0;
            a0 = 1.0f + alpha, a1 = -2.0f * cosw, a2 = 1.0f - alpha;
            break;
        case Type::Bandpass:  // 0 dB at the centre
            b0 = alpha, b1 = 0.0f, b2 = -alpha;
            a0 = 1.0f + alpha, a1 = -2.0f * cosw, a2 = 1.0f - alpha;
            break;
        case Type::Peak:
            b0 = 1.0f + alpha * a, b1 = -2.0f * cosw, b2 = 1.0f - alpha * a;
            a0 = 1.0f + alpha / a, a1 = -2.0f * cosw, a2 = 1.0f - alpha / a;
            break;
        case Type::Notch:
            b0 = 1.0f, b1 = -2.0f * cosw, b2 = 1.0f;
            a0 = 1.0f + alpha, a1 = -2.0f * cosw, a2 = 1.0f - alpha;
            break;
        case Type::Lowshelf:
        case Type::Highshelf: {
            // Both shelves share one set of formulas; the sign mirrors low and high frequencies.
            const float sign = type == Type::Lowshelf ? 1.0f : -1.0f;
            const float root = 2.0f * std::sqrt(a) * alpha;
            b0 = a * ((a + 1.0f) - sign * (a - 1.0f) * cosw + root);
            b1 = sign * 2.0f * a * ((a - 1.0f) - sign * (a + 1.0f) * cosw);
            b2 = a * ((a + 1.0f) - sign * (a - 1.0f) * cosw - root);
            a0 = (a + 1.0f) + sign * (a - 1.0f) * cosw + root;
            a1 = -sign * 2.0f * ((a - 1.0f) + sign * (a + 1.0f) * cosw);
            a2 = (a + 1.0f) + sign * (a - 1.0f) * cosw - root;
            break;
        }
    }
    // Dividing by a0 here spares Process a division. The past samples are left alone, so the
    // cutoff can move while a signal is running.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

float Biquad::Process(const float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
}

// modes

Mode::Mode(const float frequency, const float t60, const float amplitude, const float sampleRate) {
    const float w = kTwoPi * std::min(frequency, sampleRate * 0.49f) / sampleRate;
    // The pole radius: multiplied by itself for t60 seconds' worth of samples it comes to 0.001.
    // Being below 1, it makes the ringing die away.
    const float r = std::exp(-kSixtyDecibels / (std::max(t60, 0.001f) * sampleRate));
    c1_ = 2.0f * r * std::cos(w);
    c2_ = -r * r;
    // A single impulse of 1 then rings as amplitude * r^n * sin((n + 1) * w), so its level does
    // not depend on the pitch.
    gain_ = amplitude * std::sin(w);
}

float Mode::Process(const float x) {
    const float y = c1_ * y1_ + c2_ * y2_ + gain_ * x;
    y2_ = y1_, y1_ = y;
    return y;
}

// oscillators

float Oscillator::Next(const Wave wave, const float frequency, const float sampleRate, const float duty) {
    // The upper limit also means the phase can pass 1 at most once per sample, so one subtraction
    // wraps it. A negative frequency stands still.
    const float dt = std::clamp(frequency / sampleRate, 0.0f, 0.49f);
    const float t = phase_;
    float value = 0.0f;
    switch (wave) {
        case Wave::Sine:
            value = std::sin(kTwoPi * t);
            break;
        case Wave::Saw:
            // The saw drops at the wrap, so the correction is subtracted: at t = 0 the value is -1
            // + 1 = 0, the middle of the edge.
            value = 2.0f * t - 1.0f - PolyBlep(t, dt);
            break;
        case Wave::Square:
        case Wave::Pulse:
        case Wave::Triangle: {
            const float width = wave == Wave::Pulse ? std::clamp(duty, 0.05f, 0.95f) : 0.5f;
            value = (t < width ? 1.0f : -1.0f) + PolyBlep(t, dt);
            // The falling edge sits at width, so the phase is shifted to bring it to 0: with width
            // 0.25, t = 0.25 becomes 0.
            value -= PolyBlep(std::fmod(t + 1.0f - width, 1.0f), dt);
            if (wave == Wave::Triangle) {
                // Summing the square gives straight ramps of about -0.25 to 0.25 at any pitch,
                // hence the factor 4. The leak lets an offset from the start fade.
                triangleState_ = dt * value + (1.0f - dt) * triangleState_;  // leaky integration
                value = triangleState_ * 4.0f;
            }
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1.0f) phase_ -= 1.0f;
    return value;
}

float Noise::Next(const NoiseColor color) {
    // One draw per sample whatever the colour, so switching colour does not shift the random
    // sequence.
    const float white = rng_.Bipolar();
    switch (color) {
        case NoiseColor::White:
            return white;
        case NoiseColor::Pink: {
            auto& b = pink_;
            b[0] = 0.99886f * b[0] + white * 0.0555179f;
            b[1] = 0.99332f * b[1] + white * 0.0750759f;
            b[2] = 0.96900f * b[2] + white * 0.1538520f;
            b[3] = 0.86650f * b[3] + white * 0.3104856f;
            b[4] = 0.55000f * b[4] + white * 0.5329522f;
            b[5] = -0.7616f * b[5] - white * 0.0168980f;
            const float pink = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + white * 0.5362f;
            // Stored after the sum, so this term enters one sample late.
            b[6] = white * 0.115926f;
            return pink * 0.2f;
        }
        case NoiseColor::Brown:
            // Without the leak the sum would drift away from zero.
            brown_ = 0.995f * brown_ + white * 0.06f;
            return brown_ * 2.5f;
    }
    return white;
}

Wander::Wander(const std::uint64_t seed, const float rate, const float sampleRate)
    : rng_(seed), step_(rate / sampleRate) {
    // phase_ starts at 1, so the first Next moves this value into from_ and draws a new target:
    // the walk begins at a random value, not at 0.
    to_ = rng_.Bipolar();
}

float Wander::Next() {
    phase_ += step_;
    if (phase_ >= 1.0f) {
        phase_ -= std::floor(phase_);
        from_ = to_;
        to_ = rng_.Bipolar();
    }
    // The slope is zero at both ends, so the value passes its targets without a kink.
    const float smooth = phase_ * phase_ * (3.0f - 2.0f * phase_);
    return from_ + (to_ - from_) * smooth;
}

// reverb

Reverb::Reverb(const float sampleRate, const float room, const float damp, const float width,
               const float predelay)
    : feedback_(0.7f + 0.28f * std::clamp(room, 0.0f, 1.0f)),
      damp_(std::clamp(damp, 0.0f, 1.0f) * 0.4f),
      width_(std::clamp(width, 0.0f, 1.0f)) {
    static constexpr int kComb[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    static constexpr int kAllpass[4] = {556, 441, 341, 225};
    constexpr int kSpread = 23;
    const float scale = sampleRate / 44100.0f;
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 8; ++i) {
            // The delays are counted in samples at 44100 Hz and scaled to the actual rate: 1116
            // becomes 1214 at 48000.
            combs_[side][i].line.assign(static_cast<std::size_t>((kComb[i] + side * kSpread) * scale), 0.0f);
        }
        for (int i = 0; i < 4; ++i) {
            allpasses_[side][i].line.assign(static_cast<std::size_t>((kAllpass[i] + side * kSpread) * scale),
                                            0.0f);
        }
    }
    // At least one slot, because Process reads and writes it on each call; a predelay of 0
    // therefore still delays by one sample.
    predelay_.assign(std::max<std::size_t>(1, static_cast<std::size_t>(predelay * sampleRate)), 0.0f);
}

float Reverb::Run(Comb& comb, const float input, const float feedback, const float damp) {
    const float output = comb.line[comb.at];
    // A low-pass inside the loop: each pass loses more treble, so high frequencies fade sooner
    // than low ones.
    comb.store = output * (1.0f - damp) + comb.store * damp;
    comb.line[comb.at] = input + comb.store * feedback;
    if (++comb.at == comb.line.size()) comb.at = 0;
    return output;
}

// Smears the echoes in time, reading the oldest sample before overwriting it so that the delay is
// the full line.
float Reverb::Run(Allpass& allpass, const float input) {
    const float buffered = allpass.line[allpass.at];
    allpass.line[allpass.at] = input + buffered * 0.5f;
    if (++allpass.at == allpass.line.size()) allpass.at = 0;
    return buffered - input;
}

std::pair<float, float> Reverb::Process(const float input) {
    const float delayed = predelay_[predelayAt_];
    // Scaled down because the combs build up: at feedback 0.98 a steady input settles at fifty
    // times its level in each of the eight.
    predelay_[predelayAt_] = input * 0.015f;
    if (++predelayAt_ == predelay_.size()) predelayAt_ = 0;
    std::array<float, 2> out{};
    for (int side = 0; side < 2; ++side) {
        float sum = 0.0f;
        for (Comb& comb : combs_[side])
            sum += Run(comb, delayed, feedback_, damp_);
        for (Allpass& allpass : allpasses_[side])
            sum = Run(allpass, sum);
        out[side] = sum;
    }
    // Width 1 keeps the sides apart, width 0 gives both the same average. The result is the
    // reverberation alone, without the dry input.
    const float direct = 0.5f + 0.5f * width_;
    const float cross = 0.5f - 0.5f * width_;
    return {out[0] * direct + out[1] * cross, out[1] * direct + out[0] * cross};
}

}  // namespace soundsynth
