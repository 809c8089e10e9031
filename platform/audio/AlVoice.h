#pragma once

#include <memory>

#include "platform/audio/AlDevice.h"

namespace compline {

// What a voice's OpenAL source is told each frame.
struct VoiceSettings {
    float gain = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool spatial = false;  // 3D at `position`; else fixed on the listener
    Vector3 position{0.0f};
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    bool muffled = false;  // the paused group's low-pass

    bool operator==(const VoiceSettings&) const = default;
};

// One OpenAL source playing one clip. Holds the device and the clip's buffer until it is gone.
class AlVoice {
public:
    // Null when the device has no source left (the voice then keeps time without sound).
    static std::unique_ptr<AlVoice> Create(std::shared_ptr<AlDevice> device,
                                           const std::shared_ptr<const AudioClip>& clip);
    AlVoice(const AlVoice&) = delete;
    AlVoice& operator=(const AlVoice&) = delete;
    ~AlVoice();

    // control
    void Apply(const VoiceSettings& settings);
    void Play();
    void Pause();
    void Stop();

    // state
    bool playing() const;
    float offset() const;  // seconds into the clip

private:
    AlVoice(std::shared_ptr<AlDevice> device, std::shared_ptr<const AlDevice::Buffer> buffer, ALuint source);

    std::shared_ptr<AlDevice> device_;
    std::shared_ptr<const AlDevice::Buffer> buffer_;
    ALuint source_;
    VoiceSettings applied_;
    bool hasApplied_ = false;
};

}  // namespace compline
