/*
 * Turns level geometry into Detour tile data, one tile at a time. The constructor lays a grid over
 * the geometry's bounds and lists, per tile, the triangles and solids that may touch it. Build
 * takes one tile's lists through Recast's stages, from voxels to regions, contours and polygons,
 * and returns the bytes Detour loads. TilesUnder tells which tiles a cut reaches, and has to widen
 * cuts and count the border just as Build does, or a changed cut would leave some tile out of
 * date. Build changes no members, so its result follows from the geometry, the settings and the
 * cuts given.
 */
#include "platform/nav/NavTileBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <DetourNavMeshBuilder.h>

#include "platform/core/Log.h"
#include "platform/nav/detail/RecastHandles.h"

namespace compline {
namespace {

// Recast's settings that are not the scene's: what the usual tiled build takes.
constexpr int kVerticesPerPolygon = 6;
constexpr float kMaxEdgeLength = 12.0f;          // metres
constexpr float kMaxSimplificationError = 1.3f;  // cells
constexpr int kRegionMinSize = 8;                // cells along a side: islands smaller than this go
constexpr int kRegionMergeSize = 20;             // cells along a side: regions smaller than this merge
constexpr float kDetailSampleDistance = 6.0f;    // cells
constexpr float kDetailSampleMaxError = 1.0f;    // cell heights

// Recast's messages go to the log; its timers stay off.
class BuildContext final : public rcContext {
public:
    // The true switches logging on in the base class; without it doLog would not be called.
    BuildContext() : rcContext(true) { enableTimer(false); }

protected:
    // Progress messages are dropped. The text is taken by its given length, not by a terminator.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR || category == RC_LOG_WARNING) {
            Log::Warning("navigation build: ", std::string_view(message, static_cast<std::size_t>(length)));
        }
    }
};

}  // namespace

// The tile lists hold indices into geometry_, so it must not change afterwards. Empty geometry
// returns before the grid is sized.
NavTileBuilder::NavTileBuilder(NavGeometry geometry, const NavSettings& settings)
    : geometry_(std::move(geometry)), settings_(settings) {
    if (geometry_.empty()) return;
    const float tileSize = tileWorldSize();
    // Rounded up so that the last tile covers the remainder: 20 m of level with 6.4 m tiles is
    // 3.125, so 4 columns. The minimum of one keeps a level with no extent along an axis, such as
    // a single upright wall, on the grid.
    tilesX_ =
        std::max(1, static_cast<int>(std::ceil((geometry_.boundsMax.x - geometry_.boundsMin.x) / tileSize)));
    tilesZ_ =
        std::max(1, static_cast<int>(std::ceil((geometry_.boundsMax.z - geometry_.boundsMin.z) / tileSize)));
    // Both lists are stored row by row at z * tilesX_ + x: with 4 columns, tile (1, 2) is entry 9.
    trianglesOfTile_.resize(static_cast<std::size_t>(tilesX_ * tilesZ_));
    solidsOfTile_.resize(static_cast<std::size_t>(tilesX_ * tilesZ_));

    // Every triangle goes to the tiles whose bordered area its bounds overlap.
    for (int t = 0; t < geometry_.triangleCount(); ++t) {
        // Starts inside out, so the first corner sets both ends. Height is left at zero because
        // tiles span the level's full height and the overlap test reads x and z alone.
        Vector3 low(INFINITY), high(-INFINITY);
        for (int corner = 0; corner < 3; ++corner) {
            const auto vertex =
                static_cast<std::size_t>(geometry_.triangles[static_cast<std::size_t>(t * 3 + corner)]);
            const Vector3 position(geometry_.vertices[vertex * 3], 0.0f, geometry_.vertices[vertex * 3 + 2]);
            low = glm::min(low, position);
            high = glm::max(high, position);
        }
        for (const auto& [x, z] : TilesOverlapping(low, high)) {
            trianglesOfTile_[static_cast<std::size_t>(z * tilesX_ + x)].push_back(t);
        }
    }
    for (std::size_t s = 0; s < geometry_.solids.size(); ++s) {
        const NavSolid& solid = geometry_.solids[s];
        for (const auto& [x, z] : TilesOverlapping(solid.boundsMin, solid.boundsMax)) {
            solidsOfTile_[static_cast<std::size_t>(z * tilesX_ + x)].push_back(static_cast<int>(s));
        }
    }
}

// Each column of cells whose middle lies inside a solid gets one span from the solid's bottom to
// its top there; the surfaces' triangles cover the cells its edges only touch.
void NavTileBuilder::FillSolids(const std::vector<int>& solids, rcContext& context,
                                rcHeightfield& heightfield, const int flagMergeThreshold) const {
    // A face is walkable when its normal's y is at least this: about 0.707 for 45 degrees. The
    // plane normals must be of unit length for the comparison to hold.
    const float walkableNormalY = std::cos(settings_.agentSlope * Math::kDegToRad);
    const float cell = heightfield.cs;
    const float layer = heightfield.ch;
    for (const int index : solids) {
        const NavSolid& solid = geometry_.solids[static_cast<std::size_t>(index)];
        // Gives -1 or count for a value outside the grid. A solid wholly to one side then yields a
        // first column past the last one, and the loops below do not run.
        const auto column = [&](const float value, const float origin, const int count) {
            return static_cast<int>(
                std::clamp(std::floor((value - origin) / cell), -1.0f, static_cast<float>(count)));
        };
        const int x0 = std::max(0, column(solid.boundsMin.x, heightfield.bmin[0], heightfield.width));
        const int x1 = std::min(heightfield.width - 1,
                                column(solid.boundsMax.x, heightfield.bmin[0], heightfield.width));
        const int z0 = std::max(0, column(solid.boundsMin.z, heightfield.bmin[2], heightfield.height));
        const int z1 = std::min(heightfield.height - 1,
                                column(solid.boundsMax.z, heightfield.bmin[2], heightfield.height));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const float cx = heightfield.bmin[0] + (static_cast<float>(x) + 0.5f) * cell;
                const float cz = heightfield.bmin[2] + (static_cast<float>(z) + 0.5f) * cell;
                // Clips the vertical line through the cell's middle against the planes. With x and
                // z fixed, a plane leaves normal.y * y <= rest: an upward face bounds y from
                // above, a downward one from below, since dividing by a negative flips the sign. A
                // bottom face at height 0.5 has normal.y -1 and offset -0.5, which gives 0.5. An
                // upright face sets no height and can only rule the column out.
                float bottom = -INFINITY, top = INFINITY, topNormalY = 0.0f;
                bool inside = true;
                for (const Vector4& plane : solid.planes) {
                    const float rest = plane.w - plane.x * cx - plane.z * cz;
                    if (plane.y > Math::kEpsilon) {
                        if (rest / plane.y < top) {
                            top = rest / plane.y;
                            // The lowest upper face is the surface stood on here, so its slope
                            // decides whether the span is walkable.
                            topNormalY = plane.y;
                        }
                    } else if (plane.y < -Math::kEpsilon) {
                        bottom = std::max(bottom, rest / plane.y);
                    } else if (rest < 0.0f) {
                        inside = false;
                    }
                }
                // Written as a negated comparison so that NaN is skipped too. A solid open above
                // or below keeps an infinite end and gets no span.
                if (!inside || !(bottom <= top) || !std::isfinite(bottom) || !std::isfinite(top)) continue;
                const auto level = [&](const float height) {
                    return std::clamp((height - heightfield.bmin[1]) / layer, 0.0f,
                                      static_cast<float>(RC_SPAN_MAX_HEIGHT));
                };
                const int low = static_cast<int>(std::floor(level(bottom)));
                // Bottom rounds down and top rounds up, so a flat solid at level 3 still spans 3
                // to 4 instead of nothing.
                const int high =
                    std::clamp(static_cast<int>(std::ceil(level(top))), low + 1, RC_SPAN_MAX_HEIGHT);
                const unsigned char area = topNormalY >= walkableNormalY ? RC_WALKABLE_AREA : RC_NULL_AREA;
                // Where this merges with a span whose top is within flagMergeThreshold, Recast
                // keeps the higher area id, so a top that either of them calls walkable stays
                // walkable.
                rcAddSpan(&context, heightfield, x, z, static_cast<unsigned short>(low),
                          static_cast<unsigned short>(high), area, flagMergeThreshold);
            }
        }
    }
}

// Cells added on each side of a tile so that erosion and regions near its edge see the
// neighbouring geometry. The default settings give 3 for the radius plus 3, so 6 cells or 0.6 m.
int NavTileBuilder::BorderCells() const {
    return static_cast<int>(std::ceil(settings_.agentRadius / settings_.cellSize)) + 3;
}

// Neighbouring tiles overlap by their borders. With the defaults and a level starting at x = 0,
// tile 1 owns 6.4 to 12.8 and samples 5.8 to 13.4. Height is the whole level's.
void NavTileBuilder::TileBounds(const int tileX, const int tileZ, float* boundsMin, float* boundsMax) const {
    const float tileSize = tileWorldSize();
    const float border = static_cast<float>(BorderCells()) * settings_.cellSize;
    boundsMin[0] = geometry_.boundsMin.x + static_cast<float>(tileX) * tileSize - border;
    boundsMin[1] = geometry_.boundsMin.y;
    boundsMin[2] = geometry_.boundsMin.z + static_cast<float>(tileZ) * tileSize - border;
    boundsMax[0] = geometry_.boundsMin.x + static_cast<float>(tileX + 1) * tileSize + border;
    boundsMax[1] = geometry_.boundsMax.y;
    boundsMax[2] = geometry_.boundsMin.z + static_cast<float>(tileZ + 1) * tileSize + border;
}

std::vector<std::pair<int, int>> NavTileBuilder::TilesUnder(const NavCutFootprint& footprint) const {
    if (footprint.empty()) return {};
    Vector3 low(INFINITY), high(-INFINITY);
    // Widened first, as Build does, so that a tile reached by the margin alone is also listed.
    for (const Vector3& corner : Widened(footprint).corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
    }
    return TilesOverlapping(low, high);
}

// Pushes each corner out by the agent's radius along both sides of the rectangle. The corners must
// run round it in order. With radius 0.3, a rectangle from (0, 0) to (2, 1) becomes (-0.3, -0.3)
// to (2.3, 1.3); minY and maxY stay as they are.
NavCutFootprint NavTileBuilder::Widened(const NavCutFootprint& footprint) const {
    const float radius = settings_.agentRadius;
    if (!(radius > 0.0f)) return footprint;
    const std::array<Vector3, 4>& c = footprint.corners;
    const auto along = [](const Vector3& from, const Vector3& to) {
        Vector3 edge = to - from;
        edge.y = 0.0f;
        const float length = Math::Magnitude(edge);
        // A side too short to have a direction gives zero, which avoids a division by zero and
        // leaves the footprint unwidened that way.
        return length > 1e-6f ? edge / length : Vector3(0.0f);
    };
    const Vector3 u = along(c[0], c[1]) * radius;  // the rectangle's own two directions
    const Vector3 v = along(c[0], c[3]) * radius;
    NavCutFootprint widened = footprint;
    widened.corners = {c[0] - u - v, c[1] + u - v, c[2] + u + v, c[3] - u + v};
    return widened;
}

std::vector<std::pair<int, int>> NavTileBuilder::TilesOverlapping(const Vector3& low,
                                                                  const Vector3& high) const {
    std::vector<std::pair<int, int>> tiles;
    const float tileSize = tileWorldSize();
    const float border = static_cast<float>(BorderCells()) * settings_.cellSize;
    // Clamped before the conversion, so that a box far outside the level stays a box outside it.
    const auto column = [&](const float value, const float origin, const int count) {
        return static_cast<int>(
            std::clamp(std::floor((value - origin) / tileSize), -1.0f, static_cast<float>(count)));
    };
    // Growing the box by the border equals growing the tiles. With 6.4 m tiles from x = 0 and a
    // 0.6 m border, a box from 6.0 to 6.2 becomes 5.4 to 6.8 and falls on tiles 0 and 1.
    const int x0 = std::max(0, column(low.x - border, geometry_.boundsMin.x, tilesX_));
    const int x1 = std::min(tilesX_ - 1, column(high.x + border, geometry_.boundsMin.x, tilesX_));
    const int z0 = std::max(0, column(low.z - border, geometry_.boundsMin.z, tilesZ_));
    const int z1 = std::min(tilesZ_ - 1, column(high.z + border, geometry_.boundsMin.z, tilesZ_));
    for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x)
            tiles.emplace_back(x, z);
    }
    return tiles;
}

// An empty result covers a place outside the grid, a tile with nothing to walk on and a failed
// Recast or Detour step alike; callers cannot tell them apart from the return value.
std::vector<unsigned char> NavTileBuilder::Build(const int tileX, const int tileZ,
                                                 const std::span<const NavCutFootprint> cuts) const {
    std::vector<unsigned char> result;
    if (tileX < 0 || tileZ < 0 || tileX >= tilesX_ || tileZ >= tilesZ_) return result;
    const std::vector<int>& nearby = trianglesOfTile_[static_cast<std::size_t>(tileZ * tilesX_ + tileX)];
    const std::vector<int>& solids = solidsOfTile_[static_cast<std::size_t>(tileZ * tilesX_ + tileX)];
    if (nearby.empty() && solids.empty()) return result;

    rcConfig config{};
    config.cs = settings_.cellSize;
    config.ch = settings_.cellHeight;
    config.walkableSlopeAngle = settings_.agentSlope;
    // Recast counts in cells. Height and radius round up and climb rounds down, so rounding makes
    // the mesh stricter, not looser: 1.8 m at 0.05 m is 36 cells of headroom.
    config.walkableHeight = static_cast<int>(std::ceil(settings_.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings_.agentClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings_.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(kMaxEdgeLength / config.cs);
    config.maxSimplificationError = kMaxSimplificationError;
    // Recast takes areas, so the side lengths are squared: 64 and 400 cells.
    config.minRegionArea = kRegionMinSize * kRegionMinSize;
    config.mergeRegionArea = kRegionMergeSize * kRegionMergeSize;
    // Detour accepts no more than six vertices per polygon; a larger number would make
    // dtCreateNavMeshData fail.
    config.maxVertsPerPoly = kVerticesPerPolygon;
    config.tileSize = settings_.tileSize;
    config.borderSize = BorderCells();
    // The border lies on both sides: 64 + 2 * 6 = 76 cells with the defaults.
    config.width = config.tileSize + config.borderSize * 2;
    config.height = config.tileSize + config.borderSize * 2;
    config.detailSampleDist = kDetailSampleDistance * config.cs;
    config.detailSampleMaxError = kDetailSampleMaxError * config.ch;
    TileBounds(tileX, tileZ, config.bmin, config.bmax);
    // Room above the highest floor for the agent to stand, so the top surfaces are not clipped away.
    config.bmax[1] += settings_.agentHeight;

    BuildContext context;
    const RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch)) {
        return result;
    }
    std::vector<int> triangles;
    triangles.reserve(nearby.size() * 3);
    for (const int t : nearby) {
        // Only the indices are gathered; they still point into the full vertex array, which is
        // passed whole.
        triangles.insert(triangles.end(), geometry_.triangles.begin() + t * 3,
                         geometry_.triangles.begin() + t * 3 + 3);
    }
    const int triangleCount = static_cast<int>(nearby.size());
    // Starts as not walkable, since rcMarkWalkableTriangles sets the triangles that are flat
    // enough and leaves the others untouched.
    std::vector<unsigned char> areas(nearby.size(), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, geometry_.vertices.data(),
                            geometry_.vertexCount(), triangles.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, geometry_.vertices.data(), geometry_.vertexCount(), triangles.data(),
                              areas.data(), triangleCount, *solid, config.walkableClimb)) {
        return result;
    }
    // Has to come before the filters, which judge headroom by the gaps between spans: a hollow box
    // would otherwise offer its inside as a floor.
    FillSolids(solids, context, *solid, config.walkableClimb);
    // The order matters: this filter makes low obstacles such as kerbs walkable again, and would
    // undo the ledge filter's work if it ran after it.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    const RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *compact)) {
        return result;
    }
    // Cuts mark after the erosion, widened by the agent's radius as the walls are: an agent's middle
    // then keeps that far from what a cut stands for (an open door's leaf), as it does from a wall.
    for (const NavCutFootprint& given : cuts) {
        const NavCutFootprint cut = Widened(given);
        float corners[12];
        for (std::size_t i = 0; i < 4; ++i) {
            corners[i * 3] = cut.corners[i].x;
            corners[i * 3 + 1] = cut.minY;
            corners[i * 3 + 2] = cut.corners[i].z;
        }
        // Marks only cells between minY and maxY, so a cut on one floor leaves the others alone.
        // Ground that is already unwalkable stays so, and a cut becomes polygons with their own
        // area, not a hole.
        rcMarkConvexPolyArea(&context, corners, 4, cut.minY, cut.maxY, NavAreas::kCut, *compact);
    }
    // The regions grow from the distance field, so it comes first. A region never mixes areas,
    // which makes the polygon edges follow the outline of a cut.
    if (!rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, config.borderSize, config.minRegionArea,
                        config.mergeRegionArea)) {
        return result;
    }
    const RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours) ||
        contours->nconts == 0) {
        return result;
    }
    const RecastPtr<rcPolyMesh> mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *mesh) || mesh->npolys == 0) {
        return result;
    }
    const RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *mesh, *compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail)) {
        return result;
    }
    // Replaces Recast's area ids with the navigation's own and sets the flags, which Recast leaves
    // at zero; Detour's default query filter passes over polygons without flags.
    for (int i = 0; i < mesh->npolys; ++i) {
        const bool cut = mesh->areas[i] == NavAreas::kCut;
        mesh->areas[i] = cut ? NavAreas::kCut : NavAreas::kWalkable;
        mesh->flags[i] = cut ? NavAreas::kCutFlag : NavAreas::kWalkableFlag;
    }

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the cell counts in config.
    params.walkableHeight = settings_.agentHeight;
    params.walkableRadius = settings_.agentRadius;
    params.walkableClimb = settings_.agentClimb;
    params.tileX = tileX;
    // Detour calls its second grid axis y; here it is the level's Z.
    params.tileY = tileZ;
    params.tileLayer = 0;
    // The mesh's own bounds already exclude the border. Those in config include it and would shift
    // the tile by its width.
    std::copy(mesh->bmin, mesh->bmin + 3, params.bmin);
    std::copy(mesh->bmax, mesh->bmax + 3, params.bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return result;
    // Takes over the buffer Detour allocated, so it is freed once its bytes are copied into the
    // result.
    const DetourPtr<unsigned char> owned(data);
    result.assign(data, data + size);
    return result;
}

}  // namespace compline
