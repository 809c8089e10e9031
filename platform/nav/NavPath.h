#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace compline {

// One polygon of the navigation graph. A node stays valid until the tile that holds it is built
// again (a cut changed there); a stale node is neither walkable nor connected to anything.
struct NavNode {
    std::uint64_t id = 0;  // 0 for none

    explicit operator bool() const { return id != 0; }
    bool operator==(const NavNode&) const = default;
};

// Which nodes a nearest-node query considers.
enum class NodeFilter {
    Walkable,  // walkable nodes only
    All,       // cut ones too
};

// The answer of a nearest-node query: the node and the point on it nearest the position asked about.
struct NavHit {
    NavNode node;
    Vector3 point{0.0f};
};

enum class NavPathStatus {
    Complete,  // reaches the destination's node
    Partial,   // ends as near the destination as the walkable graph allows
    Failed,    // no path: see `error`
};

// A computed path as the corners an agent walks through, from its start to its end.
struct NavPath {
    NavPathStatus status = NavPathStatus::Failed;
    Vector3 start{0.0f};        // as asked
    Vector3 destination{0.0f};  // as asked
    std::vector<Vector3> corners;
    std::string error;  // why it failed

    bool found() const { return status != NavPathStatus::Failed; }
    float Length() const;
};

// A polygon as the debug picture draws it.
struct NavPolygon {
    std::vector<Vector3> vertices;
    bool walkable = true;
};

}  // namespace compline
