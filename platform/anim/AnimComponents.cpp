/*
 * Lets scene files describe an Animation component. Each entry of its clip list becomes a
 * ClipSource, which pairs a loaded clip with its play name, and a setter passes these on to
 * Animation::AddClip. Loading happens inside the codec, so a clip that cannot be read fails its
 * entry with the message from the cache.
 */
#include "platform/anim/AnimComponents.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClipCache.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentFiles.h"

namespace compline {
namespace {
// One entry of an Animation's "clips": the clip, read, and the name it plays under.
struct ClipSource {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
};
}  // namespace

template <>
struct FieldCodec<ClipSource> {
    static bool Read(const nlohmann::json& json, ClipSource& out, FieldContext& /*context*/,
                     std::string& error) {
        std::string name;
        std::string file;
        if (json.is_string()) {
            file = json.get<std::string>();
            // Only the last extension is dropped: "clips/idle.v2.json" plays as "idle.v2".
            name = std::filesystem::path(file).stem().string();
        } else if (json.is_object()) {
            // Unknown keys are refused first, so a misspelt "flie" is reported by its own name and
            // not as a missing "file".
            if (const auto unknown = FindUnknownKey(json, {"name", "file"})) {
                error = "unknown key '" + *unknown + "' (name, file)";
                return false;
            }
            const auto givenName = json.find("name");
            const auto givenFile = json.find("file");
            if (givenName == json.end() || !givenName->is_string() || givenFile == json.end() ||
                !givenFile->is_string()) {
                error = R"(a clip entry needs a "name" and a "file" text)";
                return false;
            }
            name = givenName->get<std::string>();
            file = givenFile->get<std::string>();
        } else {
            error = Expected(R"(a clip path or {"name", "file"})", json);
            return false;
        }
        // Checked for both forms, since a path may have an empty stem just as a given name may be
        // empty.
        if (name.empty()) {
            error = "a clip needs a name";
            return false;
        }
        std::shared_ptr<const AnimationClip> clip = AnimationClipCache::Load(file, error);
        if (clip == nullptr) return false;
        out = ClipSource{std::move(name), std::move(clip)};
        return true;
    }
};

namespace {
// Entries are added in list order, and AddClip replaces the clip of a name already in use, so of
// two entries with one name the later wins.
void AddClips(Animation& animation, const std::vector<ClipSource>& clips) {
    for (const ClipSource& source : clips)
        animation.AddClip(source.clip, source.name);
}
}  // namespace

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Register<Animation>("Animation")
        .Property<std::vector<ClipSource>>("clips", AddClips)
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically);
}

}  // namespace compline
