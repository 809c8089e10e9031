/*
 * Keeps clips read from content files in one map for the whole program, keyed by the path text as
 * given. Load answers from the map first and stores a clip only after both reading and parsing
 * succeeded.
 */
#include "platform/anim/AnimationClipCache.h"

#include <map>

#include "platform/anim/ClipReader.h"
#include "platform/content/ContentFiles.h"

namespace compline {
namespace {
struct CacheState {
    std::filesystem::path directory = COMPLINE_CONTENT_DIR;
    // The transparent std::less<> lets find take a string_view without building a string.
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
};

CacheState& State() {
    // Created on first use, so it is ready even for a call made during static initialization.
    static CacheState state;
    return state;
}
}  // namespace

std::shared_ptr<const AnimationClip> AnimationClipCache::Load(const std::string_view path,
                                                              std::string& error) {
    CacheState& state = State();
    if (const auto known = state.clips.find(path); known != state.clips.end()) return known->second;
    ContentDocument document;
    if (!ReadContentFile(state.directory, path, document, error)) return nullptr;
    auto clip = std::make_shared<AnimationClip>();
    if (!ReadClip(document, *clip, error)) return nullptr;
    state.clips.emplace(std::string(path), clip);
    return clip;
}

void AnimationClipCache::SetContentDirectory(std::filesystem::path directory) {
    State().directory = std::move(directory);
    // The same relative path may now mean another file. Animations that hold an old clip keep it
    // alive through their shared pointer.
    State().clips.clear();
}

void AnimationClipCache::Clear() {
    State().clips.clear();
}

}  // namespace compline
