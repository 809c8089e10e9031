#include "platform/audio/AudioClip.h"

#include <sndfile.h>

#include "platform/core/Log.h"

namespace compline {
namespace {

std::uint64_t NextClipId() {
    static std::uint64_t next = 0;
    return ++next;
}

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

AudioClip::AudioClip(std::string name, std::string path, std::vector<std::int16_t> samples,
                     const int channels, const int frequency, const bool loaded)
    : name_(std::move(name)),
      path_(std::move(path)),
      id_(NextClipId()),
      loaded_(loaded),
      channels_(channels),
      frequency_(frequency),
      samples_(std::move(samples)) {}

float AudioClip::length() const {
    return frequency_ > 0 ? static_cast<float>(frames()) / static_cast<float>(frequency_) : 0.0f;
}

std::shared_ptr<const AudioClip> AudioClip::Silent(std::string path) {
    std::string name = std::filesystem::path(path).stem().string();
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), std::move(path), {}, 1, 44100, false));
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                        const int channels, const int frequency) {
    std::string path = name;
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), std::move(path), std::move(samples), channels, frequency, true));
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file, std::string label) {
    const std::string name = file.stem().string();
    const auto fail = [&](const std::string& why) {
        Log::Error("audio clip '", label, "': ", why, "; it plays as silence");
        return Silent(label);
    };
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, SndfileCloser> handle(sf_open(file.string().c_str(), SFM_READ, &info));
    if (!handle) return fail(sf_strerror(nullptr));
    if (info.channels < 1 || info.channels > 2) return fail("only mono and stereo are played");
    if (info.frames <= 0) return fail("no samples");
    std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames) *
                                      static_cast<std::size_t>(info.channels));
    const sf_count_t read = sf_readf_short(handle.get(), samples.data(), info.frames);
    if (read <= 0) return fail(sf_strerror(handle.get()));
    samples.resize(static_cast<std::size_t>(read) * static_cast<std::size_t>(info.channels));
    return std::shared_ptr<const AudioClip>(
        new AudioClip(name, std::move(label), std::move(samples), info.channels, info.samplerate, true));
}

}  // namespace compline
