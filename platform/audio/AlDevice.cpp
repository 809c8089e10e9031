/*
 * Opens OpenAL for the sound device or for a wave file and owns what lives in its context: the
 * clip buffers, the paused mix's filter and the listener's pose. Open settles the back-end, opens
 * the device, makes a context current and hands both to an AlDevice, whose destructor takes them
 * down again. The back-end belongs to the whole process, so it is settled before the first device
 * opens, and later outputs must be of the same kind. When a step of opening fails, it is logged
 * and the caller gets null.
 */
#include "platform/audio/detail/AlDevice.h"

#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/core/Log.h"

namespace compline {
namespace {

constexpr float kPausedHighFrequencyGain = 0.12f;  // the paused mix loses most above 5 kHz

// OpenAL reads its back-end and configuration once per process, at the first device it opens.
enum class ProcessBackend { Unset, Device, WaveFile };

ProcessBackend& Backend() {
    static ProcessBackend backend = ProcessBackend::Unset;
    return backend;
}

// The wave back-end always writes this process's one file; each closed output moves it to its
// own place.
std::filesystem::path ProcessWaveFile() {
    // The process id keeps programs running at the same time apart: process 4242 writes
    // compline-audio-4242.wav.
    return std::filesystem::temp_directory_path() / ("compline-audio-" + std::to_string(getpid()) + ".wav");
}

std::filesystem::path ProcessConfigFile() {
    return std::filesystem::temp_directory_path() / ("compline-audio-" + std::to_string(getpid()) + ".conf");
}

// Has to run before the first alcOpenDevice, as the library looks at these variables and the file
// only then.
bool ConfigureWaveBackend(std::string& error) {
    const std::filesystem::path config = ProcessConfigFile();
    std::ofstream out(config, std::ios::trunc);
    out << "[general]\ndrivers = wave\nchannels = stereo\nfrequency = 44100\nsample-type = int16\nhrtf = "
           "false\n"
        << "[wave]\nfile = " << ProcessWaveFile().string() << "\n";
    // A file that did not open leaves the stream failed through the insertions above, so one test
    // after them is enough.
    if (!out) {
        error = "cannot write " + config.string();
        return false;
    }
    // The 1 replaces a value already in the environment, so a user's own OpenAL settings cannot
    // turn the output elsewhere.
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    return true;
}

bool ChooseBackend(const AudioOutput& output, std::string& error) {
    const ProcessBackend wanted =
        output.kind == AudioOutput::Kind::WaveFile ? ProcessBackend::WaveFile : ProcessBackend::Device;
    if (Backend() == ProcessBackend::Unset) {
        // On failure the back-end stays Unset, so a later Open may try again or ask for the device
        // instead.
        if (wanted == ProcessBackend::WaveFile && !ConfigureWaveBackend(error)) return false;
        Backend() = wanted;
        return true;
    }
    if (Backend() != wanted) {
        error = "this process already opened OpenAL for the other kind of output";
        return false;
    }
    return true;
}

void MoveFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::error_code failed;
    // An error here is overwritten by the rename, which fails in its turn when the folder is
    // missing.
    if (to.has_parent_path()) std::filesystem::create_directories(to.parent_path(), failed);
    std::filesystem::rename(from, to, failed);
    if (failed) {  // another file system
        failed.clear();
        // Overwriting matches the rename, which also replaces an existing file.
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, failed);
        std::filesystem::remove(from);
    }
    if (failed) Log::Error("audio: cannot write the wave file ", to.string(), ": ", failed.message());
}

}  // namespace

// buffers

AlDevice::Buffer::Buffer(const AudioClip& clip) {
    alGenBuffers(1, &id_);
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // OpenAL wants the size in bytes: 88200 samples of 16 bits make 176400. It copies them, so the
    // buffer does not need the clip's memory afterwards.
    const auto bytes = static_cast<ALsizei>(clip.samples().size() * sizeof(std::int16_t));
    alBufferData(id_, format, clip.samples().data(), bytes, clip.frequency());
}

AlDevice::Buffer::~Buffer() {
    alDeleteBuffers(1, &id_);
}

// the device

std::shared_ptr<AlDevice> AlDevice::Open(const AudioOutput& output) {
    std::string error;
    if (!ChooseBackend(output, error)) {
        Log::Error("audio: ", error, "; no sound");
        return nullptr;
    }
    ALCdevice* const device = alcOpenDevice(nullptr);
    // Comes before the null check, so the file is removed even when no device opened.
    if (output.kind == AudioOutput::Kind::WaveFile) {
        std::error_code ignored;
        std::filesystem::remove(ProcessConfigFile(), ignored);  // read by now, once for the process
    }
    if (device == nullptr) {
        Log::Warning("audio: no audio device could be opened; no sound");
        return nullptr;
    }
    ALCcontext* const context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        // The context goes first, because a device that still has one cannot be closed.
        if (context != nullptr) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Warning("audio: the audio device gave no context; no sound");
        return nullptr;
    }
    // Stays empty for the sound device, which tells the destructor that there is no file to move.
    std::filesystem::path waveTarget =
        output.kind == AudioOutput::Kind::WaveFile ? output.waveFile : std::filesystem::path();
    std::shared_ptr<AlDevice> opened(new AlDevice(device, context, std::move(waveTarget)));
    return opened;
}

AlDevice::AlDevice(ALCdevice* const device, ALCcontext* const context, std::filesystem::path waveTarget)
    : device_(device), context_(context), waveTarget_(std::move(waveTarget)) {
    // Gain falls with distance: with a reference distance and rolloff of 1, a source 4 units away
    // plays at 1 / (1 + (4 - 1)) = 0.25. Nearer than the reference distance it grows no louder.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    CreatePausedFilter();
}

// Buffers and filter are deleted while the context is still current. The wave file is moved last,
// since it is complete only once the device is closed.
AlDevice::~AlDevice() {
    buffers_.clear();
    if (pausedFilter_ != 0) deleteFilters_(1, &pausedFilter_);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
    if (!waveTarget_.empty()) MoveFile(ProcessWaveFile(), waveTarget_);
}

void AlDevice::CreatePausedFilter() {
    if (alcIsExtensionPresent(device_, "ALC_EXT_EFX") == ALC_FALSE) {
        Log::Info("audio: no effects extension; the paused group is only quieter");
        return;
    }
    // Extension functions are looked up at run time, once the extension is known to be present.
    genFilters_ = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
    deleteFilters_ = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
    const auto filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
    const auto filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
    if (genFilters_ == nullptr || deleteFilters_ == nullptr || filteri == nullptr || filterf == nullptr)
        return;
    // Clears any earlier error, so that the check below speaks only for the filter calls.
    alGetError();
    genFilters_(1, &pausedFilter_);
    filteri(pausedFilter_, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    // The low frequencies keep their full level; only the high ones are cut.
    filterf(pausedFilter_, AL_LOWPASS_GAIN, 1.0f);
    filterf(pausedFilter_, AL_LOWPASS_GAINHF, kPausedHighFrequencyGain);
    if (alGetError() != AL_NO_ERROR) {
        if (pausedFilter_ != 0) deleteFilters_(1, &pausedFilter_);
        pausedFilter_ = 0;
        Log::Info("audio: the low-pass filter is not available; the paused group is only quieter");
    }
}

std::shared_ptr<const AlDevice::Buffer> AlDevice::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    // Makes an empty entry for a clip not seen before, which is filled below; later calls share
    // its buffer.
    CachedBuffer& cached = buffers_[clip->id()];
    if (!cached.buffer) {
        cached.clip = clip;
        cached.buffer = std::make_shared<const Buffer>(*clip);
    }
    return cached.buffer;
}

void AlDevice::ForgetUnusedBuffers() {
    std::erase_if(buffers_, [](const auto& entry) {
        // A count of 1 means only this cache holds the buffer. A buffer still held elsewhere
        // stays, even when its clip is gone.
        return entry.second.clip.expired() && entry.second.buffer.use_count() == 1;
    });
}

void AlDevice::SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) {
    const Vector3 at = ToOpenAl(forward);
    const Vector3 top = ToOpenAl(up);
    const Vector3 place = ToOpenAl(position);
    // OpenAL takes the forward vector's three numbers first, then those of the up vector.
    const ALfloat orientation[6] = {at.x, at.y, at.z, top.x, top.y, top.z};
    alListener3f(AL_POSITION, place.x, place.y, place.z);
    alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace compline
