#pragma once

#include <memory>

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

namespace compline {

// Owners of Recast and Detour objects, each freed by the library's own function. Included by the
// navigation module's sources only; its headers keep the libraries out of sight.
struct RecastFree {
    void operator()(rcHeightfield* heightfield) const { rcFreeHeightField(heightfield); }
    void operator()(rcCompactHeightfield* heightfield) const { rcFreeCompactHeightfield(heightfield); }
    void operator()(rcContourSet* contours) const { rcFreeContourSet(contours); }
    void operator()(rcPolyMesh* mesh) const { rcFreePolyMesh(mesh); }
    void operator()(rcPolyMeshDetail* mesh) const { rcFreePolyMeshDetail(mesh); }
};
template <typename T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

struct DetourFree {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    void operator()(unsigned char* data) const { dtFree(data); }
};
template <typename T>
using DetourPtr = std::unique_ptr<T, DetourFree>;

}  // namespace compline
