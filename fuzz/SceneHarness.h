#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/anim/AnimComponents.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"

namespace compline::fuzz {

// A content folder whose prefabs are the game's own, and a scene file that each input rewrites:
// the scene is loaded into one world with physics, then stepped once, so that what reached the
// physics is put through Bullet's broadphase.
class SceneHarness {
public:
    SceneHarness() {
        SetUpOnce();
        RegisterPhysicsComponents(registry_);
        RegisterAnimComponents(registry_);
        InstallPhysics(world_);
        ContentLoader& loader = world_.AddSystem<ContentLoader>(content_, registry_);
        world_.SetSceneLoader(loader.AsSceneLoader());
        std::filesystem::create_directories(content_ / "scenes");
        std::filesystem::create_directories(content_ / "prefabs");
        for (const auto& prefab :
             std::filesystem::directory_iterator(std::filesystem::path(COMPLINE_CONTENT_DIR) / "prefabs"))
            std::filesystem::copy_file(prefab.path(), content_ / "prefabs" / prefab.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }

    void Write(const std::string& relative, const std::string_view text) const {
        WriteFile(content_ / relative, text);
    }

    // Each load replaces the scene before, as the game's loads do.
    void Load(const std::string& scene) {
        world_.GetSystem<ContentLoader>()->ForgetCachedPrefabs();
        std::string error;
        if (world_.LoadSceneNow(SceneEntry{-1, "fuzz", scene}, error)) world_.Step(1.0 / 60.0);
    }

private:
    const std::filesystem::path content_ = ScratchFolder() / "content";
    ComponentRegistry registry_;  // outlives the world
    World world_;
};

}  // namespace compline::fuzz
