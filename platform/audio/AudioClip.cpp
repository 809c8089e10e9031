/*
 * Builds clips from samples in memory or from a sound file. Load opens the file only for its
 * header, stores the frame count and keeps the path; the first samples() call runs Decode, which
 * opens the file again and reads it. Failures are logged and leave silence instead of an error for
 * the caller.
 */
#include "platform/audio/AudioClip.h"

#include <sndfile.h>

#include "platform/core/Log.h"

namespace compline {
namespace {

// Ids start at 1, so no clip has id 0.
std::uint64_t NextClipId() {
    static std::uint64_t next = 0;
    return ++next;
}

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

// frames_ is declared before samples_, so it is computed before the vector is moved away. Six
// stereo samples make 3 frames; a channel count of 0 gives 0 frames instead of a division by zero.
AudioClip::AudioClip(std::string name, std::string path, std::vector<std::int16_t> samples,
                     const int channels, const int frequency, const bool loaded)
    : name_(std::move(name)),
      path_(std::move(path)),
      id_(NextClipId()),
      loaded_(loaded),
      channels_(channels),
      frequency_(frequency),
      frames_(channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0),
      samples_(std::move(samples)) {}

const std::vector<std::int16_t>& AudioClip::samples() const {
    if (!undecoded_.empty()) Decode();
    return samples_;
}

void AudioClip::Decode() const {
    // Taking the path first means that decoding is tried once, even if it fails. A moved-from path
    // has no specified value, hence the clear().
    const std::filesystem::path file = std::move(undecoded_);
    undecoded_.clear();
    samples_.assign(frames_ * static_cast<std::size_t>(channels_), 0);  // what is not read stays silent
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, SndfileCloser> handle(sf_open(file.string().c_str(), SFM_READ, &info));
    // The file may have changed since Load. The buffer is sized for the stored channel count, and
    // sf_readf_short writes as many channels as the file has, so a mismatch must not be read.
    const bool same = handle && info.channels == channels_ && info.samplerate == frequency_;
    const sf_count_t read =
        same ? sf_readf_short(handle.get(), samples_.data(), static_cast<sf_count_t>(frames_)) : 0;
    if (read <= 0) Log::Error("audio clip '", path_, "': its samples could not be read; it plays as silence");
}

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
    // With no handle, sf_strerror(nullptr) gives the reason for the failed open.
    if (!handle) return fail(sf_strerror(nullptr));
    if (info.channels < 1 || info.channels > 2) return fail("only mono and stereo are played");
    if (info.frames <= 0) return fail("no samples");
    // label is moved only here, after the last use of fail, which still needs it.
    auto clip = std::shared_ptr<AudioClip>(
        new AudioClip(name, std::move(label), {}, info.channels, info.samplerate, true));
    // The constructor counted 0 frames from the empty vector; the header's count makes length()
    // right before anything is decoded.
    clip->frames_ = static_cast<std::size_t>(info.frames);
    clip->undecoded_ = file;
    return clip;
}

}  // namespace compline
