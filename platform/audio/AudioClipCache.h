#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace compline {

// Clips by the path that scenes and code give them, each file decoded once per run. A relative path
// is looked for in the content folder, then in the generated content (where the build puts the
// synthesized sounds): "sounds/door_open.wav".
class AudioClipCache {
public:
    static std::shared_ptr<const AudioClip> Get(std::string_view path);  // never null
    static void SetSearchDirectories(std::vector<std::filesystem::path> directories);
    static void Clear();
};

}  // namespace compline
