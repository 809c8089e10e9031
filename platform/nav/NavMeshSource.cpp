/*
 * Turns the shape declared on one object into world-space triangles in a shared NavGeometry.
 * AppendTo lays out boxes and ramps as local corners and faces and passes them to AppendSolid,
 * which adds surface triangles and also a NavSolid made of bounding planes. Triangles stored by
 * SetTriangles are added without a solid, since nothing says that they enclose a volume. Both
 * routes correct the winding for transforms that mirror the object.
 */
#include "platform/nav/NavMeshSource.h"

#include <cassert>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/nav/NavGeometry.h"

namespace compline {
namespace {

// A flat face of a convex solid: its corners in order around it and the way it faces, locally.
struct Face {
    // Positions in the corner list passed to AppendSolid, in order around the rim; either
    // direction will do, since the winding is settled there.
    std::vector<int> corners;
    Vector3 outward;
};

// A negative determinant of the three axes means a mirrored object, as a scale of (-1, 1, 1)
// gives. A zero scale makes it 0, which counts as not mirroring.
bool IsMirroring(const Matrix4& m) {
    return Math::Dot(Vector3(m[0]), Math::Cross(Vector3(m[1]), Vector3(m[2]))) < 0.0f;
}

// Normals follow a transform by its cofactor matrix, which stays right when a scale is zero, and
// turn round with a mirroring one.
Vector3 TransformNormal(const Matrix4& m, const Vector3& normal) {
    const Vector3 a(m[0]);
    const Vector3 b(m[1]);
    const Vector3 c(m[2]);
    // With y scaled to 0, b is zero: Cross(b, c) and Cross(a, b) vanish but Cross(c, a) remains,
    // so top and bottom keep a direction while the sides become zero. The result is not of unit
    // length.
    const Vector3 turned =
        normal.x * Math::Cross(b, c) + normal.y * Math::Cross(c, a) + normal.z * Math::Cross(a, b);
    return IsMirroring(m) ? -turned : turned;
}

// Adds the faces as triangle fans, each wound so that Recast sees its outer side, and the solid
// they close.
void AppendSolid(NavGeometry& geometry, const Transform& transform, const std::vector<Vector3>& corners,
                 const std::vector<Face>& faces) {
    const Matrix4& localToWorld = transform.localToWorldMatrix();
    std::vector<int> indices;
    std::vector<Vector3> world;
    NavSolid solid;
    // Starts inside out, so that the first corner sets both bounds.
    solid.boundsMin = Vector3(INFINITY);
    solid.boundsMax = Vector3(-INFINITY);
    for (const Vector3& corner : corners) {
        world.push_back(transform.TransformPoint(corner));
        indices.push_back(geometry.AddVertex(world.back()));
        solid.boundsMin = glm::min(solid.boundsMin, world.back());
        solid.boundsMax = glm::max(solid.boundsMax, world.back());
    }
    for (const Face& face : faces) {
        const Vector3 outward = TransformNormal(localToWorld, face.outward);
        // A face squashed to nothing by a zero scale bounds nothing.
        if (Math::SqrMagnitude(outward) > 0.0f) {
            const Vector3 normal = Math::Normalized(outward);
            // Points p of the solid satisfy Dot(normal, p) <= w. One corner is enough to find w,
            // as the whole face lies in the plane.
            solid.planes.emplace_back(normal,
                                      Math::Dot(normal, world[static_cast<std::size_t>(face.corners[0])]));
        }
        for (std::size_t i = 1; i + 1 < face.corners.size(); ++i) {
            const int a = face.corners[0];
            const int b = face.corners[i];
            const int c = face.corners[i + 1];
            const Vector3 normal = Math::Cross(world[b] - world[a], world[c] - world[a]);
            // The corner lists do not share one winding, so the outward normal decides. A unit
            // box's top starts 2, 3, 7 with edges (1, 0, 0) and (1, 0, 1), whose cross product is
            // (0, -1, 0): it points down, so b and c are swapped.
            if (Math::Dot(normal, outward) >= 0.0f) {
                geometry.AddTriangle(indices[a], indices[b], indices[c]);
            } else {
                geometry.AddTriangle(indices[a], indices[c], indices[b]);
            }
        }
    }
    geometry.solids.push_back(std::move(solid));
}

}  // namespace

// Switches the shape as well, so that AppendTo uses these triangles. Index ranges are not checked
// here; AppendTo skips triangles that point outside the vertices.
void NavMeshSource::SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices) {
    assert(indices.size() % 3 == 0);
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shape = NavShape::Triangles;
}

void NavMeshSource::AppendTo(NavGeometry& geometry) const {
    const Vector3 half = size * 0.5f;
    switch (shape) {
        case NavShape::Box: {
            std::vector<Vector3> corners;
            for (int i = 0; i < 8; ++i) {
                // Bit 0 of the index picks the x side, bit 1 y and bit 2 z: corner 5 is +x, -y,
                // +z. The face lists below depend on this numbering.
                const Vector3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
                corners.push_back(center + half * sign);
            }
            const std::vector<Face> faces = {
                {{0, 2, 6, 4}, Vectors::left}, {{1, 3, 7, 5}, Vectors::right},
                {{0, 1, 5, 4}, Vectors::down}, {{2, 3, 7, 6}, Vectors::up},
                {{0, 1, 3, 2}, Vectors::back}, {{4, 5, 7, 6}, Vectors::forward},
            };
            AppendSolid(geometry, transform(), corners, faces);
            return;
        }
        case NavShape::Ramp: {
            const float low = center.y - half.y;
            const float high = center.y + half.y;
            const std::vector<Vector3> corners = {
                {center.x - half.x, low, center.z - half.z},  {center.x + half.x, low, center.z - half.z},
                {center.x - half.x, low, center.z + half.z},  {center.x + half.x, low, center.z + half.z},
                {center.x - half.x, high, center.z + half.z}, {center.x + half.x, high, center.z + half.z},
            };
            // The sloping face runs along (0, size.y, size.z), and its normal (0, size.z, -size.y)
            // is at right angles to that. It need not be normalized, as AppendSolid does so.
            const std::vector<Face> faces = {
                {{0, 1, 3, 2}, Vectors::down},    {{0, 1, 5, 4}, Vector3(0.0f, size.z, -size.y)},
                {{2, 3, 5, 4}, Vectors::forward}, {{0, 2, 4}, Vectors::left},
                {{1, 3, 5}, Vectors::right},
            };
            AppendSolid(geometry, transform(), corners, faces);
            return;
        }
        case NavShape::Triangles: {
            const bool mirrored = IsMirroring(transform().localToWorldMatrix());
            // Taken before the vertices go in: the stored indices count from 0 in this source,
            // while the geometry may already hold other sources' vertices.
            const int base = geometry.vertexCount();
            const int count = static_cast<int>(vertices_.size());
            for (const Vector3& vertex : vertices_)
                geometry.AddVertex(transform().TransformPoint(vertex));
            for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
                const int a = indices_[i];
                const int b = indices_[i + (mirrored ? 2 : 1)];
                const int c = indices_[i + (mirrored ? 1 : 2)];
                if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
                geometry.AddTriangle(base + a, base + b, base + c);
            }
            return;
        }
    }
}

}  // namespace compline
