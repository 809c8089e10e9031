#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/FrameStats.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/System.h"
#include "platform/core/Time.h"
#include "platform/core/TimedCalls.h"
#include "platform/core/Trace.h"

namespace compline {

class KeyValueStore;

// Fills a freshly created scene from its file; returns false with a message on a content error.
using SceneLoader = std::function<bool(Scene& scene, const SceneEntry& entry, std::string& error)>;

// The running game: its clock, random engine, scenes, systems and the frame that drives them.
class World {
public:
    explicit World(std::uint32_t seed = 1);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // services
    Time& time() { return time_; }
    Random& random() { return random_; }
    Trace& trace() { return trace_; }
    Application& application() { return application_; }
    KeyValueStore& store() const;  // the settings store; the program sets it before the first frame
    void SetStore(KeyValueStore* store) { store_ = store; }
    bool hasStore() const { return store_ != nullptr; }

    // the frame
    void Step(double realDeltaSeconds);
    // The app went to the background (true) or came back (false): OnApplicationPause on every
    // active behaviour.
    void NotifyApplicationPause(bool paused);
    const FrameStats& frameStats() const { return frameStats_; }

    // scenes
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    void SetBuildList(std::vector<SceneEntry> entries) { buildList_ = std::move(entries); }
    const std::vector<SceneEntry>& buildList() const { return buildList_; }
    const SceneEntry* FindScene(std::string_view nameOrIndex) const;  // a name, or a build index as digits
    const SceneEntry* FindScene(int buildIndex) const;
    void SetSceneLoader(SceneLoader loader) { sceneLoader_ = std::move(loader); }
    void LoadScene(int buildIndex);         // at the end of this frame
    void LoadScene(std::string_view name);  // at the end of this frame
    bool LoadSceneNow(const SceneEntry& entry, std::string& error);
    // Gives the behaviours made since the last frame their Start now, as the next frame would:
    // a run that begins past the boot scene lets the boot scene's objects start first.
    void StartNewBehaviours() { RunPendingStarts(); }
    const std::string& contentError() const { return contentError_; }  // the last failed load
    int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    void RemoveSceneLoadedListener(int id);
    void DontDestroyOnLoad(GameObject& object);
    double lastLoadMilliseconds() const { return lastLoadMilliseconds_; }

    // destruction, carried out at the end of the frame in which the delay ends
    void Destroy(GameObject& object, float delay = 0.0f);
    void Destroy(Component& component, float delay = 0.0f);

    // finding, over the active and the kept objects
    GameObject* Find(std::string_view name) const;  // active objects only
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // systems
    template <typename T, typename... Args>
    T& AddSystem(Args&&... args);
    template <typename T>
    T* GetSystem() const;

    // report sections that game code adds
    void AddReportWriter(std::function<void(nlohmann::json&)> writer) {
        reportWriters_.push_back(std::move(writer));
    }
    void WriteReport(nlohmann::json& report) const;

    // the schedulers behind Behaviour's routines and timed calls
    RoutineScheduler& routines() { return routines_; }
    TimedCalls& timedCalls() { return timedCalls_; }
    std::size_t behaviourCount() const;

private:
    friend class GameObject;
    friend class Scene;
    friend class Behaviour;

    struct PendingDestroy {
        Ref<Object> target;
        double dueTime;
    };

    void RegisterBehaviour(Behaviour& behaviour);
    void UnregisterBehaviour(Behaviour& behaviour);
    void QueueStart(Behaviour& behaviour);
    void RunPendingStarts();
    void RunFixedSteps();
    void RunUpdates();
    void RunLateUpdates();
    void RunSystems(void (System::*phase)(), std::uint8_t quiet);
    void RunSystems(const std::function<void(System&)>& run, std::uint8_t quiet);
    void EndFrame();
    void CarryOutDestroys(bool all);
    void CarryOutSceneLoad();
    void CompactBehaviours();
    // The behaviours that may have their own hook for a per-frame phase, in creation order.
    enum Hook { kHookFixedUpdate, kHookUpdate, kHookLateUpdate, kHookCount };
    const std::vector<std::uint32_t>& HookList(Hook hook);
    static bool MayRun(const Behaviour& behaviour, Hook hook);
    template <typename Call>
    void RunHook(Hook hook, Call call);
    void ForEachScene(const std::function<void(Scene&)>& visit) const;
    void AddTiming(std::string_view category, std::chrono::steady_clock::duration spent);

    Time time_;
    Random random_;
    Trace trace_;
    Application application_;
    KeyValueStore* store_ = nullptr;
    RoutineScheduler routines_;
    TimedCalls timedCalls_;

    std::vector<std::unique_ptr<System>> systems_;
    mutable std::unordered_map<std::type_index, System*> systemsByType_;

    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<Scene> activeScene_;
    std::vector<SceneEntry> buildList_;
    SceneLoader sceneLoader_;
    std::optional<SceneEntry> pendingLoad_;
    std::string contentError_;
    std::vector<std::pair<int, std::function<void(Scene&)>>> sceneLoadedListeners_;
    int nextListenerId_ = 1;
    double lastLoadMilliseconds_ = 0.0;

    std::vector<Behaviour*> behaviours_;  // in creation order; null where one was destroyed
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<PendingDestroy> pendingDestroys_;
    bool behavioursNeedCompaction_ = false;
    // indices into behaviours_ of those not known to leave a hook to the base; rebuilt after a compaction
    std::vector<std::uint32_t> hookLists_[kHookCount];
    bool hookListsStale_ = true;

    FrameStats frameStats_;
    FrameTimes currentFrame_;
    std::vector<std::function<void(nlohmann::json&)>> reportWriters_;
};

// templates

template <typename T>
T* World::FindObjectOfType(const bool includeInactive) const {
    T* found = nullptr;
    ForEachScene([&](Scene& scene) {
        for (const auto& object : scene.objects()) {
            if (found != nullptr) return;
            if (object->isDestroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
            found = object->GetComponent<T>();
        }
    });
    return found;
}

template <typename T>
std::vector<T*> World::FindObjectsOfType(const bool includeInactive) const {
    std::vector<T*> found;
    ForEachScene([&](Scene& scene) {
        for (const auto& object : scene.objects()) {
            if (object->isDestroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
            for (T* component : object->GetComponents<T>())
                found.push_back(component);
        }
    });
    return found;
}

template <typename T, typename... Args>
T& World::AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *system;
    systems_.push_back(std::move(system));
    systemsByType_[std::type_index(typeid(T))] = &added;
    return added;
}

template <typename T>
T* World::GetSystem() const {
    const auto known = systemsByType_.find(std::type_index(typeid(T)));
    if (known != systemsByType_.end()) return static_cast<T*>(known->second);
    for (const auto& system : systems_) {
        if (auto* typed = dynamic_cast<T*>(system.get())) {
            systemsByType_[std::type_index(typeid(T))] = typed;
            return typed;
        }
    }
    return nullptr;
}

// Free functions that read like the engine's own.
inline void Destroy(GameObject& object, const float delay = 0.0f) {
    object.world().Destroy(object, delay);
}
inline void Destroy(Component& component, const float delay = 0.0f) {
    component.world().Destroy(component, delay);
}

}  // namespace compline
