#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"

namespace compline {

// The procedural meshes and what their size means (metres, in the object's own space):
//   Box       width, height, depth
//   Plane     width (x) and depth (z); faces +Y
//   Quad      width and height; faces -Z, towards a camera that looks along +Z at it
//   Cylinder  diameters along x and z, height y; upright
//   Sphere    diameters along x, y, z (an ellipsoid when they differ)
//   Capsule   diameter x and total height y; upright
// Texture coordinates run in metres, so a texture tiles at the same scale on every face; v grows
// downwards so that images stand upright on walls.
enum class MeshShape { Box, Plane, Quad, Cylinder, Sphere, Capsule };

template <>
struct EnumNames<MeshShape> {
    static constexpr std::pair<MeshShape, std::string_view> entries[] = {
        {MeshShape::Box, "Box"},           {MeshShape::Plane, "Plane"},   {MeshShape::Quad, "Quad"},
        {MeshShape::Cylinder, "Cylinder"}, {MeshShape::Sphere, "Sphere"}, {MeshShape::Capsule, "Capsule"}};
};

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;  // metres
};

// Triangles whose front faces turn counter-clockwise on screen.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    Vector3 extents{0.0f};  // half the size of the box around the mesh, centred on the origin

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    static MeshData Build(MeshShape shape, const Vector3& size);
};

// Every mesh built so far, by shape and size, so that alike renderers share one.
class MeshLibrary {
public:
    const MeshData& Get(MeshShape shape, const Vector3& size);

private:
    using Key = std::tuple<MeshShape, int, int, int>;  // sizes in millimetres
    std::map<Key, std::unique_ptr<MeshData>> meshes_;
};

}  // namespace compline
