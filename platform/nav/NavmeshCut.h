#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace compline {

// Where a cut lies in the world: a rectangle on the ground between two heights.
struct NavCutFootprint {
    std::array<Vector3, 4> corners{};  // in order around the rectangle; their heights are not used
    float minY = 0.0f;
    float maxY = 0.0f;

    bool empty() const;  // no area: cuts nothing
    bool operator==(const NavCutFootprint&) const = default;
};

// A rectangle that takes the ground under it out of the walkable area while it is enabled: the
// polygons there stay in the graph, marked not walkable. Open doors and the easy-mode blockers use
// one. Any change (size, place, enabled) is picked up after the frame's updates; ForceUpdate applies
// it at once.
class NavmeshCut final : public Behaviour {
public:
    // scene fields
    Vector2 rectangleSize{1.0f, 1.0f};  // along local X and local Z; (0, 0) cuts nothing
    Vector3 center{0.0f};               // local offset of the rectangle's middle
    float height = 2.0f;                // the ground cut lies within half of this above or below the middle

    // Rebuilds the graph where this cut changed, now; other changed cuts wait for the frame's pass, so
    // that doors closing one after another at the start of a scene rebuild nothing twice.
    void ForceUpdate();

    // The rectangle in the world; empty while the cut is off.
    NavCutFootprint Footprint() const;

    // lifecycle
    void Awake() override;

private:
    // the last footprint and what it was made from: navigation asks for every cut every frame
    struct Made {
        std::uint64_t change = 0;
        bool active = false;
        Vector2 size{0.0f};
        Vector3 center{0.0f};
        float height = 0.0f;
        bool operator==(const Made&) const = default;
    };
    mutable std::optional<Made> made_;
    mutable NavCutFootprint footprint_;
};

}  // namespace compline
