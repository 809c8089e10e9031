#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimationClip.h"

namespace compline {

// Clip files by their path in the content folder ("clips/walk.json"), each read once per run and
// shared by every Animation that plays it. A file that fails to read is not kept, so a fixed file
// is read again on the next request.
class AnimationClipCache {
public:
    // Null with a message naming the file and the place of the fault when the file cannot be used.
    static std::shared_ptr<const AnimationClip> Load(std::string_view path, std::string& error);

    // The content folder the paths are relative to (the project's own by default); forgets the
    // clips read so far.
    static void SetContentDirectory(std::filesystem::path directory);
    static void Clear();
};

}  // namespace compline
