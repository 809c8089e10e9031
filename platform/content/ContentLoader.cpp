/*
 * Builds scenes and prefab instances from JSON by handing them to a SceneBuilder, which calls back
 * into ReadPrefab for the prefabs it needs. A scene load checks the settings sections, builds the
 * objects, runs the settings handlers and only then records whose settings are kept. A run-time
 * instance uses the same builder, but puts the scene into loading mode itself when needed and
 * discards its own objects on failure. Both paths share one cache of parsed prefab files and turn
 * exceptions into error messages.
 */
#include "platform/content/ContentLoader.h"

#include <algorithm>

#include <cassert>
#include <exception>

#include "platform/content/SceneBuilder.h"
#include "platform/core/Log.h"

namespace compline {

// Keeps only a reference to the registry, which therefore has to outlive the loader.
ContentLoader::ContentLoader(std::filesystem::path contentDir, const ComponentRegistry& registry)
    : contentDir_(std::move(contentDir)), registry_(registry) {}

// scenes

bool ContentLoader::LoadScene(Scene& scene, const std::string_view file, std::string& error) {
    assert(scene.isLoading() && "objects of a scene file wake only once the whole file is in");
    // The old settings go before anything can fail, so after a failed load SceneSettings gives
    // null instead of values from the scene before.
    settingsScene_ = nullptr;
    settings_ = nlohmann::json::object();
    // Nothing may throw out of a load: a settings handler or a setter that throws is a content error
    // of this file too.
    try {
        ContentDocument document;
        if (!ReadContentFile(contentDir_, file, document, error)) return false;
        if (!document.json.is_object()) {
            error = document.label + ": " + Expected("an object", document.json);
            return false;
        }
        if (const auto unknown = FindUnknownKey(document.json, {"settings", "objects"})) {
            error = document.label + ": unknown key '" + *unknown + "'";
            return false;
        }
        // Unknown sections are refused before an object is built; ApplySettings relies on this
        // check when it looks up its handlers.
        if (!CheckSettings(document, error)) return false;
        SceneBuilder builder(scene, registry_, [this](const std::string_view prefab, std::string& message) {
            return ReadPrefab(prefab, message);
        });
        if (!builder.AddObjects(document, error) || !builder.Finish(error)) return false;
        if (!ApplySettings(document, scene, error)) return false;
        // The section is moved out only now because ApplySettings still reads it from the
        // document. settingsScene_ is set last, so it never points to a scene whose load failed.
        if (document.json.contains("settings")) settings_ = std::move(document.json.at("settings"));
        settingsScene_ = &scene;
        return true;
    } catch (const std::exception& fault) {
        error = ContentLabel(contentDir_, file) + ": " + DescribeFault(fault);
        return false;
    }
}

SceneLoader ContentLoader::AsSceneLoader() {
    // The returned function holds this loader by pointer and must not be called after the loader
    // is gone.
    return [this](Scene& scene, const SceneEntry& entry, std::string& error) {
        return LoadScene(scene, entry.path, error);
    };
}

void ContentLoader::AddSettingsHandler(std::string section, SettingsHandler handler) {
    assert(handler && !settingsHandlers_.contains(section) && "one handler per settings section");
    settingsHandlers_[std::move(section)] = std::move(handler);
}

const nlohmann::json* ContentLoader::SceneSettings(const Scene& scene, const std::string_view section) const {
    // The result points into settings_, so it is good only until the next LoadScene or until this
    // scene unloads.
    if (&scene != settingsScene_) return nullptr;
    const auto found = settings_.find(section);
    return found != settings_.end() ? &*found : nullptr;
}

bool ContentLoader::CheckSettings(const ContentDocument& document, std::string& error) const {
    const auto settings = document.json.find("settings");
    if (settings == document.json.end()) return true;
    if (!settings->is_object()) {
        error = document.label + ": settings: " + Expected("an object", *settings);
        return false;
    }
    for (const auto& [section, value] : settings->items()) {
        if (!settingsHandlers_.contains(section)) {
            error = document.label + ": settings: unknown section '" + section + "'";
            return false;
        }
    }
    return true;
}

bool ContentLoader::ApplySettings(const ContentDocument& document, Scene& scene, std::string& error) const {
    const auto settings = document.json.find("settings");
    if (settings == document.json.end()) return true;
    for (const auto& [section, value] : settings->items()) {
        std::string detail;
        // The lookup needs no test for a missing handler, since CheckSettings has passed. The
        // first handler that fails ends the loop, and those that ran before it are not undone
        // here.
        if (!settingsHandlers_.find(section)->second(value, scene, detail)) {
            error = document.label + ": settings '" + section + "': " + detail;
            return false;
        }
    }
    return true;
}

void ContentLoader::OnSceneUnloading(Scene& scene) {
    // Scenes are told apart by address alone. Forgetting the pointer here keeps a later scene at
    // the same address from being taken for this one.
    if (&scene != settingsScene_) return;
    settingsScene_ = nullptr;
    settings_ = nlohmann::json::object();
}

// prefabs at run time

GameObject* ContentLoader::Instantiate(World& world, const std::string_view prefab, const Vector3& position,
                                       const Quaternion& rotation, Transform* parent) {
    Scene& scene = parent != nullptr ? parent->gameObject().scene() : world.activeScene();
    // In a scene that is loading, the load wakes the instance with everything else.
    const bool wakeNow = !scene.isLoading();
    // Loading mode keeps the new objects asleep until the parent and pose are set, so an Awake
    // already sees the final place. EndLoading below also runs after a failed build, or the scene
    // would stay in loading mode.
    if (wakeNow) scene.BeginLoading();
    std::string error;
    GameObject* const root = BuildInstance(scene, prefab, error);
    if (root != nullptr) {
        if (parent != nullptr) root->transform().SetParent(parent, false);
        root->transform().SetPositionAndRotation(position, rotation);
    }
    if (wakeNow) scene.EndLoading();
    if (root == nullptr) Log::Error(error);
    return root;
}

GameObject* ContentLoader::BuildInstance(Scene& scene, const std::string_view prefab, std::string& error) {
    // The builder lives outside the try block because its list of created objects is still needed
    // after an exception.
    SceneBuilder builder(scene, registry_, [this](const std::string_view name, std::string& message) {
        return ReadPrefab(name, message);
    });
    GameObject* root = nullptr;
    try {
        root = builder.AddPrefabInstance(prefab, error);
        // An instance that fails in Finish counts as not built: clearing root sends its objects to
        // Discard, before Instantiate can end the loading mode and wake them.
        if (root != nullptr && !builder.Finish(error)) root = nullptr;
    } catch (const std::exception& fault) {
        error = "Instantiate '" + std::string(prefab) + "': " + DescribeFault(fault);
        root = nullptr;
    }
    if (root == nullptr) Discard(builder.created());
    return root;
}

void ContentLoader::Discard(const std::vector<GameObject*>& objects) {
    // The half-built objects never woke: free them at once, from the top of each built subtree.
    std::vector<GameObject*> tops;
    // The tops are collected before anything is freed, because the test reads parents that must
    // still exist. For a root with a child and a grandchild, only the root has no parent in the
    // list, so there is one discard.
    for (GameObject* const object : objects) {
        const Transform* parent = object->transform().parent();
        const bool parentBuiltToo = parent != nullptr && std::find(objects.begin(), objects.end(),
                                                                   &parent->gameObject()) != objects.end();
        if (!parentBuiltToo) tops.push_back(object);
    }
    for (GameObject* const top : tops)
        top->scene().DiscardUnawakened(*top);
}

// files

const ContentDocument* ContentLoader::ReadPrefab(const std::string_view prefab, std::string& error) {
    // A file that failed to read is not cached, so the next request tries it again.
    if (const auto cached = prefabs_.find(prefab); cached != prefabs_.end()) return cached->second.get();
    auto document = std::make_unique<ContentDocument>();
    if (!ReadContentFile(contentDir_, "prefabs/" + std::string(prefab) + ".json", *document, error)) {
        return nullptr;
    }
    const ContentDocument* const read = document.get();
    prefabs_.emplace(std::string(prefab), std::move(document));
    return read;
}

void ContentLoader::ForgetCachedPrefabs() {
    // Pointers handed out by ReadPrefab die here, so this must not run while a builder still reads
    // one.
    prefabs_.clear();
}

GameObject* Instantiate(World& world, const std::string_view prefab, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
    ContentLoader* const loader = world.GetSystem<ContentLoader>();
    if (loader == nullptr) {
        Log::Error("Instantiate '", prefab, "': the world has no content loader");
        return nullptr;
    }
    return loader->Instantiate(world, prefab, position, rotation, parent);
}

}  // namespace compline
