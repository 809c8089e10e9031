#pragma once

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/OutputGroup.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"

namespace compline {

class AlDevice;
class AudioListener;
class AudioSource;
class GameObject;
class World;

// The world's sound: the output (and with it the OpenAL device and context), the sources that are
// playing, the listener and the two output groups. Once a frame, at its end, it moves the listener
// to its camera, hands every playing source its settings and its share of time, and removes the
// temporary sources of PlayClipAtPoint that have finished.
class AudioSystem final : public System {
public:
    static constexpr float kPausedGroupVolume = 0.45f;

    AudioSystem(World& world, AudioOutput output);
    ~AudioSystem() override;

    // The world's audio system; a world without one gets the null output the first time it is asked.
    static AudioSystem& Of(World& world);

    // output
    AudioOutput::Kind outputKind() const { return output_.kind; }
    bool hasDevice() const { return device_ != nullptr; }
    bool hasEffects() const;  // the paused group is muffled as well as quieter
    const std::shared_ptr<AlDevice>& device() const { return device_; }

    // output groups
    float groupVolume(OutputGroup group) const { return groupVolumes_[static_cast<std::size_t>(group)]; }
    void SetGroupVolume(OutputGroup group, float volume);

    // Every sound as it starts, with the source that plays it (its place, whether it is 3D) and the
    // clip: for the game's captions of what the player hears.
    using StartListener = std::function<void(const AudioSource& source, const AudioClip& clip)>;
    int AddStartListener(StartListener listener);
    void RemoveStartListener(int id);
    void NotifyStarted(const AudioSource& source, const AudioClip& clip);

    // the components' bookkeeping
    void Add(AudioSource& source);  // it has started a voice
    void Remove(AudioSource& source);
    void Add(AudioListener& listener);
    void Remove(AudioListener& listener);
    void MarkTemporary(AudioSource& source);  // its object is destroyed once nothing plays on it
    std::size_t playingSourceCount() const;
    const std::vector<Ref<AudioSource>>& playingSources() const {
        return sources_;
    }  // with voices, to listen

    // System
    void EndOfFrame() override;

private:
    void FollowListener();
    void UpdateSources();
    void RemoveFinishedTemporaries();

    World& world_;
    AudioOutput output_;
    std::shared_ptr<AlDevice> device_;
    std::array<float, 2> groupVolumes_{1.0f, kPausedGroupVolume};
    std::vector<Ref<AudioSource>> sources_;      // those with voices
    std::vector<Ref<AudioListener>> listeners_;  // enabled ones, the newest last
    std::vector<Ref<AudioSource>> temporaries_;
    std::int64_t framesSinceSweep_ = 0;
    std::vector<std::pair<int, StartListener>> startListeners_;
    int nextListenerId_ = 1;
};

// Sets up the world's sound before anything plays: the default device for windowed runs, Null for
// --headless, WaveFile in tests that listen to what was played.
AudioSystem& InstallAudio(World& world, AudioOutput output = AudioOutput::Device());

// A clip played once at a point of the world on a temporary 3D source, removed when it ends.
GameObject& PlayClipAtPoint(World& world, std::shared_ptr<const AudioClip> clip, const Vector3& position,
                            float volume = 1.0f);

}  // namespace compline
