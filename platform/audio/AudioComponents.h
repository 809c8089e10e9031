#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/content/FieldCodec.h"

namespace compline {

class ComponentRegistry;

// AudioSource and AudioListener for scene files.
void RegisterAudioComponents(ComponentRegistry& registry);

// A clip field: the clip's path ("sounds/door_open.wav") or null. A file that is missing or
// unreadable is no load error: it is logged once and plays as silence.
template <>
struct FieldCodec<std::shared_ptr<const AudioClip>> {
    static bool Read(const nlohmann::json& json, std::shared_ptr<const AudioClip>& out, FieldContext& context,
                     std::string& error);
};

}  // namespace compline
