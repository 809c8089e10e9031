/*
 * Runs the frame and owns the scenes, systems and deferred work. Step advances the clock, then
 * runs fixed steps, starts, updates, routines, timed calls, late updates and rendering, with the
 * system phases in between. Destroy and LoadScene only record requests, which EndFrame carries out
 * after the hooks have run. Behaviours sit in a registry whose freed slots become null; the hook
 * lists hold indexes into it, so slots are closed up only at the end of the frame.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace compline {
namespace {
using Clock = std::chrono::steady_clock;

double Milliseconds(const Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Measures a stretch of the frame into one category of the frame times.
class Stopwatch {
public:
    Stopwatch() : start_(Clock::now()) {}
    // Returns the time since the last lap and restarts from the same clock reading, so no time is
    // lost between laps.
    Clock::duration Lap() {
        const Clock::time_point now = Clock::now();
        const Clock::duration spent = now - start_;
        start_ = now;
        return spent;
    }

private:
    Clock::time_point start_;
};
}  // namespace

// Both scenes exist from the start, so code may use the active scene before a load; its index -1
// matches no build entry.
World::World(const std::uint32_t seed)
    : random_(seed),
      trace_(time_),
      routines_(time_),
      timedCalls_(time_),
      persistentScene_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)),
      activeScene_(std::make_unique<Scene>(*this, "", -1)) {}

World::~World() {
    // Scenes go first, while routines, timed calls and systems still exist for whatever the
    // objects' OnDestroy calls reach.
    activeScene_->DestroyAll();
    persistentScene_->DestroyAll();
    routines_.Clear();
    timedCalls_.Clear();
    systems_.clear();
}

KeyValueStore& World::store() const {
    assert(store_ != nullptr && "the settings store is set before the first frame");
    return *store_;
}

// the frame

void World::Step(const double realDeltaSeconds) {
    const Clock::time_point frameStart = Clock::now();
    currentFrame_ = FrameTimes{};
    time_.BeginFrame(realDeltaSeconds);

    RunSystems(&System::BeginFrame, System::kQuietBeginFrame);
    RunFixedSteps();

    Stopwatch update;
    // Before the updates, so that a behaviour queued earlier gets Start ahead of its first Update.
    RunPendingStarts();
    RunUpdates();
    routines_.ResumeDue();
    timedCalls_.RunDue();
    AddTiming("update", update.Lap());
    RunSystems(&System::AfterUpdate, System::kQuietAfterUpdate);
    RunSystems(&System::Animate, System::kQuietAnimate);
    // This lap is thrown away: RunSystems has already booked the time of the two phases above.
    update.Lap();
    RunLateUpdates();
    AddTiming("update", update.Lap());
    RunSystems(&System::Render, System::kQuietRender);
    EndFrame();

    // Measured over the whole frame, so it also includes work that no category counts.
    currentFrame_.milliseconds[0] = Milliseconds(Clock::now() - frameStart);
    frameStats_.Add(currentFrame_);
}

void World::NotifyApplicationPause(const bool paused) {
    // Behaviours registered by a callback lie beyond this count and are not told; null slots
    // belong to unregistered ones.
    const std::size_t count = behaviours_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[i];
        if (behaviour != nullptr && behaviour->isActiveAndEnabled()) behaviour->OnApplicationPause(paused);
    }
}

void World::RunFixedSteps() {
    // Time left over carries into later frames: from 0, a 0.05 s frame runs steps at 0.02 and 0.04
    // and keeps 0.01.
    while (time_.NextFixedStep()) {
        Stopwatch step;
        // Repeated for each step, so behaviours made in one step can start before the next step's
        // FixedUpdate.
        RunPendingStarts();
        RunHook(kHookFixedUpdate, [](Behaviour& behaviour) { behaviour.FixedUpdate(); });
        AddTiming("update", step.Lap());
        const float deltaTime = time_.fixedDeltaTime();
        RunSystems([deltaTime](System& system) { system.FixedStep(deltaTime); }, System::kQuietFixedStep);
    }
    time_.EndFixedSteps();
}

void World::RunUpdates() {
    RunHook(kHookUpdate, [](Behaviour& behaviour) { behaviour.Update(); });
}

void World::RunLateUpdates() {
    RunHook(kHookLateUpdate, [](Behaviour& behaviour) { behaviour.LateUpdate(); });
}

// Behaviours made while the hook runs start with the next one.
template <typename Call>
void World::RunHook(const Hook hook, Call call) {
    const std::vector<std::uint32_t>& list = HookList(hook);
    // The list may grow while hooks run, so the loop uses indexes and a count taken beforehand.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours_[list[i]];
        // The quiet flag is tested again because it can be set after the list was built; the entry
        // stays listed until the next rebuild.
        if (behaviour != nullptr && MayRun(*behaviour, hook) && behaviour->started_ &&
            behaviour->isActiveAndEnabled())
            call(*behaviour);
    }
}

bool World::MayRun(const Behaviour& behaviour, const Hook hook) {
    static constexpr std::uint8_t kQuiet[kHookCount] = {Behaviour::kQuietFixedUpdate, Behaviour::kQuietUpdate,
                                                        Behaviour::kQuietLateUpdate};
    return (behaviour.quietHooks_ & kQuiet[hook]) == 0;
}

const std::vector<std::uint32_t>& World::HookList(const Hook hook) {
    // Rebuilt only after compaction has shifted the indexes. Walking the registry in order keeps
    // each list in registration order.
    if (hookListsStale_) {
        hookListsStale_ = false;
        for (int h = 0; h < kHookCount; ++h) {
            std::vector<std::uint32_t>& list = hookLists_[h];
            list.clear();
            for (std::size_t i = 0; i < behaviours_.size(); ++i) {
                if (behaviours_[i] != nullptr && MayRun(*behaviours_[i], static_cast<Hook>(h)))
                    list.push_back(static_cast<std::uint32_t>(i));
            }
        }
    }
    return hookLists_[hook];
}

void World::RunSystems(void (System::*phase)(), const std::uint8_t quiet) {
    RunSystems([phase](System& system) { (system.*phase)(); }, quiet);
}

// The clock is read only where the category changes from one system to the next, and systems that
// leave the phase to the base are skipped.
void World::RunSystems(const std::function<void(System&)>& run, const std::uint8_t quiet) {
    // Stays empty when every system is skipped, so the clock is not read at all. For categories
    // physics, physics, nav it is read three times: at the start, at the change to nav and at the
    // end.
    std::optional<Stopwatch> watch;
    std::string_view timing;
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        System& system = *systems_[i];
        // The base phase sets this flag when first called, so a system that does not override it
        // is called once and then passed over.
        if ((system.quietPhases_ & quiet) != 0) continue;
        const std::string_view category = system.timingCategory();
        if (!watch) {
            watch.emplace();
        } else if (category != timing) {
            AddTiming(timing, watch->Lap());
        }
        timing = category;
        run(system);
    }
    if (watch) AddTiming(timing, watch->Lap());
}

void World::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    // Starts may queue more starts; those wait for the next call.
    std::vector<Ref<Behaviour>> due;
    // Taking the whole queue leaves an empty one for new requests and keeps them from disturbing
    // this loop.
    due.swap(pendingStart_);
    for (const Ref<Behaviour>& queued : due) {
        Behaviour* behaviour = queued.get();
        // The same behaviour may be queued more than once; started_ lets only its first usable
        // entry through.
        if (behaviour == nullptr || behaviour->started_ || behaviour->destroyed_) continue;
        if (!behaviour->isActiveAndEnabled()) continue;  // queued again by its next OnEnable
        // Set before the call, so a nested pass cannot start it a second time.
        behaviour->started_ = true;
        behaviour->Start();
    }
}

void World::QueueStart(Behaviour& behaviour) {
    pendingStart_.emplace_back(&behaviour);
}

void World::AddTiming(const std::string_view category, const Clock::duration spent) {
    currentFrame_.milliseconds[FrameTimes::IndexOf(category.empty() ? "update" : category)] +=
        Milliseconds(spent);
}

void World::EndFrame() {
    // Destruction comes before the scene load, and compaction comes last, when no loop of this
    // frame still relies on registry indexes.
    CarryOutDestroys(false);
    CarryOutSceneLoad();
    RunSystems(&System::EndOfFrame, System::kQuietEndOfFrame);
    if (behavioursNeedCompaction_) CompactBehaviours();
}

// behaviours

void World::RegisterBehaviour(Behaviour& behaviour) {
    behaviour.registryIndex_ = behaviours_.size();
    behaviours_.push_back(&behaviour);
    // A stale list will be rebuilt from the registry, which already holds this behaviour;
    // otherwise it is appended, which keeps the order.
    if (hookListsStale_) return;
    for (int h = 0; h < kHookCount; ++h) {
        if (MayRun(behaviour, static_cast<Hook>(h)))
            hookLists_[h].push_back(static_cast<std::uint32_t>(behaviour.registryIndex_));
    }
}

void World::UnregisterBehaviour(Behaviour& behaviour) {
    // The slot must still hold this very behaviour, so a repeated call cannot clear another one's
    // place.
    if (behaviour.registryIndex_ < behaviours_.size() &&
        behaviours_[behaviour.registryIndex_] == &behaviour) {
        // Nulling keeps every other index valid for hook loops that may be running now.
        behaviours_[behaviour.registryIndex_] = nullptr;
        behavioursNeedCompaction_ = true;
    }
}

void World::CompactBehaviours() {
    behavioursNeedCompaction_ = false;
    // Later entries move down: in A, null, B, the index of B goes from 2 to 1. The stored indexes
    // are renewed and the hook lists marked stale for that reason.
    std::erase(behaviours_, nullptr);
    for (std::size_t i = 0; i < behaviours_.size(); ++i)
        behaviours_[i]->registryIndex_ = i;
    hookListsStale_ = true;
}

std::size_t World::behaviourCount() const {
    return static_cast<std::size_t>(
        std::count_if(behaviours_.begin(), behaviours_.end(),
                      [](const Behaviour* behaviour) { return behaviour != nullptr; }));
}

// destruction

void World::Destroy(GameObject& object, const float delay) {
    // Even with no delay the object lives until the end of the frame. The Ref turns empty if it is
    // destroyed sooner, and the request then lapses.
    pendingDestroys_.push_back(
        PendingDestroy{Ref<Object>(&object), time_.timeAsDouble() + std::max(0.0f, delay)});
}

void World::Destroy(Component& component, const float delay) {
    pendingDestroys_.push_back(
        PendingDestroy{Ref<Object>(&component), time_.timeAsDouble() + std::max(0.0f, delay)});
}

void World::CarryOutDestroys(const bool all) {
    bool destroyedAny = false;
    // OnDestroy may ask for more destruction; those join the list and are seen in this pass.
    for (std::size_t i = 0; i < pendingDestroys_.size(); ++i) {
        // The all flag ignores due times; a scene load uses it to empty the list.
        if (!all && pendingDestroys_[i].dueTime > time_.timeAsDouble() + 1e-6) continue;
        Object* target = pendingDestroys_[i].target.get();
        // Cleared before destroying, so the entry counts as done even if OnDestroy leads back
        // here, and the sweep below drops it.
        pendingDestroys_[i].target.Reset();
        if (target == nullptr) continue;
        if (auto* object = dynamic_cast<GameObject*>(target)) {
            object->DestroyNow();
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            // Only the component goes; its game object stays.
            component->gameObject().RemoveComponentNow(*component);
        }
        destroyedAny = true;
    }
    std::erase_if(pendingDestroys_, [](const PendingDestroy& pending) { return !pending.target; });
    if (destroyedAny) {
        // Memory is released once, after the loop, so objects marked destroyed remain readable
        // while other OnDestroy calls run.
        persistentScene_->FreeDestroyed();
        activeScene_->FreeDestroyed();
    }
}

// scenes

const SceneEntry* World::FindScene(const int buildIndex) const {
    for (const SceneEntry& entry : buildList_) {
        // The test for a negative index keeps -1 from matching the test scenes, which all carry
        // it.
        if (entry.buildIndex == buildIndex && buildIndex >= 0) return &entry;
    }
    return nullptr;
}

const SceneEntry* World::FindScene(const std::string_view nameOrIndex) const {
    for (const SceneEntry& entry : buildList_) {
        // Names win over numbers: "3" finds a scene named "3" before the one with build index 3.
        if (entry.name == nameOrIndex) return &entry;
    }
    int index = -1;
    const auto [end, error] =
        std::from_chars(nameOrIndex.data(), nameOrIndex.data() + nameOrIndex.size(), index);
    // The whole text must be a number, so "3a" finds nothing.
    if (error == std::errc() && end == nameOrIndex.data() + nameOrIndex.size()) return FindScene(index);
    return nullptr;
}

void World::LoadScene(const int buildIndex) {
    const SceneEntry* entry = FindScene(buildIndex);
    if (entry == nullptr) {
        Log::Error("no scene with build index ", buildIndex);
        return;
    }
    // A copy, so the request does not depend on the build list staying unchanged. A second request
    // in the same frame replaces the first.
    pendingLoad_ = *entry;
}

void World::LoadScene(const std::string_view name) {
    const SceneEntry* entry = FindScene(name);
    if (entry == nullptr) {
        Log::Error("no scene named '", name, "'");
        return;
    }
    pendingLoad_ = *entry;
}

void World::CarryOutSceneLoad() {
    if (!pendingLoad_) return;
    // Copied and cleared first, so a LoadScene called while this scene wakes is kept for the next
    // frame's end.
    const SceneEntry entry = *pendingLoad_;
    pendingLoad_.reset();
    std::string error;
    if (!LoadSceneNow(entry, error)) Log::Error(error);
}

bool World::LoadSceneNow(const SceneEntry& entry, std::string& error) {
    const Clock::time_point start = Clock::now();
    // Systems hear of the unloading while the old objects still exist, so they can let go of them.
    for (const auto& system : systems_)
        system->OnSceneUnloading(*activeScene_);
    activeScene_->DestroyAll();
    CarryOutDestroys(true);
    activeScene_ = std::make_unique<Scene>(*this, entry.name, entry.buildIndex);
    if (sceneLoader_) {
        // Holds back lifecycle calls until the file is fully read. Without a loader the scene
        // stays empty and EndLoading returns at once.
        activeScene_->BeginLoading();
        if (!sceneLoader_(*activeScene_, entry, error)) {
            contentError_ = error;
            // The half-filled scene gives way to an empty one of the same name, so activeScene_
            // still points to a scene. OnSceneLoaded and the listeners are not called.
            activeScene_ = std::make_unique<Scene>(*this, entry.name, entry.buildIndex);
            return false;
        }
    }
    // Objects wake here, so systems and listeners are told about a scene that is already awake.
    activeScene_->EndLoading();
    for (const auto& system : systems_)
        system->OnSceneLoaded(*activeScene_);
    lastLoadMilliseconds_ = Milliseconds(Clock::now() - start);
    trace_.Emit("scene", {{"name", entry.name}, {"index", entry.buildIndex}});
    const auto listeners = sceneLoadedListeners_;  // a listener may add or remove listeners
    for (const auto& [id, listener] : listeners)
        listener(*activeScene_);
    return true;
}

int World::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    // Ids count upward and are not handed out again after removal, so an old id cannot remove a
    // newer listener.
    const int id = nextListenerId_++;
    sceneLoadedListeners_.emplace_back(id, std::move(listener));
    return id;
}

void World::RemoveSceneLoadedListener(const int id) {
    std::erase_if(sceneLoadedListeners_, [id](const auto& entry) { return entry.first == id; });
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The whole hierarchy moves, even when called on a child, so parent and children stay in one
    // scene.
    GameObject& root = object.transform().root().gameObject();
    if (&root.scene() == persistentScene_.get()) return;
    Scene& from = root.scene();
    // The list grows while it is walked, level by level, and is complete before ownership changes,
    // since Release alters the scene's object list.
    std::vector<GameObject*> subtree{&root};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->transform().children())
            subtree.push_back(&child->gameObject());
    }
    for (GameObject* member : subtree) {
        if (std::unique_ptr<GameObject> owned = from.Release(*member))
            persistentScene_->Adopt(std::move(owned));
    }
}

// finding

void World::ForEachScene(const std::function<void(Scene&)>& visit) const {
    // The persistent scene comes first, so its objects win when Find meets the same name in both
    // scenes.
    visit(*persistentScene_);
    visit(*activeScene_);
}

GameObject* World::Find(const std::string_view name) const {
    GameObject* found = nullptr;
    ForEachScene([&](Scene& scene) {
        for (const auto& object : scene.objects()) {
            // Inactive objects are not found. The first match is kept; later ones fail the null
            // test.
            if (found == nullptr && !object->isDestroyed() && object->activeInHierarchy() &&
                object->name() == name) {
                found = object.get();
            }
        }
    });
    return found;
}

GameObject* World::FindWithTag(const std::string_view tag) const {
    // Shares the full search, so the result is the first object of that list, in the same order.
    const std::vector<GameObject*> tagged = FindGameObjectsWithTag(tag);
    return tagged.empty() ? nullptr : tagged.front();
}

std::vector<GameObject*> World::FindGameObjectsWithTag(const std::string_view tag) const {
    std::vector<GameObject*> found;
    ForEachScene([&](Scene& scene) {
        for (const auto& object : scene.objects()) {
            if (!object->isDestroyed() && object->activeInHierarchy() && object->CompareTag(tag)) {
                found.push_back(object.get());
            }
        }
    });
    return found;
}

// report

void World::WriteReport(nlohmann::json& report) const {
    // Systems write before the added writers, which therefore see the systems' sections and can
    // extend them.
    for (const auto& system : systems_)
        system->WriteReport(report);
    for (const auto& writer : reportWriters_)
        writer(report);
}

}  // namespace compline
