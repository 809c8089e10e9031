/*
 * Drives one OpenAL source for one clip. Create obtains the source and attaches the device's
 * buffer for the clip; the owner then calls Apply before Play, so that the sound starts with its
 * settings, and Apply again as they change. Destruction stops and deletes the source.
 */
#include "platform/audio/detail/AlVoice.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace compline {

std::unique_ptr<AlVoice> AlVoice::Create(std::shared_ptr<AlDevice> device,
                                         const std::shared_ptr<const AudioClip>& clip) {
    // Clears any earlier error, so that the check below speaks only for alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        Log::WriteOnce("audio-sources", Log::Level::Warning,
                       "audio: out of OpenAL sources; further sounds are silent");
        return nullptr;
    }
    std::shared_ptr<const AlDevice::Buffer> buffer = device->BufferFor(clip);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer->id()));
    return std::unique_ptr<AlVoice>(new AlVoice(std::move(device), std::move(buffer), source));
}

AlVoice::AlVoice(std::shared_ptr<AlDevice> device, std::shared_ptr<const AlDevice::Buffer> buffer,
                 const ALuint source)
    : device_(std::move(device)), buffer_(std::move(buffer)), source_(source) {}

AlVoice::~AlVoice() {
    alSourceStop(source_);
    // OpenAL refuses to delete a buffer that is attached to a source, so it is detached before
    // buffer_ lets go of it.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
}

void AlVoice::Apply(const VoiceSettings& settings) {
    // Unchanged settings cost no OpenAL calls. hasApplied_ lets the first call through even when
    // the settings equal the defaults in applied_.
    if (hasApplied_ && settings == applied_) return;
    alSourcef(source_, AL_GAIN, std::max(0.0f, settings.gain));
    alSourcef(source_, AL_PITCH, std::clamp(settings.pitch, 0.01f, 8.0f));
    alSourcei(source_, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    alSourcei(source_, AL_SOURCE_RELATIVE, settings.spatial ? AL_FALSE : AL_TRUE);
    // A flat sound sits at offset zero from the listener, and its rolloff of 0 below keeps
    // distance from changing its gain.
    const Vector3 position = settings.spatial ? AlDevice::ToOpenAl(settings.position) : Vector3(0.0f);
    alSource3f(source_, AL_POSITION, position.x, position.y, position.z);
    alSourcef(source_, AL_REFERENCE_DISTANCE, std::max(0.01f, settings.minDistance));
    // Never below the minimum: minDistance 10 with maxDistance 5 gives 10.
    alSourcef(source_, AL_MAX_DISTANCE, std::max(settings.minDistance, settings.maxDistance));
    alSourcef(source_, AL_ROLLOFF_FACTOR, settings.spatial ? 1.0f : 0.0f);
    if (device_->hasEffects()) {
        alSourcei(source_, AL_DIRECT_FILTER,
                  settings.muffled ? static_cast<ALint>(device_->pausedFilter()) : AL_FILTER_NULL);
    }
    applied_ = settings;
    hasApplied_ = true;
}

void AlVoice::Play() {
    alSourcePlay(source_);
}
void AlVoice::Pause() {
    alSourcePause(source_);
}
void AlVoice::Stop() {
    alSourceStop(source_);
}

bool AlVoice::playing() const {
    // A query that fails leaves this value, so the voice then counts as not playing.
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float AlVoice::offset() const {
    ALfloat seconds = 0.0f;
    alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
    return seconds;
}

}  // namespace compline
