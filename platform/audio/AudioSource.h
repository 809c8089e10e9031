#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/OutputGroup.h"
#include "platform/audio/Voice.h"
#include "platform/core/Behaviour.h"
#include "platform/tween/VolumeControl.h"

namespace compline {

class AudioSystem;

// A sound emitter on an object: its clip, played and stopped, plus any number of overlapping
// one-shots. 2D sources sound the same wherever they are; 3D ones come from the object's place,
// full within minDistance and falling off as minDistance / distance up to maxDistance.
class AudioSource : public Behaviour, public VolumeControl {
public:
    // what it plays and how (scene fields)
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool mute = false;
    float pitch = 1.0f;         // playback speed; also shortens the clip's time
    float spatialBlend = 0.0f;  // 0 flat (2D), 1 from the object's place (3D); 0.5 and more count as 3D
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    bool playOnAwake = true;  // plays the clip each time the source is enabled
    OutputGroup outputGroup = OutputGroup::Normal;

    // volume, 0..1 (scenes set it as "volume"; tweens fade it)
    float volume() const override { return volume_; }
    void SetVolume(float volume) override;

    // playing the clip
    void Play();  // from the start, replacing what the clip was playing
    void Stop();  // the clip and every one-shot
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);  // never loops
    bool isPlaying() const;  // the clip or a one-shot is sounding; false while paused
    float time() const;      // seconds into the clip

    // Behaviour
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // once a frame, from the audio system
    void UpdateVoices(float deltaSeconds, std::int64_t frame);
    std::size_t voiceCount() const { return (main_ ? 1 : 0) + oneShots_.size(); }

private:
    std::unique_ptr<Voice> StartVoice(std::shared_ptr<const AudioClip> played, float volumeScale,
                                      bool looping);
    VoiceSettings SettingsFor(const Voice& voice, bool looping) const;
    AudioSystem& system();

    float volume_ = 1.0f;
    std::unique_ptr<Voice> main_;                   // the clip
    std::vector<std::unique_ptr<Voice>> oneShots_;  // in the order they started
    AudioSystem* system_ = nullptr;                 // set at the first enable; outlives the source
};

}  // namespace compline
