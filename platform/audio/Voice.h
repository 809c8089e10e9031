#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

namespace compline {

class AlVoice;  // the device's source, behind the backend's header

// What a voice's sound is told each frame.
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

// One sound playing on a source: its clip and, with a device, the OpenAL source that sounds it.
// Without one (the null output, or no source left) the voice keeps the clip's time itself, so that
// game logic sees the same lengths either way.
class Voice {
public:
    Voice(std::shared_ptr<const AudioClip> clip, float volumeScale, std::int64_t startFrame,
          std::unique_ptr<AlVoice> device);
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice();

    // control
    void Start(const VoiceSettings& settings);
    void Pause();
    void Resume();
    // Once a frame: the settings of its source, and the frame's real time for the voice's own clock.
    void Update(const VoiceSettings& settings, float deltaSeconds, std::int64_t frame);

    // state
    bool playing() const;  // sounding: started, not paused, not at its end
    bool paused() const { return paused_; }
    bool finished() const;
    float time() const;  // seconds into the clip
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    float volumeScale() const { return volumeScale_; }

private:
    std::shared_ptr<const AudioClip> clip_;
    float volumeScale_;
    std::int64_t startFrame_;
    std::unique_ptr<AlVoice> device_;
    double position_ = 0.0;  // the own clock, in clip seconds
    bool paused_ = false;
    bool ended_ = false;
};

}  // namespace compline
