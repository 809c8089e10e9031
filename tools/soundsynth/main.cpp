// soundsynth: renders the game's sounds from their recipes.
//   soundsynth --out DIR [--verbose|--layers] RECIPE.json...
// Every sound of every recipe becomes DIR/<name>.wav or DIR/<name>.ogg. The same recipe always
// gives the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "tools/soundsynth/Recipe.h"
#include "tools/soundsynth/SoundFile.h"
#include "tools/soundsynth/Synth.h"

namespace {

// Returns the exit status 2, so main can hand it straight back; failures while working give 1
// instead.
int Usage() {
    std::fprintf(stderr, "usage: soundsynth --out DIR [--verbose|--layers] RECIPE.json...\n");
    return 2;
}

// Peak and RMS in dBFS, for tuning the recipes.
void PrintLevels(const soundsynth::Sound& sound, const soundsynth::Rendered& rendered) {
    float peak = 0.0f;
    double energy = 0.0;
    for (const float sample : rendered.samples) {
        peak = std::max(peak, std::abs(sample));
        // Widened to double before multiplying, so a long sum of small squares keeps its
        // precision.
        energy += static_cast<double>(sample) * sample;
    }
    // The divisor is at least 1, so a sound with no samples gives an RMS of 0 rather than 0/0.
    const double rms = std::sqrt(energy / std::max<std::size_t>(1, rendered.samples.size()));
    // Full scale 1.0 prints as 0 dBFS and 0.5 as about -6.0. The floor of 1e-9 keeps log10 away
    // from zero, so silence prints as -180.0 rather than minus infinity.
    std::printf("%-22s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS\n", sound.fileName().c_str(), sound.length,
                20.0 * std::log10(std::max(peak, 1e-9f)), 20.0 * std::log10(std::max(rms, 1e-9)));
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out;
    bool verbose = false;
    bool layers = false;
    std::vector<std::filesystem::path> recipes;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An --out with nothing after it fails this test, falls through to the "--" branch and
        // ends in the usage message.
        if (argument == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (argument == "--verbose") {
            verbose = true;
        } else if (argument == "--layers") {
            // Implies verbose, so that the layer lines come below the line of the sound they
            // belong to.
            verbose = layers = true;
        } else if (argument.starts_with("--")) {
            return Usage();
        } else {
            recipes.emplace_back(argument);
        }
    }
    if (out.empty() || recipes.empty()) return Usage();
    std::error_code created;
    std::filesystem::create_directories(out, created);
    // The error code decides, not the return value, which is also false when the directory already
    // exists.
    if (created) {
        std::fprintf(stderr, "soundsynth: cannot create %s: %s\n", out.string().c_str(),
                     created.message().c_str());
        return 1;
    }
    for (const std::filesystem::path& recipe : recipes) {
        std::vector<soundsynth::Sound> sounds;
        try {
            sounds = soundsynth::ReadRecipeFile(recipe);
        } catch (const soundsynth::RecipeError& error) {
            std::fprintf(stderr, "soundsynth: %s\n", error.what());
            return 1;
        }
        for (const soundsynth::Sound& sound : sounds) {
            const soundsynth::Rendered rendered = soundsynth::Render(sound);
            const std::filesystem::path target = out / sound.fileName();
            // Written beside the target and renamed only once complete, so a failed write leaves
            // an earlier target as it was. The suffix goes after the whole name, as in
            // door.wav.part, so the format is passed separately.
            std::filesystem::path partial = target;
            partial += ".part";
            std::string error;
            if (!soundsynth::WriteSoundFile(partial, rendered, sound.format, sound.oggQuality, error)) {
                std::fprintf(stderr, "soundsynth: %s: %s\n", target.string().c_str(), error.c_str());
                return 1;
            }
            std::filesystem::rename(partial, target);
            if (verbose) PrintLevels(sound, rendered);
            if (layers) {
                const auto levels = soundsynth::MeasureLayers(sound);
                for (std::size_t i = 0; i < levels.size(); ++i) {
                    std::printf("    layers[%zu] peak %6.1f rms %6.1f\n", i, levels[i].first,
                                levels[i].second);
                }
            }
        }
    }
    return 0;
}
