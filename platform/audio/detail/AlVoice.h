#pragma once

#include <memory>

#include "platform/audio/Voice.h"
#include "platform/audio/detail/AlDevice.h"

namespace compline {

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
