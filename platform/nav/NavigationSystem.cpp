/*
 * Builds a scene's tiled Detour mesh, answers position, path and connectivity queries on it, and
 * rebuilds single tiles when cuts move. Build collects the geometry, fills the mesh from the cache
 * or tile by tile, then numbers the connected parts and registers the cuts with nothing applied
 * yet. ApplyCutChanges later compares each cut's footprint with the one last applied, swaps the
 * touched tiles and renumbers the parts, because both numbering tables follow the mesh's current
 * contents. Mesh, query, tile copies and tables belong together: Clear drops them as one, and
 * without a mesh the queries return an empty or failed result.
 */
#include "platform/nav/NavigationSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <numeric>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/nav/NavCache.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavTileBuilder.h"
#include "platform/nav/detail/RecastHandles.h"

namespace compline {
namespace {

constexpr int kQueryNodes = 4096;  // Detour's search pool: enough for any path across a school
// A route through more polygons than this comes back cut short, so FindPath reports it as partial.
constexpr int kMaxPathPolygons = 1024;
constexpr int kMaxCorners = 256;
// Detour packs salt, tile and polygon into 32 bits and wants at least 10 of them for the salt.
constexpr int kTileAndPolygonBits = 22;

// Detour accepts a polygon when it shares at least one include flag and no exclude flag. Cut
// polygons carry their own flag, so the walkable filter passes over them and the other one still
// meets them.
dtQueryFilter FilterFor(const NodeFilter filter) {
    dtQueryFilter query;
    query.setIncludeFlags(filter == NodeFilter::Walkable ? NavAreas::kWalkableFlag : NavAreas::kAnyFlag);
    query.setExcludeFlags(0);
    return query;
}

// The smallest number of bits that can number count things: 1 gives 0, 5 gives 3 (room for 8), and
// 8 still gives 3.
int BitsFor(const int count) {
    int bits = 0;
    while ((1 << bits) < count)
        ++bits;
    return bits;
}

Vector3 ToVector(const float* v) {
    return Vector3(v[0], v[1], v[2]);
}

// Union-find over the polygons, for the connected parts of the walkable graph.
int FindRoot(std::vector<int>& parent, int index) {
    // Each step hangs the node on its grandparent before moving up, which shortens the chain for
    // later lookups. With parents 3 to 2 to 1 to 0, a search from 3 hangs 3 on 1, then 1 on 0, and
    // returns 0.
    while (parent[static_cast<std::size_t>(index)] != index) {
        const int up = parent[static_cast<std::size_t>(index)];
        parent[static_cast<std::size_t>(index)] = parent[static_cast<std::size_t>(up)];
        index = up;
    }
    return index;
}

}  // namespace

// Detour allocates these objects through its own allocator, so they have to go back through its
// free functions and not through delete.
void NavigationSystem::DetourDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void NavigationSystem::DetourDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

NavigationSystem::NavigationSystem(World& world, std::filesystem::path cacheDirectory)
    : world_(&world), cacheDirectory_(std::move(cacheDirectory)) {}

// Defined here, where NavTileBuilder is a complete type, as the unique_ptr to it needs. Members
// are destroyed in reverse order of declaration, so the query goes before the mesh it points into.
NavigationSystem::~NavigationSystem() = default;

NavigationSystem* NavigationSystem::Of(const World& world) {
    return world.GetSystem<NavigationSystem>();
}

NavigationSystem& InstallNavigation(World& world, const std::filesystem::path& cacheDirectory) {
    // A second call returns the system already there and ignores its directory argument;
    // SetCacheDirectory is the way to change that later.
    if (NavigationSystem* existing = NavigationSystem::Of(world)) return *existing;
    return world.AddSystem<NavigationSystem>(world, cacheDirectory);
}

// building

void NavigationSystem::SetSceneSettings(const Scene& scene, const NavSettings& settings) {
    // Nothing is rebuilt here: the settings take effect at the next Build of this same scene, so
    // they must be set before it. The scene is remembered by address for that comparison.
    settingsScene_ = &scene;
    sceneSettings_ = settings;
}

void NavigationSystem::Clear() {
    // The query keeps a pointer to the mesh, so it is released first.
    query_.reset();
    mesh_.reset();
    builder_.reset();
    baseTiles_.clear();
    // The keys of these tiles hold a grid place and cut shapes but nothing of the geometry, so
    // entries kept into another scene would match the wrong ground.
    cutTiles_.clear();
    partOfPolygon_.clear();
    firstPolygonOfTile_.clear();
    cuts_.clear();
    buildMilliseconds_ = 0.0;
    fromCache_ = false;
    // Dropping the graph is a change too: whoever compares versions must see that nodes and paths
    // from before no longer hold.
    ++version_;
}

bool NavigationSystem::Build(const Scene& scene) {
    const auto start = std::chrono::steady_clock::now();
    // This also forgets cuts that registered before the build, which is why they are gathered from
    // the world again further down.
    Clear();
    settings_ = settingsScene_ == &scene ? sceneSettings_ : NavSettings{};
    NavGeometry geometry = CollectNavGeometry(*world_);
    if (geometry.empty()) return false;
    // The key is taken before the geometry is moved into the builder, since afterwards there is
    // nothing left to derive it from.
    const std::uint64_t key = NavCache::Key(geometry, settings_);
    builder_ = std::make_unique<NavTileBuilder>(std::move(geometry), settings_);
    if (!CreateMesh()) {
        Clear();
        return false;
    }
    fromCache_ = LoadCachedTiles(key);
    if (!fromCache_) BuildAllTiles(key);
    // The parts describe the graph without cuts at this point. AddCut records an empty applied
    // footprint, so the cuts show on the mesh after the next UpdateCuts, UpdateCut or AfterUpdate.
    RecomputeConnectedParts();
    for (NavmeshCut* cut : world_->FindObjectsOfType<NavmeshCut>(true))
        AddCut(*cut);
    buildMilliseconds_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ++version_;
    return true;
}

bool NavigationSystem::CreateMesh() {
    const int tileBits = BitsFor(builder_->tilesX() * builder_->tilesZ());
    // At least 8 bits must stay for the polygons of a tile, so 14 tile bits, or 16384 tiles, is
    // the most that passes.
    if (tileBits > kTileAndPolygonBits - 8) {
        Log::Error("navigation: the level needs ", builder_->tilesX() * builder_->tilesZ(),
                   " tiles, more than the graph can number; raise the tile size");
        return false;
    }
    dtNavMeshParams params{};
    const Vector3 origin = builder_->origin();
    params.orig[0] = origin.x;
    params.orig[1] = origin.y;
    params.orig[2] = origin.z;
    params.tileWidth = builder_->tileWorldSize();
    params.tileHeight = builder_->tileWorldSize();
    // Tiles and polygons share the 22 bits. A grid of 100 by 50 tiles needs 13 bits, giving 8192
    // slots and 9 bits, or 512 polygons, per tile. A grid of 40 tiles needs 6 bits, and the
    // polygons then stop at 16 bits because Detour's vertex and polygon indices within a tile are
    // 16 bits wide.
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << std::min(16, kTileAndPolygonBits - tileBits);
    mesh_.reset(dtAllocNavMesh());
    query_.reset(dtAllocNavMeshQuery());
    if (!mesh_ || !query_ || dtStatusFailed(mesh_->init(&params)) ||
        dtStatusFailed(query_->init(mesh_.get(), kQueryNodes))) {
        Log::Error("navigation: Detour refused the graph's layout");
        return false;
    }
    return true;
}

bool NavigationSystem::LoadCachedTiles(const std::uint64_t key) {
    if (cacheDirectory_.empty()) return false;
    const std::filesystem::path file = NavCache::FileFor(cacheDirectory_, key);
    std::error_code code;
    // The overload with an error code does not throw, so a directory that can't be read counts as
    // having no cache file.
    if (!std::filesystem::exists(file, code)) return false;
    std::vector<NavCacheTile> tiles;
    std::string error;
    if (!NavCache::Load(file, key, tiles, error)) {
        Log::Warning(error, "; building the graph again");
        return false;
    }
    // All tiles are checked before the first one enters the mesh. A bad entry therefore leaves the
    // mesh empty and baseTiles_ cleared, ready for BuildAllTiles to start over.
    for (NavCacheTile& tile : tiles) {
        if (tile.x < 0 || tile.z < 0 || tile.x >= builder_->tilesX() || tile.z >= builder_->tilesZ()) {
            Log::Warning("navigation cache ", file.string(),
                         ": a tile lies outside the level; building again");
            baseTiles_.clear();
            return false;
        }
        baseTiles_[{tile.x, tile.z}] = std::move(tile.data);
    }
    for (const auto& [at, data] : baseTiles_)
        PutTile(at, data);
    return true;
}

void NavigationSystem::BuildAllTiles(const std::uint64_t key) {
    baseTiles_.clear();
    cutTiles_.clear();
    std::vector<NavCacheTile> built;
    for (int z = 0; z < builder_->tilesZ(); ++z) {
        for (int x = 0; x < builder_->tilesX(); ++x) {
            std::vector<unsigned char> data = builder_->Build(x, z, {});
            // Tiles without walkable ground are stored neither in baseTiles_ nor in the cache
            // file. RebuildTiles reads a missing entry as an empty tile, so a loaded graph behaves
            // like a built one.
            if (data.empty()) continue;
            PutTile({x, z}, data);
            built.push_back(NavCacheTile{x, z, data});
            // The move comes last because the mesh and the cache list each need their copy first.
            baseTiles_[{x, z}] = std::move(data);
        }
    }
    if (cacheDirectory_.empty()) return;
    std::string error;
    if (!NavCache::Save(NavCache::FileFor(cacheDirectory_, key), key, built, error)) Log::Warning(error);
}

// Replaces what lies at one grid place; empty data just clears it. Callers that change tiles must
// run RecomputeConnectedParts afterwards, since the polygon counts and references change.
void NavigationSystem::PutTile(const TileKey& tile, const std::vector<unsigned char>& data) {
    const dtTileRef old = mesh_->getTileRefAt(tile.first, tile.second, 0);
    // Detour refuses a tile at an occupied place, so the old one has to go first. Removing it also
    // changes the slot's salt, which makes node ids handed out earlier fail their lookup instead
    // of naming a new polygon.
    if (old != 0) mesh_->removeTile(old, nullptr, nullptr);
    if (data.empty()) return;
    // Detour writes its links into the buffer it is given and, with DT_TILE_FREE_DATA, frees it
    // when the tile is removed. The stored tiles must stay unchanged for reuse, so the mesh gets
    // its own copy from Detour's allocator.
    auto* const copy = static_cast<unsigned char*>(dtAlloc(data.size(), DT_ALLOC_PERM));
    if (copy == nullptr) return;
    std::memcpy(copy, data.data(), data.size());
    if (dtStatusFailed(mesh_->addTile(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
        // Ownership passes to the mesh only when addTile succeeds, so after a refusal the buffer
        // is still ours to free.
        dtFree(copy);
        Log::Warning("navigation: Detour refused tile ", tile.first, ", ", tile.second);
    }
}

// figures

int NavigationSystem::tileCount() const {
    if (!mesh_) return 0;
    int count = 0;
    // The const reference selects Detour's public getTile; the overload for a non-const mesh is
    // private.
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // The mesh has a fixed number of slots, rounded up to a power of two, and a slot without a
        // header holds no tile.
        if (tile != nullptr && tile->header != nullptr) ++count;
    }
    return count;
}

int NavigationSystem::polygonCount() const {
    if (!mesh_) return 0;
    int count = 0;
    const dtNavMesh& mesh = *mesh_;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile != nullptr && tile->header != nullptr) count += tile->header->polyCount;
    }
    return count;
}

// queries

std::optional<NavHit> NavigationSystem::Nearest(const Vector3& position, const NodeFilter filter) const {
    // Positions with NaN or infinity stop here, since no search box can be made from them.
    if (!mesh_ || !IsFinite(position)) return std::nullopt;
    const dtQueryFilter query = FilterFor(filter);
    const float center[3] = {position.x, position.y, position.z};
    const float extents[3] = {settings_.queryExtents.x, settings_.queryExtents.y, settings_.queryExtents.z};
    dtPolyRef ref = 0;
    float nearest[3] = {0.0f, 0.0f, 0.0f};
    // Detour reports success even when the box holds no polygon, and a zero reference is then the
    // sign that nothing was found.
    if (dtStatusFailed(query_->findNearestPoly(center, extents, &query, &ref, nearest)) || ref == 0) {
        return std::nullopt;
    }
    // Detour clamps the search box into each tile's height range, so a position far above or below
    // the level still meets polygons there; only those inside the box count.
    const Vector3 offset = glm::abs(ToVector(nearest) - position);
    // With a vertical extent of 2, a position at height 10 whose nearest point is at 7 is 3 away
    // and counts as off the graph.
    if (offset.x > extents[0] || offset.y > extents[1] || offset.z > extents[2]) return std::nullopt;
    return NavHit{NavNode{ref}, ToVector(nearest)};
}

bool NavigationSystem::IsWalkable(const NavNode node) const {
    if (!mesh_ || !node) return false;
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    // The lookup compares the salt, so a node from before its tile was replaced fails here and
    // counts as not walkable.
    if (dtStatusFailed(mesh_->getTileAndPolyByRef(static_cast<dtPolyRef>(node.id), &tile, &poly)))
        return false;
    return (poly->flags & NavAreas::kWalkableFlag) != 0;
}

// Compares two part numbers without searching. The test for a negative part matters: two stale or
// cut nodes both give -1 and would otherwise look connected.
bool NavigationSystem::IsPathPossible(const NavNode from, const NavNode to) const {
    const int part = ConnectedPartOf(from);
    return part >= 0 && part == ConnectedPartOf(to);
}

// Snaps both ends to walkable ground, finds the corridor of polygons between them, then pulls a
// straight line through it for the corners. Start and destination keep the positions as asked,
// while the corners begin at the snapped point. Each early return leaves a reason in error and no
// corners.
NavPath NavigationSystem::FindPath(const Vector3& from, const Vector3& to) const {
    NavPath path;
    path.start = from;
    path.destination = to;
    if (!IsFinite(from) || !IsFinite(to)) {
        path.error = "a position is not finite";
        return path;
    }
    if (!mesh_) {
        path.error = "the scene has no navigation graph";
        return path;
    }
    const std::optional<NavHit> start = Nearest(from, NodeFilter::Walkable);
    if (!start) {
        path.error = "the start is off the navigation graph";
        return path;
    }
    const std::optional<NavHit> end = Nearest(to, NodeFilter::Walkable);
    if (!end) {
        path.error = "the destination is off the navigation graph";
        return path;
    }
    const dtQueryFilter filter = FilterFor(NodeFilter::Walkable);
    const dtPolyRef startRef = static_cast<dtPolyRef>(start->node.id);
    const dtPolyRef endRef = static_cast<dtPolyRef>(end->node.id);
    const float startPoint[3] = {start->point.x, start->point.y, start->point.z};
    float endPoint[3] = {end->point.x, end->point.y, end->point.z};
    // scratch space kept between searches: a path search allocates only its result
    static thread_local std::vector<dtPolyRef> polygons(kMaxPathPolygons);
    static thread_local std::vector<float> corners(kMaxCorners * 3);
    int polygonCount = 0;
    if (dtStatusFailed(query_->findPath(startRef, endRef, startPoint, endPoint, &filter, polygons.data(),
                                        &polygonCount, kMaxPathPolygons)) ||
        polygonCount == 0) {
        path.error = "Detour found no path";
        return path;
    }
    // When the goal can't be reached, Detour still succeeds and returns the corridor to the
    // polygon that came nearest. A last polygon other than the goal's is therefore what marks a
    // partial path.
    const bool complete = polygons[static_cast<std::size_t>(polygonCount - 1)] == endRef;
    if (!complete) {
        // The end moves to the closest point of the last polygon reached, so that the corners stop
        // on that ground instead of aiming at a goal beyond the corridor.
        float closest[3];
        if (dtStatusSucceed(query_->closestPointOnPoly(polygons[static_cast<std::size_t>(polygonCount - 1)],
                                                       endPoint, closest, nullptr))) {
            std::copy(closest, closest + 3, endPoint);
        }
    }
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(startPoint, endPoint, polygons.data(), polygonCount,
                                                corners.data(), nullptr, nullptr, &cornerCount,
                                                kMaxCorners)) ||
        cornerCount == 0) {
        path.error = "Detour found no corners along the path";
        return path;
    }
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(ToVector(&corners[static_cast<std::size_t>(i * 3)]));
    path.status = complete ? NavPathStatus::Complete : NavPathStatus::Partial;
    return path;
}

std::optional<float> NavigationSystem::GroundHeight(const Vector3& position) const {
    // Cut polygons count too: an agent standing where a door has just cut the ground still has a
    // surface under its feet.
    const std::optional<NavHit> hit = Nearest(position, NodeFilter::All);
    if (!hit) return std::nullopt;
    return hit->point.y;
}

// The same NavPolygon is refilled for each call, so a visitor that wants to keep one must copy it.
// The visitor must not change the graph either, because the loops hold pointers into its tiles.
void NavigationSystem::ForEachPolygon(const std::function<void(const NavPolygon&)>& visit) const {
    if (!mesh_) return;
    const dtNavMesh& mesh = *mesh_;
    NavPolygon polygon;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile == nullptr || tile->header == nullptr) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // Off-mesh connections are stored among the polygons as well, but they are links
            // between two points and have no area.
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            polygon.vertices.clear();
            for (int v = 0; v < poly.vertCount; ++v)
                polygon.vertices.push_back(ToVector(&tile->verts[poly.verts[v] * 3]));
            polygon.walkable = (poly.flags & NavAreas::kWalkableFlag) != 0;
            visit(polygon);
        }
    }
}

// connected parts

void NavigationSystem::RecomputeConnectedParts() {
    partOfPolygon_.clear();
    firstPolygonOfTile_.clear();
    if (!mesh_) return;
    const dtNavMesh& mesh = *mesh_;
    int total = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        // Empty slots get an entry too, so the table can be indexed by the slot number inside a
        // polygon reference. Slots with 10, 0 and 5 polygons start at 0, 10 and 10, and polygon 2
        // of the last one has index 12.
        firstPolygonOfTile_.push_back(total);
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile != nullptr && tile->header != nullptr) total += tile->header->polyCount;
    }
    std::vector<int> parent(static_cast<std::size_t>(total));
    std::iota(parent.begin(), parent.end(), 0);
    const auto walkable = [](const dtPoly& poly) {
        return poly.getType() == DT_POLYTYPE_GROUND && (poly.flags & NavAreas::kWalkableFlag) != 0;
    };
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile == nullptr || tile->header == nullptr) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (!walkable(poly)) continue;
            // The links also lead across tile borders, which is how parts grow beyond a single
            // tile. A link to a cut polygon is skipped, so a cut across a corridor separates its
            // two sides.
            for (unsigned int link = poly.firstLink; link != DT_NULL_LINK; link = tile->links[link].next) {
                const dtMeshTile* otherTile = nullptr;
                const dtPoly* other = nullptr;
                const dtPolyRef ref = tile->links[link].ref;
                if (dtStatusFailed(mesh.getTileAndPolyByRef(ref, &otherTile, &other)) || !walkable(*other))
                    continue;
                const int a = FindRoot(parent, firstPolygonOfTile_[static_cast<std::size_t>(i)] + p);
                const int b = FindRoot(parent, firstPolygonOfTile_[mesh.decodePolyIdTile(ref)] +
                                                   static_cast<int>(mesh.decodePolyIdPoly(ref)));
                // The larger root hangs on the smaller, so a part's number is the lowest polygon
                // index in it. Such numbers hold until the next recomputation and shouldn't be
                // stored.
                parent[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
            }
        }
    }
    // A second pass is needed because roots can still change until the last link has been joined.
    partOfPolygon_.assign(static_cast<std::size_t>(total), -1);
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile == nullptr || tile->header == nullptr) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const int index = firstPolygonOfTile_[static_cast<std::size_t>(i)] + p;
            if (walkable(tile->polys[p]))
                partOfPolygon_[static_cast<std::size_t>(index)] = FindRoot(parent, index);
        }
    }
}

int NavigationSystem::ConnectedPartOf(const NavNode node) const {
    if (!mesh_ || !node) return -1;
    const auto ref = static_cast<dtPolyRef>(node.id);
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh_->getTileAndPolyByRef(ref, &tile, &poly))) return -1;
    const unsigned int tileIndex = mesh_->decodePolyIdTile(ref);
    if (tileIndex >= firstPolygonOfTile_.size()) return -1;
    const std::size_t index =
        static_cast<std::size_t>(firstPolygonOfTile_[tileIndex]) + mesh_->decodePolyIdPoly(ref);
    // Polygons that are cut keep the -1 they were assigned, so they belong to no part.
    return index < partOfPolygon_.size() ? partOfPolygon_[index] : -1;
}

// cuts

void NavigationSystem::AddCut(NavmeshCut& cut) {
    // A cut may arrive twice, from its own registration and from Build's search of the world. A
    // second record would apply the same footprint again, so it is dropped.
    for (const CutRecord& record : cuts_) {
        if (record.cut.get() == &cut) return;
    }
    cuts_.push_back(CutRecord{Ref<NavmeshCut>(&cut), NavCutFootprint{}});
}

void NavigationSystem::UpdateCuts() {
    ApplyCutChanges(nullptr);
}

void NavigationSystem::UpdateCut(const NavmeshCut& cut) {
    ApplyCutChanges(&cut);
}

// Brings the mesh in line with the cuts' present footprints, for one cut or, with null, for all of
// them. Tiles are collected first and rebuilt once each, even when several cuts touch the same
// one.
void NavigationSystem::ApplyCutChanges(const NavmeshCut* only) {
    if (!mesh_) return;
    std::set<TileKey> touched;
    for (CutRecord& record : cuts_) {
        if (only != nullptr && record.cut.get() != only) continue;
        // A cut that no longer exists wants an empty footprint, so its old tiles are rebuilt
        // without it.
        const NavCutFootprint wanted = record.cut ? record.cut->Footprint() : NavCutFootprint{};
        // Two footprints without area can differ, as when a switched-off or zero-sized cut moves,
        // but neither marks anything, so no tile is rebuilt.
        if (wanted == record.applied || (wanted.empty() && record.applied.empty())) continue;
        // Both places count: a door that swings from tile (2, 3) into (3, 3) must free the first
        // and mark the second.
        for (const TileKey& tile : builder_->TilesUnder(record.applied))
            touched.insert(tile);
        for (const TileKey& tile : builder_->TilesUnder(wanted))
            touched.insert(tile);
        // Set before the rebuild, because RebuildTiles reads the applied footprints and not the
        // cuts themselves.
        record.applied = wanted;
    }
    // A vanished cut keeps its record while the graph still shows it. A pass for another cut skips
    // it, and dropping it then would lose the knowledge of which tiles to restore.
    std::erase_if(cuts_, [](const CutRecord& record) { return !record.cut && record.applied.empty(); });
    if (touched.empty()) return;
    RebuildTiles(touched);
    RecomputeConnectedParts();
    ++version_;
}

void NavigationSystem::RebuildTiles(const std::set<TileKey>& tiles) {
    for (const TileKey& tile : tiles) {
        std::vector<NavCutFootprint> cutsHere;
        // The tile is built from all cuts that lie on it, not just the changed one, or the others
        // would vanish from it. Cuts still waiting for their pass take part with their old
        // footprint.
        for (const CutRecord& record : cuts_) {
            const std::vector<TileKey> under = builder_->TilesUnder(record.applied);
            if (std::find(under.begin(), under.end(), tile) != under.end())
                cutsHere.push_back(record.applied);
        }
        // With no cut left, the stored tile goes back in without running Recast. A tile that never
        // had ground has no entry and becomes empty again.
        if (cutsHere.empty()) {
            const auto base = baseTiles_.find(tile);
            PutTile(tile, base != baseTiles_.end() ? base->second : std::vector<unsigned char>{});
        } else {
            // Each cut adds ten floats, x and z of four corners and its two heights, so two cuts
            // make a key of twenty. The values are compared exactly: a door that returns to
            // precisely the same place finds its tile, while one in motion builds a new one at
            // each step.
            CutTileKey key{tile, {}};
            for (const NavCutFootprint& cut : cutsHere) {
                for (const Vector3& corner : cut.corners)
                    key.second.insert(key.second.end(), {corner.x, corner.z});
                key.second.insert(key.second.end(), {cut.minY, cut.maxY});
            }
            auto built = cutTiles_.find(key);
            if (built == cutTiles_.end()) {
                // The store is emptied as a whole when full, which bounds the memory a moving cut
                // can use. This happens before the new entry goes in, so built stays valid, and
                // tiles in the mesh are unaffected because they are copies.
                if (cutTiles_.size() >= kMaxCutTiles) cutTiles_.clear();
                built = cutTiles_.emplace(std::move(key), builder_->Build(tile.first, tile.second, cutsHere))
                            .first;
            }
            PutTile(tile, built->second);
        }
    }
}

// System

void NavigationSystem::AfterUpdate() {
    // Runs once after the updates, so a cut that moved several times in a frame costs one rebuild.
    // Queries made during the updates see the graph as last applied, unless a cut was forced.
    ApplyCutChanges(nullptr);
}

void NavigationSystem::OnSceneUnloading(Scene& /*scene*/) {
    Clear();
}

void NavigationSystem::OnSceneLoaded(Scene& scene) {
    // The result is not needed: a scene without walkable geometry simply has no graph, and the
    // queries handle that.
    Build(scene);
}

void NavigationSystem::WriteReport(nlohmann::json& report) const {
    if (!hasGraph()) return;
    // The time is rounded to a tenth, so 123.46 becomes 123.5. It covers collecting the geometry,
    // loading or building the tiles and numbering the parts, but not the later work on cuts.
    report["nav"] = {{"tiles", tileCount()},
                     {"polys", polygonCount()},
                     {"build_ms", std::round(buildMilliseconds_ * 10.0) / 10.0},
                     {"from_cache", fromCache_}};
}

}  // namespace compline
