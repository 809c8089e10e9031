/*
 * Builds procedural meshes from a shape and a size, and caches them. MeshData::Build halves the
 * absolute size, passes it to the code for the shape and records the extents. The shapes share one
 * MeshBuilder that appends to the mesh: vertices must go in first, because triangles refer to them
 * by index and read their positions and normals to settle the winding. Flat shapes are made of
 * faces, spheres and capsules of joined rings, cylinders of two joined rows and two caps.
 * MeshLibrary::Get sits on top and calls Build only for a key it has not met.
 */
#include "platform/render/MeshData.h"

#include <cmath>

namespace compline {
namespace {

constexpr int kRoundSegments = 24;  // around cylinders, spheres and capsules
constexpr int kSphereRings = 16;    // from pole to pole

// Adds vertices and triangles; every triangle is turned so that its front face, the side its
// normals point to, winds counter-clockwise on screen.
class MeshBuilder {
public:
    explicit MeshBuilder(MeshData& mesh) : mesh_(mesh) {}

    std::uint32_t AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
        mesh_.vertices.push_back(MeshVertex{position, Math::Normalized(normal), uv});
        return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
    }

    // The vertex normals decide the order, so callers may pass the corners either way round. For a
    // quad facing -Z whose cross product comes out along +Z, the dot product is negative and b and
    // c stay as they are.
    void AddTriangle(const std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const MeshVertex& va = mesh_.vertices[a];
        const MeshVertex& vb = mesh_.vertices[b];
        const MeshVertex& vc = mesh_.vertices[c];
        const Vector3 winding = Math::Cross(vb.position - va.position, vc.position - va.position);
        if (Math::SqrMagnitude(winding) < 1e-14f) return;  // the poles of round shapes
        // The world is left-handed: a triangle seen counter-clockwise has its cross product
        // pointing away from the viewer.
        if (Math::Dot(winding, va.normal + vb.normal + vc.normal) > 0.0f) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }

    void AddQuad(const std::uint32_t a, const std::uint32_t b, const std::uint32_t c, const std::uint32_t d) {
        // The corners must follow the outline, since both triangles share the diagonal from a to
        // c. Where two corners meet at a pole, one triangle collapses and is dropped while the
        // other closes the shape.
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }

    // A flat rectangle facing `normal` at `offset` from the origin; `up` is the image's up.
    void AddFace(const Vector3& normal, const Vector3& up, const float offset, const float halfWidth,
                 const float halfHeight) {
        const Vector3 right = Math::Cross(up, -normal);  // as seen from outside
        const Vector3 centre = normal * offset;
        std::uint32_t corners[4];
        const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int i = 0; i < 4; ++i) {
            const float s = signs[i][0];
            const float t = signs[i][1];
            const Vector3 position = centre + right * (s * halfWidth) + up * (t * halfHeight);
            // A face 4 wide and 3 high gets u from 0 to 4 and v from 0 at the top edge to 3 at the
            // bottom.
            corners[i] = AddVertex(position, normal, {(s + 1.0f) * halfWidth, (1.0f - t) * halfHeight});
        }
        AddQuad(corners[0], corners[1], corners[2], corners[3]);
    }

    // Rows of (segments + 1) vertices, each joined to the next by a band of quads.
    void JoinRows(const std::uint32_t firstVertex, const int rows, const int segments) {
        // With 24 segments a row holds 25 vertices, so vertex 3 of row 1 is firstVertex + 28.
        const auto at = [&](const int row, const int i) {
            return firstVertex + static_cast<std::uint32_t>(row * (segments + 1) + i);
        };
        for (int row = 0; row + 1 < rows; ++row) {
            for (int i = 0; i < segments; ++i)
                AddQuad(at(row, i), at(row, i + 1), at(row + 1, i + 1), at(row + 1, i));
        }
    }

    std::uint32_t vertexCount() const { return static_cast<std::uint32_t>(mesh_.vertices.size()); }

private:
    MeshData& mesh_;
};

void BuildBox(MeshBuilder& builder, const Vector3& half) {
    // Each face brings its own four vertices, 24 in all, because a corner shared between faces
    // could hold only one normal. The half sizes follow the face's right and up axes, which is why
    // the side faces take z as their width.
    builder.AddFace(Vectors::forward, Vectors::up, half.z, half.x, half.y);
    builder.AddFace(Vectors::back, Vectors::up, half.z, half.x, half.y);
    builder.AddFace(Vectors::right, Vectors::up, half.x, half.z, half.y);
    builder.AddFace(Vectors::left, Vectors::up, half.x, half.z, half.y);
    builder.AddFace(Vectors::up, Vectors::forward, half.y, half.x, half.z);
    builder.AddFace(Vectors::down, Vectors::back, half.y, half.x, half.z);
}

// The normal of an ellipse or ellipsoid with these radii at a point of it.
Vector3 EllipsoidNormal(const Vector3& point, const Vector3& radii) {
    // Dividing by the squared radii gives the direction of the surface's gradient. With radii (2,
    // 1, 1) the point (1.2, 0, 0.8) gives (0.3, 0, 0.8) before normalizing, steeper towards z than
    // the point itself.
    return Math::Normalized(point / (radii * radii));
}

void BuildCylinder(MeshBuilder& builder, const Vector3& half) {
    const Vector3 radii{half.x, 1.0f, half.z};
    // Exact for a circle, where it equals 2 * pi * r, and an approximation for an ellipse.
    const float perimeter = Math::kPi * (half.x + half.z);
    const std::uint32_t side = builder.vertexCount();
    for (const float y : {half.y, -half.y}) {
        // The last vertex repeats the first position with u at the full perimeter. Without it the
        // closing quad would squeeze the whole texture backwards into one segment.
        for (int i = 0; i <= kRoundSegments; ++i) {
            const float angle = 2.0f * Math::kPi * static_cast<float>(i) / kRoundSegments;
            const Vector3 point{half.x * std::cos(angle), y, half.z * std::sin(angle)};
            const Vector3 normal = EllipsoidNormal({point.x, 0.0f, point.z}, radii);
            builder.AddVertex(point, normal,
                              {perimeter * static_cast<float>(i) / kRoundSegments, half.y - y});
        }
    }
    builder.JoinRows(side, 2, kRoundSegments);
    // The caps cannot reuse the side's vertices, whose normals point outwards rather than up or
    // down.
    for (const float y : {half.y, -half.y}) {
        const Vector3 normal = y > 0.0f ? Vectors::up : Vectors::down;
        const std::uint32_t centre = builder.AddVertex({0.0f, y, 0.0f}, normal, {half.x, half.z});
        const std::uint32_t rim = builder.vertexCount();
        for (int i = 0; i < kRoundSegments; ++i) {
            const float angle = 2.0f * Math::kPi * static_cast<float>(i) / kRoundSegments;
            const float x = half.x * std::cos(angle);
            const float z = half.z * std::sin(angle);
            builder.AddVertex({x, y, z}, normal, {x + half.x, z + half.z});
        }
        for (int i = 0; i < kRoundSegments; ++i) {
            // The modulo closes the fan on the first rim vertex. No repeated vertex is needed
            // here, as the cap's texture coordinates come straight from x and z.
            builder.AddTriangle(centre, rim + i, rim + (i + 1) % kRoundSegments);
        }
    }
}

// Rings of a round profile from the top pole to the bottom pole: a polar angle, and how far the
// ring is moved up or down (the straight middle of a capsule).
struct Ring {
    float polarAngle;
    float lift;
};

void BuildRevolved(MeshBuilder& builder, const Vector3& radii, const std::vector<Ring>& rings) {
    const float perimeter = Math::kPi * (radii.x + radii.z);
    const std::uint32_t first = builder.vertexCount();
    float arc = 0.0f;
    // Starts at the top pole, so a first ring with polar angle 0 gets v = 0. The list of rings
    // must not be empty.
    Vector3 previous{0.0f, radii.y + rings.front().lift, 0.0f};
    for (const Ring& ring : rings) {
        const float sine = std::sin(ring.polarAngle);
        const float cosine = std::cos(ring.polarAngle);
        const Vector3 onAxis{0.0f, radii.y * cosine + ring.lift, 0.0f};
        // v is the length walked down the profile in the x direction, summed from straight chords
        // between rings.
        arc += Math::Distance(previous, onAxis + Vector3(radii.x * sine, 0.0f, 0.0f));
        previous = onAxis + Vector3(radii.x * sine, 0.0f, 0.0f);
        for (int i = 0; i <= kRoundSegments; ++i) {
            const float angle = 2.0f * Math::kPi * static_cast<float>(i) / kRoundSegments;
            const Vector3 onSphere{radii.x * sine * std::cos(angle), radii.y * cosine,
                                   radii.z * sine * std::sin(angle)};
            const Vector3 point = onSphere + Vector3(0.0f, ring.lift, 0.0f);
            const Vector2 uv{perimeter * static_cast<float>(i) / kRoundSegments, arc};
            // The normal comes from the point before the lift; the lifted one would tilt the
            // normals of a capsule's ends.
            builder.AddVertex(point, EllipsoidNormal(onSphere, radii), uv);
        }
    }
    builder.JoinRows(first, static_cast<int>(rings.size()), kRoundSegments);
}

void BuildSphere(MeshBuilder& builder, const Vector3& half) {
    std::vector<Ring> rings;
    for (int k = 0; k <= kSphereRings; ++k)
        rings.push_back({Math::kPi * static_cast<float>(k) / kSphereRings, 0.0f});
    BuildRevolved(builder, half, rings);
}

void BuildCapsule(MeshBuilder& builder, const Vector3& half) {
    const float radius = half.x;
    // A capsule 0.6 across and 1.8 high has radius 0.3 and straight 0.6, and 2 * (0.6 + 0.3) gives
    // back 1.8. One lower than its diameter becomes a sphere.
    const float straight = std::max(0.0f, half.y - radius);  // half the length of the middle
    std::vector<Ring> rings;
    for (int k = 0; k <= kSphereRings / 2; ++k) {
        rings.push_back({Math::kPi * static_cast<float>(k) / kSphereRings, straight});
    }
    // The equator ring is added a second time with the opposite lift, and the band between the two
    // is the straight middle. When straight is 0 that band has no area and AddTriangle drops it.
    for (int k = kSphereRings / 2; k <= kSphereRings; ++k) {
        rings.push_back({Math::kPi * static_cast<float>(k) / kSphereRings, -straight});
    }
    BuildRevolved(builder, {radius, radius, radius}, rings);
}

}  // namespace

MeshData MeshData::Build(const MeshShape shape, const Vector3& size) {
    MeshData mesh;
    MeshBuilder builder(mesh);
    // A negative size builds the same mesh as its positive counterpart.
    const Vector3 half = glm::abs(size) * 0.5f;
    switch (shape) {
        case MeshShape::Box:
            BuildBox(builder, half);
            mesh.extents = half;
            break;
        case MeshShape::Plane:
            builder.AddFace(Vectors::up, Vectors::forward, 0.0f, half.x, half.z);
            mesh.extents = {half.x, 0.0f, half.z};
            break;
        case MeshShape::Quad:
            builder.AddFace(Vectors::back, Vectors::up, 0.0f, half.x, half.y);
            mesh.extents = {half.x, half.y, 0.0f};
            break;
        case MeshShape::Cylinder:
            BuildCylinder(builder, half);
            mesh.extents = half;
            break;
        case MeshShape::Sphere:
            BuildSphere(builder, half);
            mesh.extents = half;
            break;
        case MeshShape::Capsule:
            BuildCapsule(builder, half);
            // The height is at least the diameter, matching the sphere that a too low capsule
            // turns into.
            mesh.extents = {half.x, std::max(half.x, half.y), half.x};
            break;
    }
    return mesh;
}

const MeshData& MeshLibrary::Get(const MeshShape shape, const Vector3& size) {
    const auto millimetres = [](const float metres) {
        return static_cast<int>(std::lround(metres * 1000.0f));
    };
    // Sizes of 1.0 and 1.0004 both round to 1000 and share the mesh of whichever was asked for
    // first.
    const Key key{shape, millimetres(size.x), millimetres(size.y), millimetres(size.z)};
    auto& slot = meshes_[key];
    // The mesh lives behind a pointer, so the returned reference stays valid while the map grows.
    if (!slot) slot = std::make_unique<MeshData>(MeshData::Build(shape, size));
    return *slot;
}

}  // namespace compline
