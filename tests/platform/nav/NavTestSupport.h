#pragma once

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavigationSystem.h"

namespace compline::testing_nav {

// A fresh folder under the system's temporary one, removed with its contents at the end.
class TemporaryFolder {
public:
    TemporaryFolder() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("compline-nav-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        Log::SetSink([this](Log::Level, const std::string_view line) { lines.emplace_back(line); });
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { Log::SetSink({}); }

    int CountContaining(const std::string& part) const {
        int count = 0;
        for (const std::string& line : lines)
            count += line.find(part) != std::string::npos ? 1 : 0;
        return count;
    }

    std::vector<std::string> lines;
};

// nav_test as the engine alone sees it: the game's components (its place markers) left out, so that
// it loads with the navigation components only.
inline void WriteEngineOnlyNavTest(const std::filesystem::path& contentFolder) {
    std::ifstream in(std::filesystem::path(COMPLINE_CONTENT_DIR) / "scenes" / "nav_test.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    for (nlohmann::json& object : scene.at("objects")) {
        if (!object.contains("components")) continue;
        nlohmann::json kept = nlohmann::json::array();
        for (const nlohmann::json& component : object.at("components")) {
            const std::string type = component.at("type").get<std::string>();
            if (type == "NavMeshSource" || type == "NavmeshCut") kept.push_back(component);
        }
        object["components"] = kept;
    }
    std::filesystem::create_directories(contentFolder / "scenes");
    std::ofstream(contentFolder / "scenes" / "nav_test.json") << scene.dump(2);
}

// A world with the content loader and navigation that loads nav_test.
class NavWorld {
public:
    explicit NavWorld(const std::filesystem::path& cacheDirectory) {
        WriteEngineOnlyNavTest(content_.path());
        RegisterNavComponents(registry);
        loader = &world.AddSystem<ContentLoader>(content_.path(), registry);
        RegisterNavSettings(*loader);
        navigation = &InstallNavigation(world, cacheDirectory);
        world.SetSceneLoader(loader->AsSceneLoader());
    }

    bool Load(const std::string& file, std::string& error) {
        return world.LoadSceneNow(SceneEntry{-1, "nav_test", file}, error);
    }
    void LoadNavTest() {
        std::string error;
        ASSERT_TRUE(Load("scenes/nav_test.json", error)) << error;
    }
    GameObject& Object(const std::string& name) {
        GameObject* const found = world.Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Frames of 1/60 s.
    void Run(const float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            world.Step(1.0 / 60.0);
    }

private:
    TemporaryFolder content_;

public:
    ComponentRegistry registry;  // outlives the world
    World world;
    ContentLoader* loader = nullptr;
    NavigationSystem* navigation = nullptr;
};

// Places in nav_test: the two ground-floor rooms on either side of the doorway, the upper floor at
// the top of the stairs, the doorway itself and the island.
namespace NavTest {
inline const Vector3 kRoomA{3.0f, 0.0f, 3.0f};
inline const Vector3 kRoomB{15.0f, 0.0f, 3.0f};
inline const Vector3 kUpperFloor{11.0f, 3.0f, 8.5f};
inline const Vector3 kDoorway{10.0f, 0.0f, 4.6f};
inline const Vector3 kIsland{24.0f, 0.0f, 5.0f};
}  // namespace NavTest

}  // namespace compline::testing_nav
