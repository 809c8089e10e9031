#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Ref.h"

namespace compline {

class GameObject;
class Scene;

// Names every object of a scene by its place in the scene as it loaded: the names from the root
// down, "/" between them, and "#2", "#3" after a name that an earlier sibling already has
// ("Window#3"). The same content loads to the same paths, so a path written by one run finds the
// object in the next, wherever the object has moved since.
class ScenePaths {
public:
    void Index(const Scene& scene);  // forgets the last scene
    void Clear();

    // empty for an object the scene did not load with (made later, or of another scene)
    std::string_view PathOf(const GameObject& object) const;
    GameObject* Find(std::string_view path) const;  // null when gone or never there
    std::size_t size() const { return objects_.size(); }

private:
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(const std::string_view path) const {
            return std::hash<std::string_view>{}(path);
        }
    };

    void IndexObject(GameObject& object, std::string path);

    std::unordered_map<int, std::string> paths_;  // by instance id, which is never reused
    std::unordered_map<std::string, Ref<GameObject>, PathHash, std::equal_to<>> objects_;
};

}  // namespace compline
