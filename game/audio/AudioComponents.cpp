/*
 * Makes the sound components known to scene files and reads the rows of their sound tables.
 * Registration ties each field name in a scene file to a member, and the codec turns one JSON
 * object into a CustomSoundClip for fields that hold such rows.
 */
#include "game/audio/AudioComponents.h"

#include "game/audio/AudioManager.h"
#include "game/audio/MusicManager.h"
#include "game/audio/SoundscapeManager.h"
#include "game/audio/TubeHumBehaviour.h"
#include "game/world/LampFlicker.h"
#include "platform/audio/AudioComponents.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentFiles.h"

namespace compline {

bool FieldCodec<CustomSoundClip>::Read(const nlohmann::json& json, CustomSoundClip& out,
                                       FieldContext& context, std::string& error) {
    if (!json.is_object()) {
        error = Expected("a row {clipName, volume, clip}", json);
        return false;
    }
    // Unknown keys are refused, so a misspelt "volum" is an error and does not quietly leave the
    // volume at its default.
    if (const auto unknown = FindUnknownKey(json, {"clipName", "volume", "clip"})) {
        error = "unknown key '" + *unknown + "'";
        return false;
    }
    // Filled apart from the result, so the caller's row is left untouched when a key turns out
    // bad.
    CustomSoundClip row;
    // Reads one key with the codec for the member's own type. A key that is absent is no error and
    // leaves the default: {"clipName": "button"} gives volume 1.0 and no clip. A failure gets the
    // key put in front of its message, as in "volume: ...".
    const auto field = [&](const char* key, auto& value) {
        const auto found = json.find(key);
        if (found == json.end()) return true;
        if (FieldCodec<std::decay_t<decltype(value)>>::Read(*found, value, context, error)) return true;
        error = std::string(key) + ": " + error;
        return false;
    };
    if (!field("clipName", row.clipName) || !field("volume", row.volume) || !field("clip", row.clip))
        return false;
    // Catches both an absent clipName and an empty one, since the lookup by name needs something
    // to match.
    if (row.clipName.empty()) {
        error = "a row needs a clipName";
        return false;
    }
    out = std::move(row);
    return true;
}

void RegisterGameAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioManager>("AudioManager")
        .Field("clips", &AudioManager::clips)
        .Field("source", &AudioManager::source);
    registry.Register<MusicManager>("MusicManager")
        .Field("source", &MusicManager::source)
        .Field("aMixer", &MusicManager::aMixer);
    registry.Register<SoundscapeManager>("SoundscapeManager")
        .Field("roomTone", &SoundscapeManager::roomTone)
        .Field("loops", &SoundscapeManager::loops)
        .Field("distantSounds", &SoundscapeManager::distantSounds)
        .Field("minInterval", &SoundscapeManager::minInterval)
        .Field("maxInterval", &SoundscapeManager::maxInterval)
        .Field("minDistance", &SoundscapeManager::minDistance)
        .Field("maxDistance", &SoundscapeManager::maxDistance)
        .Field("heightSpread", &SoundscapeManager::heightSpread)
        .Field("buildingMin", &SoundscapeManager::buildingMin)
        .Field("buildingMax", &SoundscapeManager::buildingMax);
    registry.Register<TubeHumBehaviour>("TubeHumBehaviour")
        .Field("lamp", &TubeHumBehaviour::lamp)
        .Field("hum", &TubeHumBehaviour::hum)
        .Field("volume", &TubeHumBehaviour::volume)
        .Field("starter", &TubeHumBehaviour::starter)
        .Field("ticks", &TubeHumBehaviour::ticks)
        .Field("tickVolume", &TubeHumBehaviour::tickVolume);
}

}  // namespace compline
