/*
 * Turns the cut's rectangle into four world corners and a height range, which navigation reads
 * through Footprint. The result is cached and rebuilt only when something it was made from
 * differs. Awake and ForceUpdate hand the cut to the world's navigation system, and do nothing in
 * a world without one.
 */
#include "platform/nav/NavmeshCut.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/nav/NavigationSystem.h"

namespace compline {

bool NavCutFootprint::empty() const {
    // Half the cross product of the diagonals is the area seen from above; a non-finite one is empty too.
    const float area = 0.5f * std::fabs(Math::Cross(corners[2] - corners[0], corners[3] - corners[1]).y);
    // Both tests are negated so that NaN counts as empty; so does a height of zero or below.
    return !(area > 1e-6f) || !(maxY > minY);
}

void NavmeshCut::ForceUpdate() {
    if (NavigationSystem* navigation = NavigationSystem::Of(world())) navigation->UpdateCut(*this);
}

NavCutFootprint NavmeshCut::Footprint() const {
    // The scene fields are public and change without notice, so their values are compared; a new
    // field that shapes the footprint must join Made.
    const Made now{transform().changeCount(), isActiveAndEnabled(), rectangleSize, center, height};
    if (made_ && *made_ == now) return footprint_;
    made_ = now;
    NavCutFootprint& footprint = footprint_;
    footprint = NavCutFootprint{};
    if (!now.active) return footprint;
    const Vector2 half = rectangleSize * 0.5f;
    const Vector2 signs[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        const Vector3 local = center + Vector3(half.x * signs[i].x, 0.0f, half.y * signs[i].y);
        footprint.corners[static_cast<std::size_t>(i)] = transform().TransformPoint(local);
    }
    // The object's scale moves the middle but doesn't stretch the height: 2 about a middle at 5
    // spans 4 to 6.
    const float middle = transform().TransformPoint(center).y;
    footprint.minY = middle - height * 0.5f;
    footprint.maxY = middle + height * 0.5f;
    return footprint;
}

void NavmeshCut::Awake() {
    if (NavigationSystem* navigation = NavigationSystem::Of(world())) navigation->AddCut(*this);
}

}  // namespace compline
