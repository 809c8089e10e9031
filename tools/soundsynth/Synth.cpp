/*
 * Turns a Sound recipe into finished samples, or into level figures for each layer. Both entry
 * points call RenderLayer for one layer at a time on a cleared mono buffer; it shapes a raw signal
 * with the envelope, then sends it through the shared filter chain. A sequence calls back into
 * RenderLayer for the layers of its patch. Render goes on to pan, mix and run the effects in
 * recipe order, before the DC removal, fades and scaling. Random streams derive from the sound's
 * seed, so the same recipe repeats exactly.
 */
#include "tools/soundsynth/Synth.h"

#include <algorithm>
#include <cmath>

#include "tools/soundsynth/Voice.h"

namespace soundsynth {
namespace {

constexpr std::size_t kControlBlock = 16;  // samples between refreshes of moving filters

// One playing of a layer: a sequence plays its patch once per event, each with its own pitch,
// length, level and seed.
struct Instance {
    float pitchFactor = 1.0f;
    // In seconds; a negative value means no length is set, and HoldOf falls back to the layer.
    float hold = -1.0f;
    float gain = 1.0f;
    std::uint64_t seed = 0;
};

// Picks how many seconds the sound is held, the most specific source first. The tests use >= 0, so
// an explicit length of 0 counts as set.
float HoldOf(const Layer& layer, const Instance& instance) {
    if (instance.hold >= 0.0f) return instance.hold;
    if (layer.duration >= 0.0f) return layer.duration;
    if (!layer.notes.empty()) {
        float end = 0.0f;
        // The latest end counts, as notes may overlap or come unsorted. The extra 0.15 s leaves
        // room for the 0.1 s release that PlanNotes adds: a note at 1.5 s lasting 0.5 s gives 2.15
        // s.
        for (const Event& note : layer.notes)
            end = std::max(end, note.time + note.length + 0.15f);
        return end;
    }
    if (!layer.envelope.points.empty()) return layer.envelope.points.endTime();
    return 0.0f;
}

// Extra seconds to render after the envelope, so that modes and resonators die away instead of
// being cut off. The slowest one decides.
float RingOf(const Layer& layer) {
    float ring = 0.02f;
    for (const ModeSpec& mode : layer.modes)
        ring = std::max(ring, mode.t60);
    for (const ResonatorSpec& resonator : layer.resonators) {
        // A bandpass of quality q at f hertz decays as exp(-pi f t / q), and 6.9 is about ln 1000,
        // so this is its time to fall by 60 dB. For q 50 at 440 Hz it is 345 / 1382, about 0.25 s.
        ring = std::max(ring, 6.9f * resonator.q / (kPi * resonator.frequency));
    }
    return ring;
}

float Cents(const float cents) {
    return std::pow(2.0f, cents / 1200.0f);
}

// The processing every layer shares: modes, resonators, filters, drive, modulation and gain.
class Chain {
public:
    // The pitch factor moves modes and resonators along with the note but leaves the layer's own
    // filters where the recipe puts them. The layer is kept by reference and must outlive the
    // chain.
    Chain(const Layer& layer, const float pitchFactor, const float sampleRate, const std::uint64_t seed)
        : layer_(layer),
          sampleRate_(sampleRate),
          wander_(MixSeed(seed, 91), std::max(layer.modulation.rate, 0.01f), sampleRate) {
        for (const ModeSpec& mode : layer.modes) {
            modes_.emplace_back(mode.frequency * pitchFactor, mode.t60, mode.amplitude, sampleRate);
        }
        for (const ResonatorSpec& resonator : layer.resonators) {
            Biquad& filter = resonators_.emplace_back();
            filter.Set(Biquad::Type::Bandpass, resonator.frequency * pitchFactor, resonator.q, 0.0f,
                       sampleRate);
            resonatorGains_.push_back(DecibelsToGain(resonator.gainDb));
        }
        filters_.resize(layer.filters.size());
        for (std::size_t i = 0; i < filters_.size(); ++i)
            Refresh(i, 0.0f);
        // Dividing by tanh(drive) keeps an input of 1 at an output of 1. With a drive of 2, an
        // input of 0.5 becomes 0.762 / 0.964, about 0.79, so quiet parts rise towards the loud
        // ones.
        driveNorm_ = layer.drive > 0.0f ? 1.0f / std::tanh(layer.drive) : 1.0f;
    }

    // Call once for each sample, in order and with index from 0: the filters carry state between
    // calls, and moving ones are refreshed only where index is a multiple of the control block.
    float Process(float x, const std::size_t index, const float t) {
        if (!modes_.empty()) {
            float sum = 0.0f;
            for (Mode& mode : modes_)
                sum += mode.Process(x);
            x = sum;
        }
        if (!resonators_.empty()) {
            float sum = 0.0f;
            for (std::size_t i = 0; i < resonators_.size(); ++i)
                sum += resonatorGains_[i] * resonators_[i].Process(x);
            x = sum;
        }
        for (std::size_t i = 0; i < filters_.size(); ++i) {
            if (index % kControlBlock == 0 && !layer_.filters[i].frequency.isConstant()) Refresh(i, t);
            x = filters_[i].Process(x);
        }
        if (layer_.drive > 0.0f) x = std::tanh(layer_.drive * x) * driveNorm_;
        // The gain moves between 1 - depth and 1. With depth 0.5, a modulator of 1 gives 0.5, 0
        // gives 0.75 and -1 gives 1.
        if (layer_.modulation.depth > 0.0f)
            x *= 1.0f - layer_.modulation.depth * (0.5f + 0.5f * Modulator(t));
        return x;
    }

private:
    void Refresh(const std::size_t i, const float t) {
        const FilterSpec& filter = layer_.filters[i];
        filters_[i].Set(filter.type, filter.frequency.At(t), filter.q, filter.gainDb, sampleRate_);
    }

    // Returns -1 to 1. Sine and square depend on t alone, but the random shape advances wander_,
    // so it must be called just once per sample.
    float Modulator(const float t) {
        const ModulationSpec& modulation = layer_.modulation;
        switch (modulation.shape) {
            case ModulationSpec::Shape::Sine:
                return std::sin(kTwoPi * modulation.rate * t);
            case ModulationSpec::Shape::Square:
                return std::sin(kTwoPi * modulation.rate * t) >= 0.0f ? 1.0f : -1.0f;
            case ModulationSpec::Shape::Random:
                return std::clamp(wander_.Next() * 1.4f, -1.0f, 1.0f);
        }
        return 0.0f;
    }

    const Layer& layer_;
    float sampleRate_;
    std::vector<Mode> modes_;
    std::vector<Biquad> resonators_;
    std::vector<float> resonatorGains_;
    std::vector<Biquad> filters_;
    Wander wander_;
    float driveNorm_ = 1.0f;
};

// The raw signal of one layer before its envelope.
class Source {
public:
    // hold is the sounding length, seconds the whole render time with the ring. A voice is
    // prepared for all of seconds, a babble only for hold, after which Next gives silence.
    Source(const Layer& layer, const Instance& instance, const float hold, const float seconds,
           const float sampleRate)
        : layer_(layer),
          pitchFactor_(instance.pitchFactor),
          sampleRate_(sampleRate),
          noise_(MixSeed(instance.seed, 5)),
          rng_(MixSeed(instance.seed, 6)),
          drift_(MixSeed(instance.seed, 7), 1.5f, sampleRate) {
        const std::size_t voices = std::max<std::size_t>(1, layer.detune.size());
        for (std::size_t i = 0; i < voices; ++i)
            oscillators_.emplace_back(layer.kind == Layer::Kind::Tone ? rng_.Uniform() : 0.0f);
        if (layer.wave == Wave::Sine && layer.detune.empty()) oscillators_[0] = Oscillator(0.0f);
        // Voices that are out of step add in power rather than amplitude, so four of them are
        // scaled by 0.5 to stay about as loud as one.
        unisonGain_ = 1.0f / std::sqrt(static_cast<float>(voices));
        if (layer.kind == Layer::Kind::Voice)
            prepared_ = RenderVoice(layer, pitchFactor_, seconds, sampleRate, instance.seed);
        if (layer.kind == Layer::Kind::Babble)
            prepared_ = RenderBabble(layer, pitchFactor_, hold, sampleRate, instance.seed);
        // The factor per sample that takes the level to exp(-6.9), about 0.001, after burst
        // seconds. With no burst length, Burst emits a single sample and never uses it.
        burstDecay_ = layer.burst > 0.0f ? std::exp(-6.9f / (layer.burst * sampleRate)) : 0.0f;
        pulsePhase_ = 1.0f;  // the first pulse falls on the layer's start
        nextInterval_ = 1.0f;
    }

    float Next(const std::size_t index, const float t) {
        switch (layer_.kind) {
            case Layer::Kind::Tone:
                return Tone(t);
            case Layer::Kind::Noise:
                return noise_.Next(layer_.color);
            case Layer::Kind::Impulse:
                if (index == 0) burstLevel_ = 1.0f;
                return Burst();
            case Layer::Kind::Pulses:
                return Pulses(t);
            case Layer::Kind::Voice:
            case Layer::Kind::Babble:
                return index < prepared_.size() ? prepared_[index] : 0.0f;
            // RenderLayer sends sequences to RenderSequence before it makes a Source, so this case
            // only completes the switch.
            case Layer::Kind::Sequence:
                return 0.0f;
        }
        return 0.0f;
    }

private:
    float Tone(const float t) {
        float cents = layer_.vibratoDepth * std::sin(kTwoPi * layer_.vibratoRate * t);
        if (layer_.drift > 0.0f) cents += layer_.drift * drift_.Next();
        const float base = layer_.frequency.At(t) * pitchFactor_ * Cents(cents);
        float sum = 0.0f;
        for (std::size_t i = 0; i < oscillators_.size(); ++i) {
            const float detune = layer_.detune.empty() ? 0.0f : layer_.detune[i];
            sum += oscillators_[i].Next(layer_.wave, base * Cents(detune), sampleRate_, layer_.duty);
        }
        return sum * unisonGain_;
    }

    float Burst() {
        if (burstLevel_ <= 0.0f) return 0.0f;
        float value = 0.0f;
        if (layer_.burst <= 0.0f) {
            value = burstLevel_;
            burstLevel_ = 0.0f;
        } else {
            value = burstLevel_ * noise_.Next(layer_.color);
            burstLevel_ *= burstDecay_;
            // Ends the tail at a fixed small level, so the early return above skips the noise
            // until the next pulse.
            if (burstLevel_ < 1e-4f) burstLevel_ = 0.0f;
        }
        return value;
    }

    float Pulses(const float t) {
        // The phase counts in periods of the current rate: at 10 pulses a second and 44100 Hz each
        // call adds 1/4410, so without jitter a pulse falls every 4410 samples.
        pulsePhase_ += layer_.rate.At(t) / sampleRate_;
        if (pulsePhase_ >= nextInterval_) {
            pulsePhase_ = 0.0f;
            // Jitter is a fraction of one period. The floor of 0.05 keeps a large jitter from
            // giving a zero or negative interval, which would fire on the very next sample.
            nextInterval_ = std::max(0.05f, 1.0f + layer_.timingJitter * rng_.Bipolar());
            const float level = 1.0f - layer_.accent * rng_.Uniform();
            // A weak pulse that lands in the tail of a louder one doesn't cut it down.
            burstLevel_ = std::max(burstLevel_, level);
        }
        return Burst();
    }

    const Layer& layer_;
    float pitchFactor_;
    float sampleRate_;
    Noise noise_;
    Rng rng_;
    Wander drift_;
    std::vector<Oscillator> oscillators_;
    float unisonGain_ = 1.0f;
    std::vector<float> prepared_;
    float burstLevel_ = 0.0f;
    float burstDecay_ = 0.0f;
    float pulsePhase_ = 0.0f;
    float nextInterval_ = 1.0f;
};

void RenderLayer(const Layer& layer, const Instance& instance, float startSeconds, float sampleRate,
                 std::vector<float>& out);

// Mixes every event into a private buffer on the same time scale as out, then runs the sum through
// the sequence's own chain, so its drive and filters act on the notes together. startSeconds
// already includes the layer's offset, added by RenderLayer.
void RenderSequence(const Layer& layer, const Instance& instance, const float startSeconds,
                    const float sampleRate, std::vector<float>& out) {
    std::vector<float> sum(out.size(), 0.0f);
    Rng rng(MixSeed(instance.seed, 77));
    std::uint64_t index = 0;
    for (int repeat = 0; repeat < layer.loopCount; ++repeat) {
        // The list is cycled: with {0, 5} and four repeats the shifts are 0, 5, 0, 5 semitones.
        const float transpose =
            layer.loopTranspose.empty()
                ? 0.0f
                : layer.loopTranspose[static_cast<std::size_t>(repeat) % layer.loopTranspose.size()];
        for (const Event& event : layer.events) {
            Instance played;
            // The index runs on across repeats, so an event gets a new seed each time round.
            played.seed = MixSeed(instance.seed, ++index);
            const float note = event.note < 0.0f ? layer.root : event.note;
            // Pitch is relative to the root: with root 60, note 67 gives 2^(7/12), about 1.498.
            // The jitters are drawn in a fixed order even when their amount is 0, so turning one
            // off leaves the others as they were.
            played.pitchFactor = instance.pitchFactor *
                                 std::pow(2.0f, (note + transpose - layer.root) / 12.0f) *
                                 Cents(layer.pitchJitter * rng.Bipolar());
            played.hold = event.length;
            played.gain = DecibelsToGain(event.gainDb + layer.gainJitter * rng.Bipolar());
            const float time = startSeconds + static_cast<float>(repeat) * layer.loopEvery + event.time +
                               layer.timeJitter * rng.Bipolar();
            for (std::size_t p = 0; p < layer.patch.size(); ++p) {
                Instance part = played;
                // Parts share the event's pitch, length and gain but not its seed, so their noises
                // differ. A part may itself be a sequence.
                part.seed = MixSeed(played.seed, p);
                RenderLayer(*layer.patch[p], part, std::max(0.0f, time), sampleRate, sum);
            }
        }
    }
    // The pitch factor is 1 because the events already carry the transposition; the sequence's own
    // resonators stay put under all its notes.
    Chain chain(layer, 1.0f, sampleRate, instance.seed);
    const float gain = DecibelsToGain(layer.gainDb) * instance.gain;
    const auto first = static_cast<std::size_t>(startSeconds * sampleRate);
    for (std::size_t i = first; i < out.size(); ++i) {
        const float t = static_cast<float>(i - first) / sampleRate;
        out[i] += gain * chain.Process(sum[i], i - first, t);
    }
}

void RenderLayer(const Layer& layer, const Instance& instance, const float startSeconds,
                 const float sampleRate, std::vector<float>& out) {
    const float start = startSeconds + layer.at;
    Instance own = instance;
    own.seed = MixSeed(instance.seed, layer.seed + 1);
    if (layer.kind == Layer::Kind::Sequence) {
        RenderSequence(layer, own, start, sampleRate, out);
        return;
    }
    const float hold = HoldOf(layer, own);
    const float seconds = layer.envelope.Length(hold) + RingOf(layer);
    const auto first = static_cast<std::size_t>(start * sampleRate);
    // Must come before the unsigned subtraction below, which would wrap round if the layer started
    // past the end.
    if (first >= out.size()) return;
    const std::size_t count = std::min(out.size() - first, static_cast<std::size_t>(seconds * sampleRate));
    Source source(layer, own, hold, seconds, sampleRate);
    Chain chain(layer, own.pitchFactor, sampleRate, own.seed);
    const float gain = DecibelsToGain(layer.gainDb) * own.gain;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        // an impulse's burst is its own envelope
        const float level = layer.kind == Layer::Kind::Impulse ? 1.0f : layer.envelope.At(t, hold);
        // The envelope shapes the excitation ahead of the chain, so modes and resonators go on
        // ringing after it has closed, for the time RingOf allows.
        const float excitation = source.Next(i, t) * level;
        out[first + i] += gain * chain.Process(excitation, i, t);
    }
}

// effects on the whole sound

void ApplyEffect(const EffectSpec& effect, const float sampleRate,
                 std::vector<std::vector<float>>& channels) {
    const std::size_t count = channels[0].size();
    switch (effect.kind) {
        case EffectSpec::Kind::Reverb: {
            Reverb reverb(sampleRate, effect.room, effect.damp, effect.width, effect.predelay);
            for (std::size_t i = 0; i < count; ++i) {
                float input = 0.0f;
                for (const auto& channel : channels)
                    input += channel[i];
                // The reverb is fed the average of the channels, so the input's panning survives
                // only in the dry part.
                input /= static_cast<float>(channels.size());
                const auto [left, right] = reverb.Process(input);
                if (channels.size() == 1) {
                    channels[0][i] = effect.dry * channels[0][i] + effect.wet * 3.0f * 0.5f * (left + right);
                } else {
                    channels[0][i] = effect.dry * channels[0][i] + effect.wet * 3.0f * left;
                    channels[1][i] = effect.dry * channels[1][i] + effect.wet * 3.0f * right;
                }
            }
            break;
        }
        case EffectSpec::Kind::Filter:
            for (auto& channel : channels) {
                Biquad filter;
                for (std::size_t i = 0; i < count; ++i) {
                    // A new filter must be set before its first sample, even when its frequency is
                    // constant.
                    if (i == 0 || (i % kControlBlock == 0 && !effect.filter.frequency.isConstant())) {
                        const float t = static_cast<float>(i) / sampleRate;
                        filter.Set(effect.filter.type, effect.filter.frequency.At(t), effect.filter.q,
                                   effect.filter.gainDb, sampleRate);
                    }
                    channel[i] = filter.Process(channel[i]);
                }
            }
            break;
        case EffectSpec::Kind::Drive:
            for (auto& channel : channels) {
                for (float& sample : channel)
                    sample = std::tanh(effect.drive * sample);
            }
            break;
        case EffectSpec::Kind::Delay: {
            const auto delay = std::max<std::size_t>(1, static_cast<std::size_t>(effect.delay * sampleRate));
            for (auto& channel : channels) {
                std::vector<float> line(delay, 0.0f);
                std::size_t at = 0;
                for (float& sample : channel) {
                    const float echoed = line[at];
                    // The line stores the input plus the fed-back echo. With wet 0.5 and feedback
                    // 0.5, a single 1 comes back as 0.5, 0.25, 0.125 at intervals of the delay.
                    line[at] = sample + echoed * effect.feedback;
                    if (++at == delay) at = 0;
                    sample += effect.wet * echoed;
                }
            }
            break;
        }
    }
}

// A top-level layer's gain is the peak it reaches alone, whatever its sources and filters make of
// it, so that a recipe balances its layers by their gains.
void NormalizeLayer(std::vector<float>& mono, const float peakGain) {
    // RenderLayer has already applied the layer's gain; dividing by the measured peak cancels it,
    // so it doesn't count twice. A peak of 0.25 with a target of 0.5 scales by 2.
    float peak = 0.0f;
    for (const float sample : mono)
        peak = std::max(peak, std::abs(sample));
    if (peak <= 0.0f) return;
    const float scale = peakGain / peak;
    for (float& sample : mono)
        sample *= scale;
}

void RemoveDc(std::vector<float>& channel, const float sampleRate) {
    // Feedback of a first-order high-pass at about 12 Hz, 0.9983 at 44100 Hz. Differencing the
    // input cancels a constant offset, and a factor this near 1 leaves audible frequencies almost
    // unchanged.
    const float r = 1.0f - kTwoPi * 12.0f / sampleRate;
    float previousIn = 0.0f, previousOut = 0.0f;
    for (float& sample : channel) {
        const float out = sample - previousIn + r * previousOut;
        previousIn = sample;
        previousOut = out;
        sample = out;
    }
}

}  // namespace

std::vector<std::pair<float, float>> MeasureLayers(const Sound& sound) {
    const auto sampleRate = static_cast<float>(sound.sampleRate);
    std::vector<std::pair<float, float>> levels;
    for (std::size_t i = 0; i < sound.layers.size(); ++i) {
        std::vector<float> mono(static_cast<std::size_t>(sound.length * sampleRate), 0.0f);
        Instance instance;
        instance.seed = MixSeed(sound.seed, i);
        RenderLayer(sound.layers[i], instance, 0.0f, sampleRate, mono);
        NormalizeLayer(mono, DecibelsToGain(sound.layers[i].gainDb));
        // The tiny floors keep the logarithms finite: a silent layer reads a peak of -180 dB.
        float peak = 1e-9f;
        double energy = 1e-18;
        for (const float sample : mono) {
            peak = std::max(peak, std::abs(sample));
            energy += static_cast<double>(sample) * sample;
        }
        // RMS is taken over the whole sound, silence included, so a layer sounding for a tenth of
        // it reads 10 dB lower than while it plays.
        levels.emplace_back(
            20.0f * std::log10(peak),
            static_cast<float>(
                10.0 * std::log10(energy / static_cast<double>(std::max<std::size_t>(1, mono.size())))));
    }
    return levels;
}

Rendered Render(const Sound& sound) {
    const auto sampleRate = static_cast<float>(sound.sampleRate);
    const auto length = static_cast<std::size_t>(sound.length * sampleRate);
    // A loop is rendered past its end so that what still sounds there can be folded onto the
    // start. At 44100 Hz, 2 s with a 0.5 s tail gives 110250 samples, of which 88200 remain.
    const std::size_t rendered =
        sound.loop ? length + static_cast<std::size_t>(sound.tail * sampleRate) : length;
    std::vector<std::vector<float>> channels(static_cast<std::size_t>(sound.channels),
                                             std::vector<float>(rendered, 0.0f));

    std::vector<float> mono(rendered, 0.0f);
    for (std::size_t i = 0; i < sound.layers.size(); ++i) {
        const Layer& layer = sound.layers[i];
        std::fill(mono.begin(), mono.end(), 0.0f);
        Instance instance;
        // The seed depends on the layer's position, so moving a layer within the recipe changes
        // its random draws.
        instance.seed = MixSeed(sound.seed, i);
        RenderLayer(layer, instance, 0.0f, sampleRate, mono);
        NormalizeLayer(mono, DecibelsToGain(layer.gainDb));
        if (channels.size() == 1) {
            for (std::size_t s = 0; s < rendered; ++s)
                channels[0][s] += mono[s];
        } else {
            // Equal-power pan: -1..1 maps to 0..pi/2. At the centre both gains are 0.7071 * 1.4142
            // = 1; hard left gives 1.414 and 0.
            const float angle = (std::clamp(layer.pan, -1.0f, 1.0f) + 1.0f) * kPi * 0.25f;
            const float left = std::cos(angle) * 1.41421356f, right = std::sin(angle) * 1.41421356f;
            for (std::size_t s = 0; s < rendered; ++s) {
                channels[0][s] += left * mono[s];
                channels[1][s] += right * mono[s];
            }
        }
    }
    for (const EffectSpec& effect : sound.effects)
        ApplyEffect(effect, sampleRate, channels);

    for (auto& channel : channels) {
        RemoveDc(channel, sampleRate);
        if (sound.loop) {
            // The modulo wraps a tail longer than the loop more than once: with length 100 and
            // tail 250, samples 100 to 349 land on 0..99 twice, then on 0..49. This must precede
            // the resize, which drops the tail.
            for (std::size_t s = length; s < rendered; ++s)
                channel[(s - length) % length] += channel[s];
        }
        channel.resize(length);
        const auto fadeIn = static_cast<std::size_t>(sound.fadeIn * sampleRate);
        // A one-shot gets at least 4 ms of fade, 176 samples at 44100 Hz, so that it doesn't stop
        // on a click. A loop fades only if the recipe asks, as a forced dip would sound at each
        // pass.
        const auto fadeOut = sound.loop
                                 ? static_cast<std::size_t>(sound.fadeOut * sampleRate)
                                 : std::max<std::size_t>(static_cast<std::size_t>(sound.fadeOut * sampleRate),
                                                         static_cast<std::size_t>(0.004f * sampleRate));
        for (std::size_t s = 0; s < std::min(fadeIn, length); ++s)
            channel[s] *= static_cast<float>(s) / static_cast<float>(fadeIn);
        for (std::size_t s = 0; s < std::min(fadeOut, length); ++s) {
            channel[length - 1 - s] *= static_cast<float>(s) / static_cast<float>(fadeOut);
        }
    }

    float peak = 0.0f;
    for (const auto& channel : channels) {
        for (const float sample : channel)
            peak = std::max(peak, std::abs(sample));
    }
    // One scale for all channels keeps the stereo balance. A silent sound gets 0 rather than a
    // division by zero.
    const float scale = peak > 0.0f ? DecibelsToGain(sound.peakDb) / peak : 0.0f;
    Rendered result;
    result.sampleRate = sound.sampleRate;
    result.channels = sound.channels;
    result.samples.resize(length * channels.size());
    for (std::size_t s = 0; s < length; ++s) {
        for (std::size_t c = 0; c < channels.size(); ++c)
            result.samples[s * channels.size() + c] = channels[c][s] * scale;
    }
    return result;
}

}  // namespace soundsynth
