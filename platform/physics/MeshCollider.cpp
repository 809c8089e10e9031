/*
 * Checks and stores a triangle list, then builds a Bullet shape from it at the scale asked for.
 * SetMesh lets in only whole triangles of finite vertices, so CreateShape can index without
 * checking and has just emptiness and scale left to test. The hull's centring, PartOffset and
 * Volume all rest on the same scaled bounding box, which keeps them in agreement.
 */
#include "platform/physics/MeshCollider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "platform/core/GameObject.h"
#include "platform/physics/detail/PhysicsMath.h"

namespace compline {
namespace {
// Bullet's hulls grow by their margin; a thin one keeps them true to the vertices.
constexpr float kHullMargin = 0.01f;

// A static triangle mesh that owns the triangles it is built on.
class OwnedTriangleMeshShape final : public btBvhTriangleMeshShape {
public:
    // The base class is built first, from the raw pointer, while the argument still owns the
    // triangles; ownership moves to the member after that.
    explicit OwnedTriangleMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};
}  // namespace

bool MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices) {
    const bool finite =
        std::all_of(vertices.begin(), vertices.end(), [](const Vector3& v) { return IsFinite(v); });
    const bool inRange = std::all_of(indices.begin(), indices.end(),
                                     [&](const std::uint32_t index) { return index < vertices.size(); });
    // Seven indices fail the test for whole triangles. With no vertices, index 0 is already out of
    // range.
    if (indices.empty() || indices.size() % 3 != 0 || !finite || !inRange) {
        RejectInput(gameObject(), "mesh",
                    "needs whole triangles of valid indices and finite vertices; ignored");
        return false;
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    ShapeChanged();
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale, const bool onBody) const {
    if (indices_.empty()) {
        RejectInput(gameObject(), "mesh", "is empty; the mesh collider stays out of the world");
        return nullptr;
    }
    if (!IsFinite(scale) || scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) {
        RejectInput(gameObject(), "scale",
                    "has a zero or non-finite axis; the mesh collider stays out of the world");
        return nullptr;
    }
    if (onBody) {
        // Hull points are stored relative to the middle of the scaled box: a mesh spanning x 2 to
        // 6 becomes a hull from -2 to 2, and PartOffset reports the 4 taken off.
        const Vector3 middle = PartOffset(scale);
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& vertex : vertices_)
            hull->addPoint(ToBullet(vertex * scale - middle), false);
        hull->optimizeConvexHull();
        hull->setMargin(kHullMargin);
        // The points were added without updating the bounds, so these are worked out once, after
        // the margin they include is set.
        hull->recalcLocalAabb();
        return hull;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        mesh->addTriangle(ToBullet(vertices_[indices_[i]] * scale),
                          ToBullet(vertices_[indices_[i + 1]] * scale),
                          ToBullet(vertices_[indices_[i + 2]] * scale));
    }
    return std::make_unique<OwnedTriangleMeshShape>(std::move(mesh));
}

// The volume is that of the bounding box, not of the mesh; a flat mesh along an axis gives 0.
float MeshCollider::Volume(const Vector3& scale) const {
    Vector3 low;
    Vector3 high;
    Bounds(scale, low, high);
    const Vector3 sides = high - low;
    return sides.x * sides.y * sides.z;
}

Vector3 MeshCollider::PartOffset(const Vector3& scale) const {
    Vector3 low;
    Vector3 high;
    Bounds(scale, low, high);
    return 0.5f * (low + high);
}

void MeshCollider::Bounds(const Vector3& scale, Vector3& low, Vector3& high) const {
    // Starting from the first vertex keeps the origin out of the box. Scaling comes before
    // comparing, so a mirrored axis stays in order: x 1 to 3 at scale -2 gives -6 to -2.
    low = high = vertices_.empty() ? Vector3(0.0f) : vertices_.front() * scale;
    for (const Vector3& vertex : vertices_) {
        low = glm::min(low, vertex * scale);
        high = glm::max(high, vertex * scale);
    }
}

}  // namespace compline
