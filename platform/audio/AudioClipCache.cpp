/*
 * Maps each path, exactly as written, to one shared clip in a process-wide state. Get loads on a
 * miss and stores whatever comes back, silent clips included, so a missing file is searched for
 * and logged once until the cache is cleared.
 */
#include "platform/audio/AudioClipCache.h"

#include <map>
#include <string>

#include "platform/content/ContentFiles.h"
#include "platform/core/Log.h"

namespace compline {
namespace {

struct CacheState {
    std::vector<std::filesystem::path> directories{COMPLINE_CONTENT_DIR, COMPLINE_GENERATED_DIR};
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
};

CacheState& State() {
    static CacheState state;
    return state;
}

std::shared_ptr<const AudioClip> LoadFromSearch(const std::string& path) {
    const std::filesystem::path given(path);
    if (given.is_absolute()) return AudioClip::Load(given, path);
    std::error_code ignored;
    for (const std::filesystem::path& directory : State().directories) {
        std::filesystem::path candidate;
        std::string refused;
        // A refused path ends the search at once instead of trying the next directory.
        if (!ResolveContentPath(directory, path, candidate, refused)) {
            Log::Error("audio clip '", path, "': ", refused, "; it plays as silence");
            return AudioClip::Silent(path);
        }
        // The error code overload does not throw; a folder that cannot be examined counts as not
        // having the file.
        if (std::filesystem::is_regular_file(candidate, ignored)) return AudioClip::Load(candidate, path);
    }
    Log::Error("audio clip '", path,
               "': no such file in the content or the generated content; it plays as silence");
    return AudioClip::Silent(path);
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClipCache::Get(const std::string_view path) {
    CacheState& state = State();
    const auto known = state.clips.find(path);
    if (known != state.clips.end()) return known->second;
    std::shared_ptr<const AudioClip> clip = LoadFromSearch(std::string(path));
    state.clips.emplace(std::string(path), clip);
    return clip;
}

void AudioClipCache::SetSearchDirectories(std::vector<std::filesystem::path> directories) {
    State().directories = std::move(directories);
    // The same relative path may now lead to another file. Clips still held elsewhere live on
    // through their shared pointers.
    State().clips.clear();
}

void AudioClipCache::Clear() {
    State().clips.clear();
}

}  // namespace compline
