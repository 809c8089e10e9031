#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentFiles.h"
#include "platform/core/Math.h"
#include "platform/core/System.h"
#include "platform/core/World.h"

namespace compline {

// Reads scene and prefab files of the content folder into the world. Added to the world as a
// system, so that game code finds it to make prefabs at run time:
//   auto& loader = world.AddSystem<ContentLoader>(contentDir, registry);
//   world.SetSceneLoader(loader.AsSceneLoader());
// A load is all or nothing: on an error the message names the file, the object and the field.
class ContentLoader final : public System {
public:
    // Takes a scene's "settings" section; false with a message when the section is wrong.
    using SettingsHandler =
        std::function<bool(const nlohmann::json& section, Scene& scene, std::string& error)>;

    ContentLoader(std::filesystem::path contentDir, const ComponentRegistry& registry);

    // scenes
    // Fills a scene in its loading mode from a file of the content folder. On false the scene holds
    // a partial build that the world throws away.
    bool LoadScene(Scene& scene, std::string_view file, std::string& error);
    SceneLoader AsSceneLoader();
    void AddSettingsHandler(std::string section, SettingsHandler handler);
    // A settings section of the scene loaded last; null when it has none.
    const nlohmann::json* SceneSettings(const Scene& scene, std::string_view section) const;

    // prefabs at run time
    // An instance of content/prefabs/<prefab>.json at a world pose, under `parent` when given; its
    // behaviours wake at once (every Awake, then every OnEnable) and start on the next frame. Null,
    // with the message logged, when the prefab cannot be built.
    GameObject* Instantiate(World& world, std::string_view prefab, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);

    // files
    const std::filesystem::path& contentDir() const { return contentDir_; }
    void ForgetCachedPrefabs();  // prefab files are read once per run; this reads them again

    // System
    void OnSceneUnloading(Scene& scene) override;

private:
    const ContentDocument* ReadPrefab(std::string_view prefab, std::string& error);
    GameObject* BuildInstance(Scene& scene, std::string_view prefab, std::string& error);
    bool CheckSettings(const ContentDocument& document, std::string& error) const;
    bool ApplySettings(const ContentDocument& document, Scene& scene, std::string& error) const;
    static void Discard(const std::vector<GameObject*>& objects);

    std::filesystem::path contentDir_;
    const ComponentRegistry& registry_;
    std::map<std::string, SettingsHandler, std::less<>> settingsHandlers_;
    std::map<std::string, std::unique_ptr<ContentDocument>, std::less<>> prefabs_;  // by prefab name

    // the settings of the scene loaded last
    const Scene* settingsScene_ = nullptr;
    nlohmann::json settings_;
};

// Shortcut for game code: the world's content loader makes the prefab (nullptr and a logged message
// when there is no loader or the prefab cannot be built).
GameObject* Instantiate(World& world, std::string_view prefab, const Vector3& position,
                        const Quaternion& rotation, Transform* parent = nullptr);

}  // namespace compline
