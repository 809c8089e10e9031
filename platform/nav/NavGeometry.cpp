/*
 * Gathers the shapes of all navigation mesh sources into one set of vertices, triangles and
 * solids, with its bounds and a hash. Each source is first collected alone, so that a bad one can
 * be dropped whole, then joined to the rest with its indices shifted.
 */
#include "platform/nav/NavGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/Fnv1a.h"
#include "platform/nav/NavMeshSource.h"

namespace compline {

// Returns the new vertex's index, counted in vertices and not in floats, ready for AddTriangle.
int NavGeometry::AddVertex(const Vector3& position) {
    vertices.insert(vertices.end(), {position.x, position.y, position.z});
    return vertexCount() - 1;
}

void NavGeometry::AddTriangle(const int a, const int b, const int c) {
    triangles.insert(triangles.end(), {a, b, c});
}

// Looks at vertices only, not at solids; without vertices both corners are zero.
void NavGeometry::ComputeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vector3(0.0f);
        return;
    }
    boundsMin = boundsMax = Vector3(vertices[0], vertices[1], vertices[2]);
    for (std::size_t i = 0; i < vertices.size(); i += 3) {
        const Vector3 vertex(vertices[i], vertices[i + 1], vertices[i + 2]);
        boundsMin = glm::min(boundsMin, vertex);
        boundsMax = glm::max(boundsMax, vertex);
    }
}

std::uint64_t NavGeometry::Hash() const {
    Fnv1a hash;
    // Each list's length goes in before its contents, so that values moving from one list to the
    // next change the hash. The order of the sources counts as well.
    hash.AddValue(vertices.size());
    hash.Add(vertices.data(), vertices.size() * sizeof(float));
    hash.AddValue(triangles.size());
    hash.Add(triangles.data(), triangles.size() * sizeof(int));
    hash.AddValue(solids.size());
    for (const NavSolid& solid : solids) {
        hash.AddValue(solid.planes.size());
        hash.Add(solid.planes.data(), solid.planes.size() * sizeof(Vector4));
    }
    return hash.value();
}

namespace {

// One NaN or infinite value would spread into the bounds of the whole mesh.
bool IsFinite(const NavGeometry& geometry) {
    const auto finite = [](const float value) { return std::isfinite(value); };
    if (!std::all_of(geometry.vertices.begin(), geometry.vertices.end(), finite)) return false;
    for (const NavSolid& solid : geometry.solids) {
        for (const Vector4& plane : solid.planes) {
            if (!finite(plane.x) || !finite(plane.y) || !finite(plane.z) || !finite(plane.w)) return false;
        }
    }
    return true;
}

}  // namespace

NavGeometry CollectNavGeometry(const World& world) {
    NavGeometry geometry;
    for (const NavMeshSource* source : world.FindObjectsOfType<NavMeshSource>()) {
        NavGeometry own;
        source->AppendTo(own);
        if (!IsFinite(own)) {
            Log::Warning("navigation: object '", source->gameObject().name(),
                         "' has a transform that is not finite; its geometry is left out of the mesh");
            continue;
        }
        // Taken before the vertices are added: with 8 vertices already there, the source's index 0
        // becomes 8.
        const int base = geometry.vertexCount();
        geometry.vertices.insert(geometry.vertices.end(), own.vertices.begin(), own.vertices.end());
        for (const int index : own.triangles)
            geometry.triangles.push_back(base + index);
        geometry.solids.insert(geometry.solids.end(), own.solids.begin(), own.solids.end());
    }
    geometry.ComputeBounds();
    return geometry;
}

}  // namespace compline
