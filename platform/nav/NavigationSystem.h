#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/System.h"
#include "platform/nav/NavPath.h"
#include "platform/nav/NavSettings.h"
#include "platform/nav/NavmeshCut.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace compline {

class NavTileBuilder;
class Scene;
class World;

// The navigation graph of the loaded scene: a tiled Recast mesh of its NavMeshSource geometry,
// loaded from the cache when the same geometry and settings built it before, with the cuts marked
// on it tile by tile. Every query is a Detour query.
class NavigationSystem final : public System {
public:
    NavigationSystem(World& world, std::filesystem::path cacheDirectory);  // empty: no cache
    ~NavigationSystem() override;

    // The world's navigation, or null when it has none.
    static NavigationSystem* Of(const World& world);

    // building: a scene's graph is built once it has loaded, from its "navigation" settings
    void SetSceneSettings(const Scene& scene, const NavSettings& settings);
    void SetCacheDirectory(std::filesystem::path directory) { cacheDirectory_ = std::move(directory); }
    bool Build(const Scene& scene);  // false when the scene has no walkable geometry
    void Clear();
    bool hasGraph() const { return mesh_ != nullptr; }
    const dtNavMesh* detourMesh() const { return mesh_.get(); }  // to read; null without a graph
    const NavSettings& settings() const { return settings_; }

    // figures
    int tileCount() const;
    int polygonCount() const;
    double buildMilliseconds() const { return buildMilliseconds_; }
    bool fromCache() const { return fromCache_; }
    std::uint64_t version() const { return version_; }  // grows whenever the graph changes

    // queries; the nearest node is looked for within the settings' query extents of the position
    std::optional<NavHit> Nearest(const Vector3& position, NodeFilter filter = NodeFilter::Walkable) const;
    bool IsWalkable(NavNode node) const;
    bool IsPathPossible(NavNode from, NavNode to) const;  // both walkable and in one connected part
    NavPath FindPath(const Vector3& from, const Vector3& to) const;
    std::optional<float> GroundHeight(const Vector3& position) const;  // of the nearest node of any kind
    void ForEachPolygon(const std::function<void(const NavPolygon&)>& visit) const;

    // cuts: each registers itself at creation
    void AddCut(NavmeshCut& cut);
    void UpdateCuts();                      // every changed cut, now
    void UpdateCut(const NavmeshCut& cut);  // that one, now

    // System
    std::string_view timingCategory() const override { return "nav"; }
    void AfterUpdate() override;
    void OnSceneUnloading(Scene& scene) override;
    void OnSceneLoaded(Scene& scene) override;
    void WriteReport(nlohmann::json& report) const override;

private:
    struct DetourDeleter {
        void operator()(dtNavMesh* mesh) const;
        void operator()(dtNavMeshQuery* query) const;
    };
    struct CutRecord {
        Ref<NavmeshCut> cut;
        NavCutFootprint applied;  // what the graph shows of it now
    };
    using TileKey = std::pair<int, int>;

    bool CreateMesh();
    bool LoadCachedTiles(std::uint64_t key);
    void BuildAllTiles(std::uint64_t key);
    void PutTile(const TileKey& tile, const std::vector<unsigned char>& data);
    void ApplyCutChanges(const NavmeshCut* only);
    void RebuildTiles(const std::set<TileKey>& tiles);
    void RecomputeConnectedParts();
    int ConnectedPartOf(NavNode node) const;  // -1: not walkable, or stale

    // the world and where the cache lives
    World* world_;
    std::filesystem::path cacheDirectory_;

    // settings
    const Scene* settingsScene_ = nullptr;  // the scene the settings section came with
    NavSettings sceneSettings_;
    NavSettings settings_;

    // the graph
    std::unique_ptr<NavTileBuilder> builder_;
    std::unique_ptr<dtNavMesh, DetourDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, DetourDeleter> query_;     // Detour's queries keep scratch state
    std::map<TileKey, std::vector<unsigned char>> baseTiles_;  // built without cuts
    // Tiles built with cuts, by tile and the cuts' corners and heights: a door swings between
    // a few places, and each of them is built once.
    using CutTileKey = std::pair<TileKey, std::vector<float>>;
    std::map<CutTileKey, std::vector<unsigned char>> cutTiles_;
    static constexpr std::size_t kMaxCutTiles = 512;
    std::vector<int> partOfPolygon_;       // connected part per polygon, -1 when not walkable
    std::vector<int> firstPolygonOfTile_;  // where each tile's polygons start in partOfPolygon_
    std::uint64_t version_ = 0;

    // cuts
    std::vector<CutRecord> cuts_;

    // figures
    double buildMilliseconds_ = 0.0;
    bool fromCache_ = false;
};

// Adds navigation to a world. Cache files go to the directory given; an empty one builds every time.
NavigationSystem& InstallNavigation(World& world, const std::filesystem::path& cacheDirectory);

}  // namespace compline
