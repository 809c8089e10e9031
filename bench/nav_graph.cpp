// The navigation graph: building it, loading it from the cache, and the queries the Nun makes, on
// the level files (nav_test and the school when it is there) and on a school-sized level built here.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "game/GameComponents.h"
#include "game/nun/NunComponents.h"
#include "game/nun/PositionBehaviour.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/LayerTable.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"

namespace compline {
namespace {

// Gives an empty folder: the process id keeps runs at the same time apart, `what` keeps the levels
// of one run apart, and anything left under that name is deleted first. Whoever asks for the
// folder removes it again.
std::filesystem::path BenchFolder(const std::string& what) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("compline-bench-nav-" + std::to_string(getpid()) + "-" + what);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// A level file loaded with its graph, read with every component type and settings section a level
// may name.
class BenchLevel {
public:
    // Everything the loader needs is in place before the scene is read: component types, layer
    // table, settings sections and navigation. A failure is logged and kept in loaded_, which
    // ready() reports later.
    explicit BenchLevel(const std::string& scene) : cache_(BenchFolder(scene)) {
        RegisterAllComponents(registry_);
        // RegisterAllComponents may already have brought these types, so each group is added only
        // if one of its members is missing.
        if (registry_.Find("BoxCollider") == nullptr) RegisterPhysicsComponents(registry_);
        if (registry_.Find("NavMeshSource") == nullptr) RegisterNavComponents(registry_);
        if (registry_.Find("PositionBehaviour") == nullptr) RegisterNunComponents(registry_);
        std::string error;
        if (!LoadLayerTable(COMPLINE_CONTENT_DIR, error)) Log::Error(error);
        ContentLoader& loader = world_.AddSystem<ContentLoader>(COMPLINE_CONTENT_DIR, registry_);
        RegisterRenderSettings(loader);
        RegisterNavSettings(loader);
        // Installed with the cache folder before the level loads, so that loading can leave a
        // graph there; NavCacheLoad depends on that.
        navigation_ = &InstallNavigation(world_, cache_);
        world_.SetSceneLoader(loader.AsSceneLoader());
        loaded_ = world_.LoadSceneNow(SceneEntry{-1, scene, "scenes/" + scene + ".json"}, error);
        if (!loaded_) Log::Error(error);
    }
    // The folder goes with the level, so each benchmark starts from an empty cache.
    ~BenchLevel() { std::filesystem::remove_all(cache_); }

    // Marks the benchmark as failed when there is nothing to measure. The caller has to return on
    // false without entering its timing loop.
    bool ready(benchmark::State& state) const {
        if (loaded_ && navigation_->hasGraph()) return true;
        state.SkipWithError("the level did not load with a navigation graph");
        return false;
    }
    World& world() { return world_; }
    NavigationSystem& navigation() const { return *navigation_; }

private:
    std::filesystem::path cache_;
    ComponentRegistry registry_;  // outlives the world
    World world_;
    NavigationSystem* navigation_ = nullptr;
    bool loaded_ = false;
};

// Two walkable points joined by a path.
struct Route {
    // Both ends stay at the origin when LongestRoute finds no pair.
    Vector3 from{0.0f};
    Vector3 to{0.0f};
};

// The two place markers of a level farthest apart that a path joins: the Nun's longest walk.
Route LongestRoute(BenchLevel& level) {
    // Compares each marker with each marker by straight distance, not by the length of the path
    // between them. This is set-up work and runs before the timing.
    std::vector<Vector3> places;
    for (const PositionBehaviour* marker : level.world().FindObjectsOfType<PositionBehaviour>()) {
        places.push_back(marker->transform().position());
    }
    const NavigationSystem& navigation = level.navigation();
    Route longest;
    // Below any real distance, so that even a marker paired with itself, at distance 0, is
    // accepted when there is nothing better.
    float farthest = -1.0f;
    for (const Vector3& a : places) {
        for (const Vector3& b : places) {
            const auto from = navigation.Nearest(a);
            const auto to = navigation.Nearest(b);
            // A marker with no walkable node near it, or in a part of the level that cannot be
            // reached, drops out here.
            if (!from || !to || !navigation.IsPathPossible(from->node, to->node)) continue;
            // The strict comparison keeps the first pair found, so the same pair in the other
            // direction does not replace it.
            if (Math::Distance(a, b) > farthest) {
                farthest = Math::Distance(a, b);
                longest = Route{a, b};
            }
        }
    }
    return longest;
}

// Times a full build of a level's graph.
void NavBuild(benchmark::State& state, const std::string& scene) {
    BenchLevel level(scene);
    if (!level.ready(state)) return;
    // The level's load had a cache folder. Without this line the timed builds could read the graph
    // from there, which is what NavCacheLoad measures.
    level.navigation().SetCacheDirectory({});
    for (auto _ : state)
        benchmark::DoNotOptimize(level.navigation().Build(level.world().activeScene()));
    state.counters["tiles"] = level.navigation().tileCount();
    state.counters["polys"] = level.navigation().polygonCount();
}

// Makes the same call as NavBuild but leaves the cache folder set, so the graph saved when the
// level loaded is read back.
void NavCacheLoad(benchmark::State& state, const std::string& scene) {
    BenchLevel level(scene);
    if (!level.ready(state)) return;
    for (auto _ : state)
        benchmark::DoNotOptimize(level.navigation().Build(level.world().activeScene()));
    // Guards the meaning of the number: if the last build did not use the cache, the time would be
    // that of a full build.
    if (!level.navigation().fromCache()) state.SkipWithError("the graph did not come from the cache");
}

void NavNearest(benchmark::State& state, const std::string& scene) {
    BenchLevel level(scene);
    if (!level.ready(state)) return;
    const Route route = LongestRoute(level);
    // Argument 0 searches walkable nodes only, 1 searches all of them.
    const NodeFilter filter = state.range(0) == 0 ? NodeFilter::Walkable : NodeFilter::All;
    for (auto _ : state)
        benchmark::DoNotOptimize(level.navigation().Nearest(route.to, filter));
}

void NavPathPossible(benchmark::State& state, const std::string& scene) {
    BenchLevel level(scene);
    if (!level.ready(state)) return;
    const Route route = LongestRoute(level);
    const NavigationSystem& navigation = level.navigation();
    // Each pass includes both lookups, because a caller that starts from positions has to find the
    // nodes first.
    for (auto _ : state) {
        const auto from = navigation.Nearest(route.from);
        const auto to = navigation.Nearest(route.to);
        benchmark::DoNotOptimize(from && to && navigation.IsPathPossible(from->node, to->node));
    }
}

void NavFindPath(benchmark::State& state, const std::string& scene) {
    BenchLevel level(scene);
    if (!level.ready(state)) return;
    const Route route = LongestRoute(level);
    // Kept outside the loop, so that the counters below can describe the last path found.
    NavPath path;
    for (auto _ : state)
        path = level.navigation().FindPath(route.from, route.to);
    state.counters["corners"] = static_cast<double>(path.corners.size());
    state.counters["metres"] = path.Length();
}

// A level of the school's size: two floors of 60 by 40 m, each cut into rooms of 6 by 8 m by walls
// with a doorway in each, and stairs up through a well in a corner room.
void BuildSchoolSizedLevel(World& world) {
    Scene& scene = world.activeScene();
    // Takes the centre and the full extents of a part, not half of them.
    const auto box = [&](const Vector3& centre, const Vector3& size, const NavShape shape = NavShape::Box) {
        GameObject& object = scene.CreateGameObject("Part");
        object.transform().SetPosition(centre);
        NavMeshSource& source = object.AddComponent<NavMeshSource>();
        source.shape = shape;
        source.size = size;
    };
    // Metres. The floor slabs are 0.2 thick and centred 0.1 below their level, so the walking
    // surfaces lie at y 0 and y 3.5.
    constexpr float kWidth = 60.0f, kDepth = 40.0f, kStorey = 3.5f;
    box({kWidth / 2, -0.1f, kDepth / 2}, {kWidth, 0.2f, kDepth});
    // The upper floor around the stair well at x 2 to 4, z 0 to 7.5; the stairs rise from z 1.
    box({1.0f, kStorey - 0.1f, kDepth / 2}, {2.0f, 0.2f, kDepth});
    // Centre 32 and width 56 cover x 4 to 60, all of the floor beyond the well.
    box({32.0f, kStorey - 0.1f, kDepth / 2}, {56.0f, 0.2f, kDepth});
    // Closes the strip behind the well: z 23.75 plus and minus 16.25 is 7.5 to 40.
    box({3.0f, kStorey - 0.1f, 23.75f}, {2.0f, 0.2f, 32.5f});
    // Covers z 1 to 7.5 and y 0 to 3.5, so its upper end meets the edge of the strip above. Moving
    // either one alone would break the only link between the floors.
    box({3.0f, kStorey / 2, 4.25f}, {1.5f, kStorey, 6.5f}, NavShape::Ramp);
    for (int floor = 0; floor < 2; ++floor) {
        const float y = static_cast<float>(floor) * kStorey;
        for (float x = 6.0f; x < kWidth; x += 6.0f) {  // walls along Z, a doorway in each room
            for (float z = 0.0f; z < kDepth; z += 8.0f) {
                // The two pieces cover z to z + 3 and z + 4.2 to z + 8, which leaves a doorway of
                // 1.2 m in each 8 m of wall.
                box({x, y + 1.5f, z + 1.5f}, {0.2f, 3.0f, 3.0f});
                box({x, y + 1.5f, z + 6.1f}, {0.2f, 3.0f, 3.8f});
            }
        }
        for (float z = 8.0f; z < kDepth; z += 8.0f) {  // walls along X
            for (float x = 0.0f; x < kWidth; x += 6.0f) {
                // Here the pieces cover x to x + 2.5 and x + 3.5 to x + 6, with a doorway of 1 m
                // between them. With 170 wall pieces on each floor, four slabs and the ramp, the
                // level has 345 parts.
                box({x + 1.25f, y + 1.5f, z}, {2.5f, 3.0f, 0.2f});
                box({x + 4.75f, y + 1.5f, z}, {2.5f, 3.0f, 0.2f});
            }
        }
    }
}

void NavBuildSchoolSized(benchmark::State& state) {
    World world;
    // No cache folder, so each pass builds the graph from the parts.
    NavigationSystem& navigation = InstallNavigation(world, {});
    BuildSchoolSizedLevel(world);
    for (auto _ : state)
        benchmark::DoNotOptimize(navigation.Build(world.activeScene()));
    state.counters["tiles"] = navigation.tileCount();
    state.counters["polys"] = navigation.polygonCount();
}
BENCHMARK(NavBuildSchoolSized)->Unit(benchmark::kMillisecond);

void NavCacheLoadSchoolSized(benchmark::State& state) {
    World world;
    const std::filesystem::path cache = BenchFolder("school-sized");
    NavigationSystem& navigation = InstallNavigation(world, cache);
    BuildSchoolSizedLevel(world);
    // This untimed build fills the empty cache that the timed ones read.
    navigation.Build(world.activeScene());
    for (auto _ : state)
        benchmark::DoNotOptimize(navigation.Build(world.activeScene()));
    if (!navigation.fromCache()) state.SkipWithError("the graph did not come from the cache");
    // There is no BenchLevel here to remove the folder, so it is done by hand.
    std::filesystem::remove_all(cache);
}
BENCHMARK(NavCacheLoadSchoolSized)->Unit(benchmark::kMillisecond);

void NavNearestSchoolSized(benchmark::State& state) {
    World world;
    NavigationSystem& navigation = InstallNavigation(world, {});
    BuildSchoolSizedLevel(world);
    navigation.Build(world.activeScene());
    const NodeFilter filter = state.range(0) == 0 ? NodeFilter::Walkable : NodeFilter::All;
    // A point 0.1 m above the upper floor, inside a room and clear of its walls, which lie at x 30
    // and 36 and z 16 and 24.
    for (auto _ : state)
        benchmark::DoNotOptimize(navigation.Nearest(Vector3(31.0f, 3.6f, 21.0f), filter));
}
BENCHMARK(NavNearestSchoolSized)->ArgName("all")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Across the whole level and up the stairs (0), or to a room four rooms away (1).
void NavFindPathSchoolSized(benchmark::State& state) {
    World world;
    NavigationSystem& navigation = InstallNavigation(world, {});
    BuildSchoolSizedLevel(world);
    navigation.Build(world.activeScene());
    // The start is in a ground-floor corner room. The far goal is in the opposite corner upstairs,
    // so the path has to go by the stairs near z 0 first; the near one is three rooms along x and
    // one along z away.
    const Vector3 from(1.5f, 0.0f, 38.5f);
    const Vector3 to = state.range(0) == 0 ? Vector3(58.5f, 3.5f, 1.5f) : Vector3(20.0f, 0.0f, 28.0f);
    NavPath path;
    for (auto _ : state)
        path = navigation.FindPath(from, to);
    // A path that stops short would be measured over less than the intended way, so the result is
    // marked as an error.
    if (path.status != NavPathStatus::Complete) state.SkipWithError("no complete path across the level");
    state.counters["corners"] = static_cast<double>(path.corners.size());
    state.counters["metres"] = path.Length();
}
BENCHMARK(NavFindPathSchoolSized)->ArgName("near")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace compline

// Written out instead of using BENCHMARK_MAIN, because which level benchmarks exist is only known
// once the level files have been looked for.
int main(int argc, char** argv) {
    using namespace compline;
    // Keeps messages below a warning out of the benchmark's output.
    Log::SetMinimumLevel(Log::Level::Warning);
    for (const std::string scene : {"nav_test", "school"}) {
        // A level that is not there is left out without an error; the benchmarks on the built
        // level run in any case.
        if (!std::filesystem::exists(std::filesystem::path(COMPLINE_CONTENT_DIR) / "scenes" /
                                     (scene + ".json"))) {
            continue;
        }
        // Registration has to come before RunSpecifiedBenchmarks, which runs only what is known by
        // then. The scene's name becomes part of the benchmark's name, so a filter can pick one
        // level.
        benchmark::RegisterBenchmark(("NavBuild/" + scene).c_str(), NavBuild, scene)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("NavCacheLoad/" + scene).c_str(), NavCacheLoad, scene)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("NavNearest/" + scene).c_str(), NavNearest, scene)
            ->ArgName("all")
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("NavPathPossible/" + scene).c_str(), NavPathPossible, scene)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("NavFindPath/" + scene).c_str(), NavFindPath, scene)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
