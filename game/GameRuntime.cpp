/*
 * Puts one run of the game together and starts it. The constructor settles the directories, opens
 * the settings store and makes the world; Initialize then registers the component types, reads the
 * content tables and installs the systems, returning at the first step that fails. LoadFirstScene
 * comes after that, because it looks scenes up in the build list that Initialize hands to the
 * world.
 */
#include "game/GameRuntime.h"

#include <cstdlib>

#include "game/GameComponents.h"
#include "game/flow/Analytics.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameReport.h"
#include "game/flow/SaveSystem.h"
#include "platform/anim/AnimationClipCache.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/BuildList.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/LayerTable.h"
#include "platform/core/World.h"
#include "platform/i18n/Localization.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiSystem.h"

namespace compline {

std::filesystem::path GameRuntime::DefaultContentDirectory() {
    // A variable that is set but empty counts as not set, so the path compiled into the build is
    // used.
    if (const char* overridden = std::getenv("COMPLINE_CONTENT_DIR");
        overridden != nullptr && *overridden != '\0') {
        return overridden;
    }
    return COMPLINE_CONTENT_DIR;
}

std::filesystem::path GameRuntime::DefaultGeneratedDirectory() {
    // The same rule with a variable of its own, so either directory can be redirected without the
    // other.
    if (const char* overridden = std::getenv("COMPLINE_GENERATED_DIR");
        overridden != nullptr && *overridden != '\0') {
        return overridden;
    }
    return COMPLINE_GENERATED_DIR;
}

// A directory given in the settings wins over the environment variable, which wins over the
// compiled-in path, because the defaults are asked for only when the field is empty.
GameRuntime::GameRuntime(GameRuntimeSettings settings) : settings_(std::move(settings)) {
    if (settings_.contentDirectory.empty()) settings_.contentDirectory = DefaultContentDirectory();
    if (settings_.generatedDirectory.empty()) settings_.generatedDirectory = DefaultGeneratedDirectory();
    dataDirectory_ = ResolveDataDirectory(settings_.dataDirectory);
    store_ = KeyValueStore::Open(dataDirectory_);
    registry_ = std::make_unique<ComponentRegistry>();
    world_ = std::make_unique<World>(settings_.seed);
    // The world gets a plain pointer and this object keeps the ownership, so the store must stay
    // alive until the world is gone.
    world_->SetStore(store_.get());
    world_->application().SetHeadless(settings_.headless);
    world_->application().RememberQualityLevelIn(dataDirectory_ / "quality_level");
}

// The world goes first, while the store it points to and the registry given to its content loader
// still exist. The explicit resets keep this order even if the members are declared in another
// one.
GameRuntime::~GameRuntime() {
    world_.reset();
    registry_.reset();
    store_.reset();
}

GameRuntime::Startup GameRuntime::Initialize(std::string& error) {
    RegisterAllComponents(*registry_);
    if (!LoadLayerTable(settings_.contentDirectory, error)) return Startup::ContentError;
    std::vector<SceneEntry> scenes;
    if (!LoadBuildList(settings_.contentDirectory, scenes, error)) return Startup::ContentError;
    // LoadFirstScene finds scenes by name and by index in this list, so nothing can be loaded
    // before this point.
    world_->SetBuildList(std::move(scenes));

    // The order of the systems is the order of their work within each step of the frame.
    InputSystem::Install(*world_);
    // The physics system is installed while the argument is evaluated, so it already exists when
    // its settings are read into it.
    if (!LoadPhysicsSettings(InstallPhysics(*world_), settings_.contentDirectory, error))
        return Startup::ContentError;
    InstallNavigation(*world_, dataDirectory_ / "navcache");
    AnimationClipCache::SetContentDirectory(settings_.contentDirectory);
    AudioClipCache::SetSearchDirectories({settings_.contentDirectory, settings_.generatedDirectory});
    TweenManager::Of(*world_);
    InstallAnimation(*world_);
    InstallLocalization(*world_, settings_.contentDirectory, dataDirectory_);
    InstallAudio(*world_, settings_.headless ? AudioOutput::Null() : AudioOutput::Device());
    UiSystem::Install(*world_, settings_.contentDirectory);  // draws the interface before the renderer
    RenderSettings render;
    render.mode = settings_.renderMode;
    render.width = settings_.width;
    render.height = settings_.height;
    render.contentDir = settings_.contentDirectory;
    render.nullPlanInterval = 3600;  // a headless run plans a frame a minute, for its report
    const Renderer& renderer = InstallRenderer(*world_, render);
    // A renderer running in another mode than the one asked for is how a failed start shows here;
    // it is a platform error, not a content error.
    if (renderer.mode() != settings_.renderMode) {
        error = "the renderer could not start (see the log above)";
        return Startup::PlatformError;
    }
    // Gamepads are opened for windowed play alone, and only once the renderer is known to run as
    // asked.
    if (settings_.renderMode == RenderMode::Windowed) InputSystem::Of(*world_)->OpenGamepads();
    Analytics::Install(*world_, dataDirectory_);
    AddGameReport(*world_);
    SaveSystem::Install(*world_);
    // The loader works with the registry filled at the top of this function, and the world loads
    // scenes through it from the call to SetSceneLoader on.
    ContentLoader& loader = world_->AddSystem<ContentLoader>(settings_.contentDirectory, *registry_);
    RegisterRenderSettings(loader);
    RegisterNavSettings(loader);
    world_->SetSceneLoader(loader.AsSceneLoader());
    return Startup::Ready;
}

bool GameRuntime::LoadFirstScene(const std::string_view scene, std::string& error) {
    const SceneEntry* entry = world_->FindScene(scene);
    if (entry == nullptr) {
        error = "no scene named '" + std::string(scene) + "' in the build list";
        return false;
    }
    // The boot scene makes what lives for the whole run (the scene flow, the sound and music
    // players) and loads the settings, whatever scene the run starts in.
    const SceneEntry* boot = world_->FindScene(kBootSceneIndex);
    if (boot == nullptr) {
        error = "the build list has no boot scene (build index 0)";
        return false;
    }
    // With the boot scene already loaded, or itself asked for, one load is enough. For example, a
    // first call for build index 3 loads scene 0 and then scene 3, and a second call for index 3
    // loads only scene 3.
    if (booted_ || entry->buildIndex == kBootSceneIndex) {
        booted_ = true;
        return world_->LoadSceneNow(*entry, error);
    }
    if (!world_->LoadSceneNow(*boot, error)) return false;
    // Set only after the boot scene has loaded, so a call that failed there tries the boot scene
    // again next time.
    booted_ = true;
    // The skip is asked for before the new behaviours are started, so the manager knows of it by
    // then. A boot scene without a manager is accepted.
    if (GameManager::instance != nullptr) GameManager::instance->SkipFirstMove();
    // The boot scene's objects get their start before the requested scene is loaded after them.
    world_->StartNewBehaviours();
    return world_->LoadSceneNow(*entry, error);
}

}  // namespace compline
