#pragma once

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Math.h"

namespace compline {

// The OpenAL device and its context, the clips uploaded to it and the muffling filter of the
// paused group. Every voice holds it, so it closes after the last of them; a wave file output is
// complete once it has closed.
class AlDevice {
public:
    // One clip's samples on the device.
    class Buffer {
    public:
        explicit Buffer(const AudioClip& clip);
        Buffer(const Buffer&) = delete;
        Buffer& operator=(const Buffer&) = delete;
        ~Buffer();
        ALuint id() const { return id_; }

    private:
        ALuint id_ = 0;
    };

    // The device of `output` (Device or WaveFile); null, with a message, when none opens.
    static std::shared_ptr<AlDevice> Open(const AudioOutput& output);
    AlDevice(const AlDevice&) = delete;
    AlDevice& operator=(const AlDevice&) = delete;
    ~AlDevice();

    // clips
    std::shared_ptr<const Buffer> BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void ForgetUnusedBuffers();  // of clips that are gone and that no voice plays

    // the paused group's low-pass; 0 when the device has no effects extension
    bool hasEffects() const { return pausedFilter_ != 0; }
    ALuint pausedFilter() const { return pausedFilter_; }

    // the listener, in world coordinates (left-handed; converted here)
    void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up);

    // World coordinates to OpenAL's right-handed ones: the one place where Z flips.
    static Vector3 ToOpenAl(const Vector3& world) { return {world.x, world.y, -world.z}; }

private:
    AlDevice(ALCdevice* device, ALCcontext* context, std::filesystem::path waveTarget);
    void CreatePausedFilter();

    struct CachedBuffer {
        std::weak_ptr<const AudioClip> clip;
        std::shared_ptr<const Buffer> buffer;
    };

    ALCdevice* device_;
    ALCcontext* context_;
    std::filesystem::path waveTarget_;  // where the process's wave file goes when this closes
    std::unordered_map<std::uint64_t, CachedBuffer> buffers_;  // by clip id
    ALuint pausedFilter_ = 0;
    LPALGENFILTERS genFilters_ = nullptr;
    LPALDELETEFILTERS deleteFilters_ = nullptr;
};

}  // namespace compline
