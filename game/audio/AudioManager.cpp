/*
 * Plays sound effects by their name in a table filled from the scene. The play calls look up the
 * row, hand its clip and volume to the audio platform and then write a trace line, so the trace
 * holds only sounds that were passed on for playing. A missing row and a row without a clip are
 * treated alike.
 */
#include "game/audio/AudioManager.h"

#include <map>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace compline {
namespace {

// A name the table lacks is a content fault: said once, then the game goes on in silence.
void ReportMissing(const std::string_view name) {
    // The name is part of the key, so each missing sound is reported once on its own account.
    Log::WriteOnce("sound-table-" + std::string(name), Log::Level::Error,
                   Log::Concat("AudioManager: no sound named '", name, "' in the table"));
}

}  // namespace

AudioManager* AudioManager::instance = nullptr;

void AudioManager::Awake() {
    instance = this;
    world().DontDestroyOnLoad(gameObject());
    // The scene's source comes first, then one already on this object; only when both are lacking
    // is a new one added.
    if (!source) source = GetComponent<AudioSource>();
    if (!source) {
        AudioSource& own = gameObject().AddComponent<AudioSource>();
        own.playOnAwake = false;
        source = &own;
    }
}

void AudioManager::OnDestroy() {
    // A newer manager may have taken the place already, and destroying an older one must not clear
    // it.
    if (instance == this) instance = nullptr;
}

const CustomSoundClip* AudioManager::FindRow(const std::string_view name) const {
    for (const CustomSoundClip& row : clips) {
        if (row.clipName == name) return &row;
    }
    return nullptr;
}

std::string_view AudioManager::NameOf(const AudioClip& clip) const {
    for (const CustomSoundClip& row : clips) {
        // Compares the clip object itself, not its name, so the same sound loaded as another
        // object falls back to the clip's own name.
        if (row.clip.get() == &clip) return row.clipName;
    }
    return clip.name();
}

void AudioManager::Trace(const std::string_view name) {
    world().trace().Emit("sound", {{"name", name}});
}

void AudioManager::Play(const std::string_view name) {
    if (instance != nullptr) instance->PlaySound(name);
}

void AudioManager::PlaySound(const std::string_view name) {
    const CustomSoundClip* const row = FindRow(name);
    if (row == nullptr || !row->clip) {
        ReportMissing(name);
        return;
    }
    if (!source) return;
    source->PlayOneShot(row->clip, row->volume);
    Trace(name);
}

void AudioManager::PlaySoundAtPoint(const std::string_view name, const Vector3& position) {
    const CustomSoundClip* const row = FindRow(name);
    if (row == nullptr || !row->clip) {
        ReportMissing(name);
        return;
    }
    // Needs no source of this object, unlike PlaySound, which does nothing without one.
    PlayClipAtPoint(world(), row->clip, position, row->volume);
    Trace(name);
}

void AudioManager::PlaySound(const std::shared_ptr<const AudioClip>& clip, const float volume) {
    if (!clip || !source) return;
    source->PlayOneShot(clip, volume);
    Trace(NameOf(*clip));
}

std::shared_ptr<const AudioClip> AudioManager::GetClip(const std::string_view name) const {
    if (const CustomSoundClip* const row = FindRow(name); row != nullptr && row->clip) return row->clip;
    ReportMissing(name);
    // one silent stand-in per missing name, however often it is asked for
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> silent;
    // The map's transparent comparison finds a string_view directly; a string is built only when a
    // name is met for the first time.
    auto known = silent.find(name);
    if (known == silent.end())
        known = silent.emplace(std::string(name), AudioClip::Silent(std::string(name))).first;
    return known->second;
}

}  // namespace compline
