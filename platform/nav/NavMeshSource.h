#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"

namespace compline {

struct NavGeometry;

// The form of a piece of static geometry that the navigation mesh is built from, in the local
// space of its object.
enum class NavShape {
    Box,        // a solid box of `size` around `center`; its top is a floor
    Ramp,       // a wedge in that same box, its floor rising from the box's bottom at local -Z to its top
                // at local +Z: stairs whose object stands at floor level need center.y = size.y / 2
    Triangles,  // the triangles given from code
};

template <>
struct EnumNames<NavShape> {
    static constexpr std::pair<NavShape, std::string_view> entries[] = {
        {NavShape::Box, "Box"}, {NavShape::Ramp, "Ramp"}, {NavShape::Triangles, "Triangles"}};
};

// Declares the static geometry of its object to the navigation mesh: floors, stairs, walls and
// anything else that shapes where agents can walk. Read when a scene has loaded; moving the object
// later changes nothing until the mesh is built again.
class NavMeshSource final : public Component {
public:
    // scene fields
    NavShape shape = NavShape::Box;
    Vector3 center{0.0f};
    Vector3 size{1.0f};

    // Local triangles for the Triangles shape: three indices per triangle. A triangle is a floor
    // when Cross(b - a, c - a) points up.
    void SetTriangles(std::vector<Vector3> vertices, std::vector<int> indices);

    // Adds this source's triangles, in world space, to the geometry.
    void AppendTo(NavGeometry& geometry) const;

private:
    std::vector<Vector3> vertices_;
    std::vector<int> indices_;
};

}  // namespace compline
