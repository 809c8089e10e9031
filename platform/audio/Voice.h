#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AlVoice.h"
#include "platform/audio/AudioClip.h"

namespace compline {

// One sound playing on a source: its clip and, with a device, the OpenAL source that sounds it.
// Without one (the null output, or no source left) the voice keeps the clip's time itself, so that
// game logic sees the same lengths either way.
class Voice {
public:
    Voice(std::shared_ptr<const AudioClip> clip, float volumeScale, std::int64_t startFrame,
          std::unique_ptr<AlVoice> device);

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
