#pragma once

#include <nlohmann/json.hpp>

#include "game/audio/CustomSoundClip.h"
#include "platform/content/FieldCodec.h"

namespace compline {

class ComponentRegistry;

// AudioManager, MusicManager and the soundscape for scene files.
void RegisterGameAudioComponents(ComponentRegistry& registry);

// A row of the sound table: {"clipName": "button", "volume": 0.8, "clip": "sounds/button.wav"}.
template <>
struct FieldCodec<CustomSoundClip> {
    static bool Read(const nlohmann::json& json, CustomSoundClip& out, FieldContext& context,
                     std::string& error);
};

}  // namespace compline
