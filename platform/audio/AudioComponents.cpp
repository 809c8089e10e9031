/*
 * Makes the audio components available to scene files. Registration ties field names to members,
 * and the codec turns a JSON path into a clip through AudioClipCache, so fields that name the same
 * path share one clip.
 */
#include "platform/audio/AudioComponents.h"

#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"

namespace compline {

bool FieldCodec<std::shared_ptr<const AudioClip>>::Read(const nlohmann::json& json,
                                                        std::shared_ptr<const AudioClip>& out,
                                                        FieldContext& /*context*/, std::string& error) {
    if (json.is_null()) {
        out.reset();
        return true;
    }
    // The type is tested first because get_ref throws on anything but a string. On an error `out`
    // keeps its value.
    if (!json.is_string() || json.get_ref<const std::string&>().empty()) {
        error = Expected("the path of a sound file", json);
        return false;
    }
    out = AudioClipCache::Get(json.get_ref<const std::string&>());
    return true;
}

void RegisterAudioComponents(ComponentRegistry& registry) {
    // Volume is a property so that it passes through SetVolume and its clamp: 1.5 in a scene
    // becomes 1.
    registry.Register<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("pitch", &AudioSource::pitch)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("outputGroup", &AudioSource::outputGroup)
        .Property<float>("volume",
                         [](AudioSource& source, const float& volume) { source.SetVolume(volume); });
    registry.Register<AudioListener>("AudioListener");
}

}  // namespace compline
