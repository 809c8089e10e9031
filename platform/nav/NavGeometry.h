#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace compline {

class World;

// A convex solid: the space behind all of its faces' planes.
struct NavSolid {
    std::vector<Vector4> planes;  // outward normal and offset: inside where Dot(normal, p) <= offset for all
    Vector3 boundsMin{0.0f};
    Vector3 boundsMax{0.0f};
};

// The world-space geometry of every navigation mesh source, as Recast reads it: the surfaces as
// triangles, and the boxes and ramps also as solids, whose insides are filled so that the floor
// under a tall box is not taken for a room of its own.
struct NavGeometry {
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<int> triangles;   // three vertex indices per triangle
    std::vector<NavSolid> solids;
    Vector3 boundsMin{0.0f};
    Vector3 boundsMax{0.0f};

    int vertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }
    bool empty() const { return triangles.empty() && solids.empty(); }

    int AddVertex(const Vector3& position);
    void AddTriangle(int a, int b, int c);
    void ComputeBounds();
    // A key of the geometry's every bit: equal keys build equal meshes.
    std::uint64_t Hash() const;
};

// The geometry of every NavMeshSource on the active objects of the world.
NavGeometry CollectNavGeometry(const World& world);

}  // namespace compline
