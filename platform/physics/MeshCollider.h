#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace compline {

// A triangle mesh handed over by code, in its object's space. Standing alone it is a static
// triangle mesh; on a body it becomes the convex hull of its vertices.
class MeshCollider final : public Collider {
public:
    // Triangles are index triples into the vertices. A mesh with no triangle, an index out of
    // range or a vertex that is not finite is refused (false) and the old mesh kept.
    bool SetMesh(std::vector<Vector3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale, bool onBody) const override;
    float Volume(const Vector3& scale) const override;
    Vector3 PartOffset(const Vector3& scale) const override;

private:
    void Bounds(const Vector3& scale, Vector3& low, Vector3& high) const;

    std::vector<Vector3> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace compline
