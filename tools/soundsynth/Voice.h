#pragma once

#include <cstdint>
#include <vector>

#include "tools/soundsynth/Recipe.h"

namespace soundsynth {

// A sung or spoken voice: a glottal buzz with breath noise through four formant filters that move
// between the layer's vowels. Returns `seconds` of signal before the layer's envelope.
std::vector<float> RenderVoice(const Layer& layer, float pitchFactor, float seconds, float sampleRate,
                               std::uint64_t seed);

// Murmured speech: phrases of random syllables, each an optional consonant and a vowel, with the
// pitch falling over each phrase and pauses between phrases.
std::vector<float> RenderBabble(const Layer& layer, float pitchFactor, float seconds, float sampleRate,
                                std::uint64_t seed);

}  // namespace soundsynth
