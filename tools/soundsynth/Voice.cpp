/*
 * Synthesises a voice from a plan of pitch, loudness, vowels and consonant noises over time.
 * RenderVoice builds the plan from the layer's own curves or, when it has notes, from PlanNotes;
 * RenderBabble has PlanBabble invent one from the seed. Both hand it to RenderPlan, which filters
 * a buzz and breath noise through four formant bands sample by sample, then adds the consonants on
 * top. Plan times are seconds from the start of the render, and all randomness derives from the
 * seed passed in.
 */
#include "tools/soundsynth/Voice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace soundsynth {
namespace {

// Index i refers to the same formant in all three arrays: centre and bandwidth in Hz, level in dB
// relative to the first formant.
struct Formants {
    std::array<float, 4> frequency;
    std::array<float, 4> bandwidth;
    std::array<float, 4> gainDb;
};

// A low female voice; "m" and "n" are the closed-mouth hum.
Formants VowelFormants(const char vowel) {
    switch (vowel) {
        case 'a':
            return {{800, 1150, 2800, 3500}, {80, 90, 120, 130}, {0, -4, -20, -36}};
        case 'e':
            return {{400, 1600, 2700, 3300}, {60, 80, 120, 150}, {0, -24, -30, -35}};
        case 'i':
            return {{350, 1700, 2700, 3700}, {50, 100, 120, 150}, {0, -20, -30, -36}};
        case 'o':
            return {{450, 800, 2830, 3500}, {70, 80, 100, 130}, {0, -9, -16, -28}};
        case 'u':
            return {{325, 700, 2530, 3500}, {50, 60, 170, 180}, {0, -12, -30, -40}};
        case 'm':
            return {{260, 1000, 2300, 3300}, {50, 150, 200, 250}, {0, -30, -36, -44}};
        case 'n':
            return {{260, 1600, 2600, 3300}, {50, 150, 200, 250}, {0, -30, -34, -44}};
        default:
            // Any other letter is sung as 'a', whose own case must stay or this call would never
            // end.
            return VowelFormants('a');
    }
}

// Levels are mixed in dB rather than as gains. From 'a' to 'i' at f = 0.25 the first formant is
// 800 + (350 - 800) * 0.25 = 687.5 Hz.
Formants Blend(const Formants& a, const Formants& b, const float f) {
    Formants blended = a;
    for (std::size_t i = 0; i < 4; ++i) {
        blended.frequency[i] = a.frequency[i] + (b.frequency[i] - a.frequency[i]) * f;
        blended.bandwidth[i] = a.bandwidth[i] + (b.bandwidth[i] - a.bandwidth[i]) * f;
        blended.gainDb[i] = a.gainDb[i] + (b.gainDb[i] - a.gainDb[i]) * f;
    }
    return blended;
}

// The vowel timeline: keys joined linearly, the first and last held.
class VowelTrack {
public:
    explicit VowelTrack(std::vector<VowelKey> keys) : keys_(std::move(keys)) {
        // At reads front() and back(), so the track must hold at least one key.
        if (keys_.empty()) keys_.push_back({0.0f, "a"});
        // A stable sort keeps keys with equal times in their given order, so the later one takes
        // over from that moment.
        std::stable_sort(keys_.begin(), keys_.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
    }

    Formants At(const float seconds) const {
        const auto formantsOf = [](const VowelKey& key) {
            // Only the first letter of a key counts.
            return VowelFormants(key.vowel.empty() ? 'a' : key.vowel[0]);
        };
        if (seconds <= keys_.front().time) return formantsOf(keys_.front());
        for (std::size_t i = 1; i < keys_.size(); ++i) {
            if (seconds < keys_[i].time) {
                const float span = keys_[i].time - keys_[i - 1].time;
                // Here seconds lies between the two keys, so f runs from 0 at the earlier to 1 at
                // the later.
                const float f = span > 0.0f ? (seconds - keys_[i - 1].time) / span : 1.0f;
                return Blend(formantsOf(keys_[i - 1]), formantsOf(keys_[i]), f);
            }
        }
        return formantsOf(keys_.back());
    }

private:
    std::vector<VowelKey> keys_;
};

// A consonant of the murmur: noise shaped like a hiss, a hush, a breath or a stop.
struct Consonant {
    float time;
    float length;
    char kind;  // 's', 'x' (sh), 'f', 't'
    float level;
};

// What RenderPlan needs to know about a performance. Pitch is in Hz before the pitch factor,
// amplitude is a linear gain on the voiced part only, and the consonants stay empty for sung
// voices.
struct VoicePlan {
    Curve pitch;
    Curve amplitude;
    std::vector<VowelKey> vowels;
    std::vector<Consonant> consonants;
};

// Shared by sung and babbled voices. The layer supplies the timbre (vibrato, jitter, drift,
// roughness, breath, formant scale), while the plan supplies everything that is timed.
std::vector<float> RenderPlan(const Layer& layer, const VoicePlan& plan, const float pitchFactor,
                              const float seconds, const float sampleRate, const std::uint64_t seed) {
    // Clamping first makes a negative length give an empty result instead of converting a negative
    // float to an unsigned count.
    const auto count = static_cast<std::size_t>(std::max(0.0f, seconds) * sampleRate);
    std::vector<float> out(count, 0.0f);
    const VowelTrack vowels(plan.vowels);
    Rng rng(seed);
    // Each random source mixes its own salt into the seed, so the streams are independent and
    // changing one leaves the others as they were.
    Noise aspiration(MixSeed(seed, 1));
    Wander jitter(MixSeed(seed, 2), 24.0f, sampleRate);
    Wander drift(MixSeed(seed, 3), 2.5f, sampleRate);
    Wander shimmer(MixSeed(seed, 4), 11.0f, sampleRate);
    // The two start phases are consecutive draws from rng; swapping these lines changes the output
    // for a given seed.
    Oscillator glottis(rng.Uniform());
    Oscillator subharmonic(rng.Uniform());
    std::array<Biquad, 4> bank;
    std::array<float, 4> gains{};
    Biquad tilt;
    tilt.Set(Biquad::Type::Lowpass, 2400.0f, 0.6f, 0.0f, sampleRate);
    constexpr std::size_t kBlock = 32;
    const float scale = layer.formantScale;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / sampleRate;
        // Vowels move slowly, so the filters are retuned once per 32 samples, about 0.7 ms at
        // 44100 Hz. The test also holds at i = 0, which sets up the bank before its first use.
        if (i % kBlock == 0) {
            const Formants formants = vowels.At(t);
            for (std::size_t f = 0; f < 4; ++f) {
                const float frequency = formants.frequency[f] * scale;
                // Q is centre over bandwidth, so the first formant of 'a' gets 800 / 80 = 10. With
                // a formant scale of 1.2 it becomes 960 / 80 = 12: the scale moves the centres but
                // keeps the widths in Hz.
                bank[f].Set(Biquad::Type::Bandpass, frequency, frequency / formants.bandwidth[f], 0.0f,
                            sampleRate);
                gains[f] = DecibelsToGain(formants.gainDb[f]);
            }
        }
        const float vibrato = layer.vibratoDepth * std::sin(kTwoPi * layer.vibratoRate * t);
        // Vibrato, jitter and drift add up in cents, 1200 to the octave, so a sum of 1200 doubles
        // the frequency.
        const float cents = vibrato + layer.jitter * jitter.Next() + layer.drift * drift.Next();
        const float frequency = plan.pitch.At(t) * pitchFactor * std::pow(2.0f, cents / 1200.0f);
        float source = glottis.Next(Wave::Saw, frequency, sampleRate);
        // A second saw an octave below makes every other cycle differ, which is heard as
        // roughness.
        if (layer.rough > 0.0f)
            source += layer.rough * subharmonic.Next(Wave::Saw, frequency * 0.5f, sampleRate);
        // The lowpass softens the buzz alone; breath is added afterwards and keeps its high
        // frequencies. Shimmer varies the buzz level by about 15 percent either way.
        source = tilt.Process(source) * (1.0f + 0.15f * shimmer.Next());
        const float excitation = source + layer.breath * 1.5f * aspiration.Next(NoiseColor::White);
        float voiced = 0.0f;
        for (std::size_t f = 0; f < 4; ++f)
            voiced += gains[f] * bank[f].Process(excitation);
        out[i] = voiced * plan.amplitude.At(t);
    }
    // Consonants bypass both the formant bank and the amplitude curve, so they stay audible where
    // PlanBabble ducks the voice under them.
    for (const Consonant& consonant : plan.consonants) {
        Biquad shape;
        switch (consonant.kind) {
            case 's':
                shape.Set(Biquad::Type::Highpass, 4800.0f, 0.9f, 0.0f, sampleRate);
                break;
            case 'x':
                shape.Set(Biquad::Type::Bandpass, 2600.0f, 1.6f, 0.0f, sampleRate);
                break;
            case 'f':
                shape.Set(Biquad::Type::Highpass, 1800.0f, 0.6f, 0.0f, sampleRate);
                break;
            default:
                shape.Set(Biquad::Type::Bandpass, 1800.0f, 0.8f, 0.0f, sampleRate);
                break;
        }
        // The salt comes from the start time in milliseconds, so each consonant's hiss differs
        // from its neighbours'. Adding 17 keeps it clear of the salts 1 to 4 used above.
        Noise noise(MixSeed(seed, static_cast<std::uint64_t>(consonant.time * 1000.0f) + 17));
        const auto start = static_cast<std::size_t>(consonant.time * sampleRate);
        const auto length = static_cast<std::size_t>(consonant.length * sampleRate);
        // A consonant running past the end is cut off there, and a zero length skips the loop and
        // with it the division by length.
        for (std::size_t j = 0; j < length && start + j < count; ++j) {
            const float f = static_cast<float>(j) / static_cast<float>(length);
            // A stop begins at full level and dies away to about 0.0003; the others swell from
            // zero to the middle and fade again.
            const float envelope = consonant.kind == 't' ? std::exp(-8.0f * f) : std::sin(kPi * f);
            out[start + j] += consonant.level * envelope * shape.Process(noise.Next(NoiseColor::White));
        }
    }
    return out;
}

// Walks t forward syllable by syllable, adding points to every track as it goes. All choices come
// from one generator in a fixed order, so adding, removing or moving a draw changes the rest of
// the murmur for the same seed.
VoicePlan PlanBabble(const Layer& layer, const float seconds, const std::uint64_t seed) {
    const BabbleSpec& babble = layer.babble;
    Rng rng(seed);
    VoicePlan plan;
    std::vector<std::pair<float, float>> pitch;
    std::vector<std::pair<float, float>> amplitude{{0.0f, 0.0f}};
    const std::string vowels = babble.vowels.empty() ? std::string("a") : babble.vowels;
    // 'm' and 't' appear twice and are therefore twice as likely. The 8 passed to Below must match
    // the number of entries.
    constexpr char kConsonants[] = {'s', 'x', 'f', 't', 'm', 'n', 'm', 't'};
    float t = rng.Range(0.05f, 0.2f);
    while (t < seconds - 0.3f) {
        const float phraseStart = t;
        const float phraseLength =
            std::min(rng.Range(babble.phraseMin, babble.phraseMax), seconds - t - 0.1f);
        const float phraseEnd = phraseStart + phraseLength;
        amplitude.emplace_back(t, 0.0f);
        while (t < phraseEnd - 0.08f) {
            // At the default rate of 4.5 a syllable lasts 0.222 s times 0.7 to 1.35, roughly 0.16
            // to 0.3 s, and is cut short at the phrase end.
            const float length = std::min((1.0f / babble.rate) * rng.Range(0.7f, 1.35f), phraseEnd - t);
            float vowelStart = t;
            if (rng.Uniform() < babble.consonants) {
                const char kind = kConsonants[rng.Below(8)];
                const float consonantLength = rng.Range(0.04f, 0.08f);
                if (kind == 'm' || kind == 'n') {
                    // Hums are voiced, so they become vowel keys: two equal keys hold the closed
                    // mouth for most of the consonant before it opens into the vowel.
                    plan.vowels.push_back({t, std::string(1, kind)});
                    plan.vowels.push_back({t + consonantLength * 0.8f, std::string(1, kind)});
                    amplitude.emplace_back(t + 0.01f, 0.45f);
                } else {
                    const float level = kind == 't' ? 0.3f : (kind == 'f' ? 0.12f : 0.22f);
                    plan.consonants.push_back({t, consonantLength, kind, level});
                    // The voice drops almost to silence while RenderPlan's noise sounds, then
                    // rises again with the vowel.
                    amplitude.emplace_back(t + 0.005f, 0.04f);
                }
                vowelStart = t + consonantLength;
            }
            const char vowel = vowels[static_cast<std::size_t>(rng.Below(static_cast<int>(vowels.size())))];
            // Two keys with the same vowel hold it steady; the mouth moves on to the next sound in
            // the last 15 percent of the syllable.
            plan.vowels.push_back({vowelStart + 0.03f, std::string(1, vowel)});
            plan.vowels.push_back({t + length * 0.85f, std::string(1, vowel)});
            const float accent = rng.Range(0.65f, 1.0f);
            amplitude.emplace_back(vowelStart + 0.035f, accent);
            amplitude.emplace_back(t + length * 0.8f, accent * 0.7f);
            amplitude.emplace_back(t + length - 0.005f, 0.12f);
            // The fall grows with the distance into the phrase: with a declination of 3, halfway
            // gives -1.5 semitones, so 190 Hz becomes about 174 Hz before the accent. A range of 2
            // adds at most 1 semitone up or down.
            const float fall = -babble.declination * (t - phraseStart) / std::max(phraseLength, 0.1f);
            const float semitones = fall + babble.range * rng.Bipolar() * 0.5f;
            pitch.emplace_back(vowelStart + 0.02f, babble.pitch * std::pow(2.0f, semitones / 12.0f));
            // Each syllable also sinks by 0.6 semitones of its own.
            pitch.emplace_back(t + length * 0.9f, babble.pitch * std::pow(2.0f, (semitones - 0.6f) / 12.0f));
            t += length;
        }
        amplitude.emplace_back(t + 0.04f, 0.0f);
        t += rng.Range(babble.pauseMin, babble.pauseMax);
    }
    // Too short a render holds no syllable. The curve still gets a pitch, and the amplitude stays
    // at zero, so the result is silent.
    if (pitch.empty()) pitch.emplace_back(0.0f, babble.pitch);
    plan.pitch = Curve(std::move(pitch), true);
    plan.amplitude = Curve(std::move(amplitude), false);
    return plan;
}

// Sung notes: each note's pitch is reached after the glide; notes that follow closely are sung
// legato, the others start from silence.
void PlanNotes(const Layer& layer, VoicePlan& plan) {
    constexpr float kAttack = 0.06f;
    constexpr float kRelease = 0.1f;
    constexpr float kLegatoGap = 0.08f;
    std::vector<std::pair<float, float>> pitch;
    std::vector<std::pair<float, float>> amplitude{{0.0f, 0.0f}};
    std::vector<Event> notes = layer.notes;
    std::stable_sort(notes.begin(), notes.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const Event& note = notes[i];
        const float level = DecibelsToGain(note.gainDb);
        const float end = note.time + note.length;
        // Overlapping notes give a negative gap and so count as legato. legatoOut applies the same
        // test to the next pair, so both sides of a join agree.
        const bool legatoIn = i > 0 && note.time - (notes[i - 1].time + notes[i - 1].length) < kLegatoGap;
        const bool legatoOut = i + 1 < notes.size() && notes[i + 1].time - end < kLegatoGap;
        pitch.emplace_back(note.time + (legatoIn ? layer.glide : 0.0f), MidiToHertz(note.note));
        // A legato note leaves its pitch half a glide before its end. With a glide of 0.06, a note
        // ending at 1.5 where the next begins leaves at 1.47 and arrives at 1.56. The max keeps
        // this point from preceding the one above when a note is shorter than the glide.
        pitch.emplace_back(std::max(note.time + layer.glide, end - (legatoOut ? layer.glide * 0.5f : 0.0f)),
                           MidiToHertz(note.note));
        // Only a detached note gets a zero point at its start; a legato one moves straight from
        // the previous note's level to its own within 0.02 s.
        if (!legatoIn) amplitude.emplace_back(note.time, 0.0f);
        amplitude.emplace_back(note.time + (legatoIn ? 0.02f : kAttack), level);
        amplitude.emplace_back(end - 0.02f, level * 0.85f);
        if (!legatoOut) amplitude.emplace_back(end + kRelease, 0.0f);
    }
    plan.pitch = Curve(std::move(pitch), true);
    plan.amplitude = Curve(std::move(amplitude), false);
}

}  // namespace

std::vector<float> RenderVoice(const Layer& layer, const float pitchFactor, const float seconds,
                               const float sampleRate, const std::uint64_t seed) {
    VoicePlan plan;
    plan.pitch = layer.pitch;
    plan.amplitude = Curve(1.0f);
    // Must follow the two defaults above, because it replaces both pitch and amplitude.
    if (!layer.notes.empty()) PlanNotes(layer, plan);
    plan.vowels = layer.vowels;
    return RenderPlan(layer, plan, pitchFactor, seconds, sampleRate, seed);
}

std::vector<float> RenderBabble(const Layer& layer, const float pitchFactor, const float seconds,
                                const float sampleRate, const std::uint64_t seed) {
    // The layer's pitch curve, vowels and notes play no part here; the babble settings take their
    // place. The pitch factor is applied in RenderPlan, so it transposes the murmur without
    // altering its rhythm.
    return RenderPlan(layer, PlanBabble(layer, seconds, seed), pitchFactor, seconds, sampleRate, seed);
}

}  // namespace soundsynth
