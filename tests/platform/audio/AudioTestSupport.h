/*
 * Gives the audio tests a common frame length, a synthesized tone and a scratch folder tied to a
 * scope. The tone is built in memory, so those tests need no sound file, and the folder goes away
 * with the object that made it.
 */
#pragma once

#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

namespace compline::testing_audio {

inline constexpr double kFrame = 1.0 / 60.0;

// A steady tone, loud enough to find in a recording.
inline std::shared_ptr<const AudioClip> ToneClip(const float seconds, const float frequency = 440.0f,
                                                 const int rate = 44100) {
    // The count is cut to whole samples: 0.5 s at 44100 gives 22050.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * static_cast<float>(rate)));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float phase = Math::kPi * 2.0f * frequency * static_cast<float>(i) / static_cast<float>(rate);
        // The peak of 12000 is about 0.37 of the 16-bit range, which leaves headroom when voices
        // are mixed.
        samples[i] = static_cast<std::int16_t>(12000.0f * std::sin(phase));
    }
    return AudioClip::FromSamples("tone", std::move(samples), 1, rate);
}

// A folder of its own for the files one test writes, removed with it.
class ScratchDirectory {
public:
    // The process id keeps test processes that run side by side apart, and the test name separates
    // folders within one process.
    explicit ScratchDirectory(const std::string& test)
        : path_(std::filesystem::temp_directory_path() /
                ("compline-audio-test-" + std::to_string(getpid()) + "-" + test)) {
        std::filesystem::create_directories(path_);
    }
    // A copy would remove the folder while the other object still uses it.
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    ~ScratchDirectory() {
        std::error_code ignored;
        // With an error code a failed removal is reported there and ignored, where the other
        // overload would throw out of a destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace compline::testing_audio
