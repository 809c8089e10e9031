#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace compline {

class World;

// One entry of the build list: the scenes the game can load, by index and by name.
struct SceneEntry {
    int buildIndex = -1;  // -1 for test scenes, which load by name only
    std::string name;
    std::string path;  // the scene file, relative to the content folder
};

// The objects of one loaded scene. The world holds the active scene and the scene of the
// objects kept across loads.
class Scene {
public:
    Scene(World& world, std::string name, int buildIndex);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    World& world() const { return *world_; }

    // Creates an active object, at the root or under `parent` (keeping local values).
    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
    std::vector<GameObject*> rootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // While a scene file or a prefab loads, new objects get no lifecycle calls; the matching
    // EndLoading awakens the objects made since its BeginLoading. Loads may nest (a prefab made
    // from an Awake while the scene wakes).
    void BeginLoading();
    void EndLoading();
    bool isLoading() const { return !loadStarts_.empty(); }
    // Frees an object that never woke (a load that failed half-way) at once, without callbacks.
    void DiscardUnawakened(GameObject& object);

private:
    friend class World;

    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void DestroyAll();
    void FreeDestroyed();

    World* world_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // in creation order
    std::vector<std::size_t> loadStarts_;               // first object of each load in progress
};

}  // namespace compline
