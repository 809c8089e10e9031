/*
 * Follows one sound to its end in one of two ways. With a device voice, Update passes the settings
 * on and watches for OpenAL to stop; without one, it advances position_ itself. Once ended_ is set
 * it stays set, and the owning source then drops the voice.
 */
#include "platform/audio/Voice.h"

#include <cmath>

#include "platform/audio/detail/AlVoice.h"

namespace compline {

Voice::Voice(std::shared_ptr<const AudioClip> clip, const float volumeScale, const std::int64_t startFrame,
             std::unique_ptr<AlVoice> device)
    : clip_(std::move(clip)), volumeScale_(volumeScale), startFrame_(startFrame), device_(std::move(device)) {
    ended_ = clip_->length() <= 0.0f;
}

Voice::~Voice() = default;

void Voice::Start(const VoiceSettings& settings) {
    if (device_ && !ended_) {
        device_->Apply(settings);
        device_->Play();
    }
}

void Voice::Pause() {
    if (paused_ || finished()) return;
    paused_ = true;
    if (device_) device_->Pause();
}

void Voice::Resume() {
    // Playing an OpenAL source that already plays restarts it, so only a paused voice gets
    // through.
    if (!paused_) return;
    paused_ = false;
    if (device_) device_->Play();
}

void Voice::Update(const VoiceSettings& settings, const float deltaSeconds, const std::int64_t frame) {
    if (ended_) return;
    if (device_) {
        device_->Apply(settings);
        // A paused OpenAL source is not playing either, so only a stop while unpaused means the
        // end.
        if (!paused_ && !device_->playing()) ended_ = true;
        return;
    }
    if (paused_ || frame <= startFrame_) return;  // a voice started this frame has not sounded yet
    position_ += static_cast<double>(deltaSeconds) * std::max(0.01f, settings.pitch);
    const double length = clip_->length();
    if (position_ < length) return;
    if (settings.loop) {
        // Keeps the overshoot: at length 2.0, position 2.2 wraps to 0.2.
        position_ = std::fmod(position_, length);
    } else {
        position_ = length;
        ended_ = true;
    }
}

bool Voice::playing() const {
    return !ended_ && !paused_;
}

bool Voice::finished() const {
    return ended_;
}

float Voice::time() const {
    if (device_ && !ended_) return device_->offset();
    return static_cast<float>(position_);
}

}  // namespace compline
