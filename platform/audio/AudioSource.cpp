/*
 * Starts, pauses and updates the voices of one emitter: main_ for its clip and oneShots_ for
 * overlapping extras. StartVoice creates each voice and registers the source with the audio
 * system, which then calls UpdateVoices once a frame until no voice is left. The public fields are
 * read again on each update, so changes reach sounds that are already playing.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/detail/AlVoice.h"
#include "platform/core/World.h"

namespace compline {

AudioSystem& AudioSource::system() {
    if (system_ == nullptr) system_ = &AudioSystem::Of(world());
    return *system_;
}

void AudioSource::SetVolume(const float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

// playing

void AudioSource::Play() {
    if (!clip) return;
    // The old voice is destroyed only after the new one has started. Without a clip, Play leaves
    // the current voice alone.
    main_ = StartVoice(clip, 1.0f, loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, const float volumeScale) {
    if (!oneShot) return;
    oneShots_.push_back(StartVoice(std::move(oneShot), volumeScale, false));
}

std::unique_ptr<Voice> AudioSource::StartVoice(std::shared_ptr<const AudioClip> played,
                                               const float volumeScale, const bool looping) {
    AudioSystem& audio = system();
    std::unique_ptr<AlVoice> device;
    // Without a device voice, Voice runs on its own clock. A clip of length 0 takes no OpenAL
    // source.
    if (audio.hasDevice() && played->length() > 0.0f) device = AlVoice::Create(audio.device(), played);
    // played is moved into the voice next; the reference stays valid because the voice holds the
    // clip.
    const AudioClip& started = *played;
    auto voice = std::make_unique<Voice>(std::move(played), volumeScale, world().time().frameCount(),
                                         std::move(device));
    voice->Start(SettingsFor(*voice, looping));
    // The system drops sources without voices, so each start registers again; Add ignores a source
    // it already has.
    audio.Add(*this);
    audio.NotifyStarted(*this, started);
    return voice;
}

void AudioSource::Stop() {
    main_.reset();
    oneShots_.clear();
}

// Paused voices are kept, so the source stays registered and UnPause can continue them.
void AudioSource::Pause() {
    if (main_) main_->Pause();
    for (const auto& voice : oneShots_)
        voice->Pause();
}

void AudioSource::UnPause() {
    if (main_) main_->Resume();
    for (const auto& voice : oneShots_)
        voice->Resume();
}

bool AudioSource::isPlaying() const {
    if (main_ && main_->playing()) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [](const auto& voice) { return voice->playing(); });
}

float AudioSource::time() const {
    return main_ ? main_->time() : 0.0f;
}

// the frame

VoiceSettings AudioSource::SettingsFor(const Voice& voice, const bool looping) const {
    const AudioSystem* const audio = system_;
    VoiceSettings settings;
    // Factors multiply: volume 0.8, scale 0.5 and group 0.45 give 0.18. mute only silences; time
    // runs on.
    settings.gain =
        mute ? 0.0f : volume_ * voice.volumeScale() * (audio ? audio->groupVolume(outputGroup) : 1.0f);
    settings.pitch = pitch;
    settings.loop = looping;
    settings.spatial = spatialBlend >= 0.5f;
    settings.position = transform().position();
    settings.minDistance = minDistance;
    settings.maxDistance = maxDistance;
    settings.muffled = outputGroup == OutputGroup::Paused;
    return settings;
}

void AudioSource::UpdateVoices(const float deltaSeconds, const std::int64_t frame) {
    if (main_) {
        // Passing the current loop lets a looping clip finish after loop is cleared.
        main_->Update(SettingsFor(*main_, loop), deltaSeconds, frame);
        if (main_->finished()) main_.reset();
    }
    for (const auto& voice : oneShots_)
        voice->Update(SettingsFor(*voice, false), deltaSeconds, frame);
    std::erase_if(oneShots_, [](const auto& voice) { return voice->finished(); });
}

// lifecycle

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    // GetSystem instead of system(), so that disabling a source never creates an audio system.
    if (AudioSystem* const audio = world().GetSystem<AudioSystem>()) audio->Remove(*this);
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace compline
