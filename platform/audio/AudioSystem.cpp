/*
 * Keeps the lists of sounding sources, enabled listeners and temporary sources for one world, and
 * works through them in EndOfFrame. Sources enter when they start a voice and leave when they have
 * none or are disabled. With the null output device_ stays empty: the listener and buffer steps
 * are skipped, while voices are still updated and temporaries removed.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/detail/AlDevice.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace compline {
namespace {
// At 60 frames a second this is one sweep every 10 seconds.
constexpr std::int64_t kFramesBetweenBufferSweeps = 600;
}  // namespace

AudioSystem::AudioSystem(World& world, AudioOutput output) : world_(world), output_(std::move(output)) {
    if (output_.kind != AudioOutput::Kind::Null) device_ = AlDevice::Open(output_);
}

AudioSystem::~AudioSystem() = default;

// The null system created here stays: a later InstallAudio finds it and ignores its own output.
// InstallAudio must therefore run before anything asks for the system.
AudioSystem& AudioSystem::Of(World& world) {
    if (AudioSystem* const installed = world.GetSystem<AudioSystem>()) return *installed;
    return world.AddSystem<AudioSystem>(world, AudioOutput::Null());
}

int AudioSystem::AddStartListener(StartListener listener) {
    // Ids are not reused, so a stale id cannot remove another listener.
    const int id = nextListenerId_++;
    startListeners_.emplace_back(id, std::move(listener));
    return id;
}

void AudioSystem::RemoveStartListener(const int id) {
    std::erase_if(startListeners_, [id](const auto& entry) { return entry.first == id; });
}

void AudioSystem::NotifyStarted(const AudioSource& source, const AudioClip& clip) {
    const auto listeners = startListeners_;  // a listener may add or remove listeners
    for (const auto& [id, listener] : listeners)
        listener(source, clip);
}

AudioSystem& InstallAudio(World& world, AudioOutput output) {
    if (AudioSystem* const installed = world.GetSystem<AudioSystem>()) {
        Log::Warning("audio: already installed; the output stays as it is");
        return *installed;
    }
    return world.AddSystem<AudioSystem>(world, std::move(output));
}

bool AudioSystem::hasEffects() const {
    return device_ && device_->hasEffects();
}

void AudioSystem::SetGroupVolume(const OutputGroup group, const float volume) {
    // The enum value is the index, so groupVolumes_ needs one entry per OutputGroup in the same
    // order.
    groupVolumes_[static_cast<std::size_t>(group)] = std::clamp(volume, 0.0f, 1.0f);
}

// bookkeeping

void AudioSystem::Add(AudioSource& source) {
    const bool known =
        std::any_of(sources_.begin(), sources_.end(), [&](const auto& ref) { return ref == &source; });
    if (!known) sources_.emplace_back(&source);
}

void AudioSystem::Remove(AudioSource& source) {
    std::erase_if(sources_, [&](const auto& ref) { return ref == &source; });
}

void AudioSystem::Add(AudioListener& listener) {
    // Removing first avoids duplicates and moves a listener that is enabled again to the end,
    // where FollowListener looks first.
    Remove(listener);
    listeners_.emplace_back(&listener);
}

void AudioSystem::Remove(AudioListener& listener) {
    std::erase_if(listeners_, [&](const auto& ref) { return ref == &listener || !ref; });
}

void AudioSystem::MarkTemporary(AudioSource& source) {
    temporaries_.emplace_back(&source);
}

std::size_t AudioSystem::playingSourceCount() const {
    return static_cast<std::size_t>(std::count_if(sources_.begin(), sources_.end(),
                                                  [](const auto& ref) { return ref && ref->isPlaying(); }));
}

// the frame

void AudioSystem::EndOfFrame() {
    FollowListener();
    UpdateSources();
    RemoveFinishedTemporaries();
    if (device_ && ++framesSinceSweep_ >= kFramesBetweenBufferSweeps) {
        framesSinceSweep_ = 0;
        device_->ForgetUnusedBuffers();
    }
}

void AudioSystem::FollowListener() {
    if (!device_) return;
    // Searches from the newest back to the first usable listener. If there is none, the device
    // keeps the last position it was given.
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
        AudioListener* const listener = it->get();
        if (listener == nullptr || !listener->isActiveAndEnabled()) continue;
        const Transform& ears = listener->transform();
        device_->SetListener(ears.position(), ears.forward(), ears.up());
        return;
    }
}

void AudioSystem::UpdateSources() {
    // Unscaled time keeps voices without a device in step with real playback, whatever the game's
    // time scale.
    const float deltaSeconds = world_.time().unscaledDeltaTime();
    const std::int64_t frame = world_.time().frameCount();
    // Sources added during the loop go into sources_ but not into this copy, so their first update
    // comes next frame. The Refs are checked because an update may destroy a later source.
    const std::vector<Ref<AudioSource>> playing = sources_;  // a source may stop others while updating
    for (const Ref<AudioSource>& ref : playing) {
        if (AudioSource* const source = ref.get()) source->UpdateVoices(deltaSeconds, frame);
    }
    // Runs after the loop, when the updates have dropped their finished voices. A paused voice
    // still counts, so its source stays.
    std::erase_if(sources_, [](const auto& ref) { return !ref || ref->voiceCount() == 0; });
}

void AudioSystem::RemoveFinishedTemporaries() {
    std::erase_if(temporaries_, [this](const Ref<AudioSource>& ref) {
        AudioSource* const source = ref.get();
        if (source == nullptr) return true;
        if (source->isPlaying()) return false;
        world_.Destroy(source->gameObject());
        return true;
    });
}

// one-shots at a point

GameObject& PlayClipAtPoint(World& world, std::shared_ptr<const AudioClip> clip, const Vector3& position,
                            const float volume) {
    GameObject& object = world.activeScene().CreateGameObject("One shot audio");
    object.transform().SetPosition(position);
    // The new source has no clip yet, so playOnAwake cannot start it; the Play below is the only
    // start.
    AudioSource& source = object.AddComponent<AudioSource>();
    source.spatialBlend = 1.0f;
    source.SetVolume(volume);
    source.clip = std::move(clip);
    // Blend, volume and position must be set by now, because Play builds the first settings and
    // notifies the start listeners at once. With a null clip nothing plays, and the object goes at
    // the next end of frame.
    source.Play();
    AudioSystem::Of(world).MarkTemporary(source);
    return object;
}

}  // namespace compline
