#pragma once

#include <array>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class BoxCollider;
class NavigationSystem;
class Scene;

// The furniture the navigation graph walks through because it was built for the Nun's rounds
// without it (beds, desks, lockers, benches): the footprints the child must walk round, and the
// routes bent round them.
class Furniture {
public:
    void Gather(const Scene& scene);
    std::size_t size() const { return pieces_.size(); }
    // The things that move and must not be bumped: loose objects on the floor, the pushable chairs
    // and the trap that falls when the child walks past. Where they are now counts at each route.
    void GatherLoose(const Scene& scene);

    // nothing stands within `margin` of the point, on its floor
    bool Clear(const Vector3& point, float margin) const;
    // Bends a route of corners round the pieces it runs through, by their corners on the shorter
    // side that is walkable.
    void RouteAround(std::vector<Vector3>& corners, const NavigationSystem& navigation) const;

private:
    struct Piece {
        Vector3 centre{0.0f};  // of the footprint, on the floor
        Vector3 right{1.0f, 0.0f, 0.0f}, forward{0.0f, 0.0f, 1.0f};
        float halfRight = 0.0f, halfForward = 0.0f;
        float bottom = 0.0f, top = 0.0f;  // heights of its solid parts
    };

    static constexpr float kCrossMargin = 0.28f;   // a route this near a piece runs into it
    static constexpr float kCornerMargin = 0.38f;  // round it this far out
    static constexpr float kOnIt = 0.02f;          // a route that starts or ends on a piece goes to it

    static std::vector<std::vector<std::array<Vector3, 8>>> Touching(
        const Vector3& origin, const Vector3& right, const Vector3& forward,
        const std::vector<std::array<Vector3, 8>>& boxes);
    bool OnFloorOf(const Piece& piece, const Vector3& point) const;
    bool Inside(const Piece& piece, const Vector3& point, float margin) const;
    // where along p-q the segment enters the piece grown by the margin; negative when it misses
    float Enters(const Piece& piece, const Vector3& p, const Vector3& q, float margin) const;
    bool Detour(const Piece& piece, const Vector3& p, const Vector3& q, const NavigationSystem& navigation,
                std::vector<Vector3>& chain) const;
    std::vector<Piece> LoosePieces() const;

    std::vector<Piece> pieces_;
    std::vector<Ref<BoxCollider>> loose_;  // boxes of loose things and of traps' triggers
};

}  // namespace compline
