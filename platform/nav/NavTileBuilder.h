#pragma once

#include <span>
#include <vector>

#include "platform/nav/NavGeometry.h"
#include "platform/nav/NavSettings.h"
#include "platform/nav/NavmeshCut.h"

class rcContext;
struct rcHeightfield;

namespace compline {

// Area ids and polygon flags of the graph: a cut polygon is kept, with its own area and flag, so
// that a query over all nodes still finds it.
namespace NavAreas {
inline constexpr unsigned char kWalkable = 0;
inline constexpr unsigned char kCut = 1;
inline constexpr unsigned short kWalkableFlag = 0x01;
inline constexpr unsigned short kCutFlag = 0x02;
inline constexpr unsigned short kAnyFlag = kWalkableFlag | kCutFlag;
}  // namespace NavAreas

// Builds the Detour data of single tiles with Recast, from the geometry of one scene on a grid of
// square tiles that starts at the geometry's lower corner.
class NavTileBuilder {
public:
    NavTileBuilder(NavGeometry geometry, const NavSettings& settings);

    // the grid
    int tilesX() const { return tilesX_; }
    int tilesZ() const { return tilesZ_; }
    Vector3 origin() const { return geometry_.boundsMin; }
    float tileWorldSize() const { return settings_.tileWorldSize(); }
    // The tiles whose area a footprint touches (with the border that their build reads).
    std::vector<std::pair<int, int>> TilesUnder(const NavCutFootprint& footprint) const;
    NavCutFootprint Widened(const NavCutFootprint& footprint) const;  // by the agent's radius, all round

    // The tile's data with the given cuts marked, or nothing when no walkable ground lies in it.
    std::vector<unsigned char> Build(int tileX, int tileZ, std::span<const NavCutFootprint> cuts) const;

    const NavGeometry& geometry() const { return geometry_; }

private:
    int BorderCells() const;
    // The tiles whose bordered area a box seen from above overlaps.
    std::vector<std::pair<int, int>> TilesOverlapping(const Vector3& low, const Vector3& high) const;
    void TileBounds(int tileX, int tileZ, float* boundsMin, float* boundsMax) const;  // with the border

    void FillSolids(const std::vector<int>& solids, rcContext& context, rcHeightfield& heightfield,
                    int flagMergeThreshold) const;

    NavGeometry geometry_;
    NavSettings settings_;
    int tilesX_ = 0;
    int tilesZ_ = 0;
    std::vector<std::vector<int>> trianglesOfTile_;  // per tile, rows along X: the triangles near it
    std::vector<std::vector<int>> solidsOfTile_;     // the same for the solids
};

}  // namespace compline
