#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"

namespace compline {

// How the navigation mesh of a scene is built: the agent it is made for and the grid Recast
// samples the geometry on. A scene's "navigation" settings section sets them.
struct NavSettings {
    // the agent
    float agentRadius = 0.3f;  // the mesh keeps this far from walls
    float agentHeight = 1.8f;  // clearance needed under a ceiling
    float agentClimb = 0.35f;  // highest step walked up or down
    float agentSlope = 45.0f;  // steepest walkable slope, in degrees

    // the grid
    float cellSize = 0.1f;     // horizontal size of one cell
    float cellHeight = 0.05f;  // vertical size of one cell
    int tileSize = 64;         // cells along a side of one tile

    // queries: how far from a position the nearest node is looked for, as half sizes of a box
    Vector3 queryExtents{2.0f, 4.0f, 2.0f};

    float tileWorldSize() const { return static_cast<float>(tileSize) * cellSize; }
    bool operator==(const NavSettings&) const = default;

    // Reads a "navigation" section; keys left out keep their defaults. False with a message naming
    // the key when a value is missing its mark.
    bool ReadJson(const nlohmann::json& section, std::string& error);
};

}  // namespace compline
