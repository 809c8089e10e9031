#pragma once

#include <vector>

#include "tools/soundsynth/Recipe.h"

namespace soundsynth {

// Samples interleaved by channel, in -1..1 after normalisation.
struct Rendered {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;
};

// Renders every layer, applies the effects, removes DC, folds a loop's tail, fades and scales the
// peak to the recipe's level.
Rendered Render(const Sound& sound);

// Peak and RMS in dB of each layer rendered alone at its gain, before the effects and the final
// scaling: for balancing the layers of a recipe.
std::vector<std::pair<float, float>> MeasureLayers(const Sound& sound);

}  // namespace soundsynth
