#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/RenderSettings.h"

namespace compline {

class ComponentRegistry;
class KeyValueStore;
class World;

// How one run of the game is put together.
struct GameRuntimeSettings {
    std::uint32_t seed = 1;
    std::filesystem::path contentDirectory;              // empty: the content folder this build was made from
    std::filesystem::path generatedDirectory;            // empty: the generated content of this build
    std::optional<std::filesystem::path> dataDirectory;  // where the settings store lives
    bool headless = true;
    RenderMode renderMode = RenderMode::Null;  // Windowed to play, Offscreen for headless pictures
    int width = 1280;                          // the window or the offscreen picture
    int height = 720;
};

// The game as one object: the settings store, the world with every system, the component types
// scene files may use, the layer table and the build list. The program and the scenario tests
// build the game the same way through it.
class GameRuntime {
public:
    explicit GameRuntime(GameRuntimeSettings settings);
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;
    ~GameRuntime();

    enum class Startup { Ready, ContentError, PlatformError };

    // Reads the content tables and installs the systems; says what failed, with a message.
    Startup Initialize(std::string& error);
    static constexpr int kBootSceneIndex = 0;
    // Loads the scene named (a name or a build index) as the first scene of the run. The boot
    // scene is loaded first, once per run, whatever the scene: it makes the objects that live for
    // the whole run and loads the settings; its own move to the start menu is then left out.
    bool LoadFirstScene(std::string_view scene, std::string& error);

    World& world() { return *world_; }
    KeyValueStore& store() { return *store_; }
    const GameRuntimeSettings& settings() const { return settings_; }
    const std::filesystem::path& dataDirectory() const { return dataDirectory_; }

    static std::filesystem::path DefaultContentDirectory();
    static std::filesystem::path DefaultGeneratedDirectory();

private:
    GameRuntimeSettings settings_;
    std::filesystem::path dataDirectory_;
    std::unique_ptr<KeyValueStore> store_;  // outlives the world, whose teardown may still save
    std::unique_ptr<ComponentRegistry> registry_;
    std::unique_ptr<World> world_;
    bool booted_ = false;  // the boot scene has been loaded
};

}  // namespace compline
