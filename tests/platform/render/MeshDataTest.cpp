/*
 * Checks generated mesh data without a renderer. One table of shapes runs through shared loops
 * that measure bounds, normal length and triangle winding. A second test ties a box's texture
 * coordinates to its vertex positions, then compares addresses to show how MeshLibrary shares
 * meshes.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshData.h"

namespace compline {
namespace {

struct ShapeCase {
    MeshShape shape;
    Vector3 size;
    // Half the size on each axis, except that a flat shape has zero along its normal: the plane of
    // size (4, 9, 2) gives (2, 0, 1), so its 9 is ignored.
    Vector3 extents;
    bool closed;  // every face looks away from the centre
};

TEST(MeshData, ShapesFillTheirSizeAndFaceOutwards) {
    const ShapeCase cases[] = {
        {MeshShape::Box, {2.0f, 1.0f, 0.5f}, {1.0f, 0.5f, 0.25f}, true},
        {MeshShape::Plane, {4.0f, 9.0f, 2.0f}, {2.0f, 0.0f, 1.0f}, false},
        {MeshShape::Quad, {1.0f, 2.0f, 9.0f}, {0.5f, 1.0f, 0.0f}, false},
        {MeshShape::Cylinder, {1.0f, 2.0f, 0.6f}, {0.5f, 1.0f, 0.3f}, true},
        {MeshShape::Sphere, {1.0f, 0.5f, 2.0f}, {0.5f, 0.25f, 1.0f}, true},
        {MeshShape::Capsule, {0.5f, 2.0f, 0.5f}, {0.25f, 1.0f, 0.25f}, true},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(EnumName(c.shape));
        const MeshData mesh = MeshData::Build(c.shape, c.size);
        ASSERT_GT(mesh.triangleCount(), 0);
        EXPECT_EQ(mesh.extents, c.extents);
        // The bounds start inside out, so the first vertex replaces both of them.
        Vector3 low{1e9f};
        Vector3 high{-1e9f};
        for (const MeshVertex& vertex : mesh.vertices) {
            low = glm::min(low, vertex.position);
            high = glm::max(high, vertex.position);
            EXPECT_NEAR(Math::Magnitude(vertex.normal), 1.0f, 1e-4f);
        }
        EXPECT_LT(glm::length(high - c.extents), 1e-4f);
        EXPECT_LT(glm::length(low + c.extents), 1e-4f);
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
            // Seen from outside a front face winds counter-clockwise on screen: in the left-handed
            // world its cross product points into the shape.
            const Vector3 winding = Math::Cross(b.position - a.position, d.position - a.position);
            // A closed shape is centred on the origin, so a triangle's centroid doubles as its
            // outward direction. A flat shape contains the origin, where that product would be
            // zero, so the vertex normal stands in.
            const Vector3 outwards = c.closed ? (a.position + b.position + d.position) / 3.0f : a.normal;
            ASSERT_LT(Math::Dot(winding, outwards), 0.0f) << "triangle " << i / 3;
            if (c.closed) {
                ASSERT_GT(Math::Dot(a.normal, a.position), 0.0f) << "normal of triangle " << i / 3;
            }
        }
    }
}

TEST(MeshData, TextureCoordinatesRunInMetresWithImagesUpright) {
    const MeshData box = MeshData::Build(MeshShape::Box, {3.0f, 2.0f, 1.0f});
    // The face towards a camera that looks along +Z: left to right is +X, top to bottom is -Y.
    for (const MeshVertex& vertex : box.vertices) {
        if (vertex.normal != Vectors::back) continue;
        // The face is 3 wide and 2 high: x from -1.5 to 1.5 gives u from 0 to 3, and y from 1 down
        // to -1 gives v from 0 to 2.
        EXPECT_FLOAT_EQ(vertex.uv.x, vertex.position.x + 1.5f);
        EXPECT_FLOAT_EQ(vertex.uv.y, 1.0f - vertex.position.y);
    }
    MeshLibrary library;
    EXPECT_EQ(&library.Get(MeshShape::Box, {1.0f, 1.0f, 1.0f}),
              &library.Get(MeshShape::Box, {1.0f, 1.0f, 1.0f}));
    EXPECT_NE(&library.Get(MeshShape::Box, {1.0f, 1.0f, 1.0f}),
              &library.Get(MeshShape::Box, {1.0f, 2.0f, 1.0f}));
}

}  // namespace
}  // namespace compline
