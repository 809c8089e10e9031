#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/nav/NavTrackRecorder.h"

namespace compline {

class NavigationSystem;

// A named point drawn over the graph: a place marker and the like.
struct NavMapLabel {
    Vector3 position{0.0f};
    std::string text;  // empty for a bare dot
    Color color;
    bool large = false;  // a place's centre, drawn bigger than its other points
};

// An entry of the picture's key.
struct NavMapKey {
    Color color;
    std::string text;
};

// What the picture shows besides the graph itself.
struct NavMapOverlay {
    std::vector<NavMapLabel> labels;
    std::vector<NavTrack> tracks;
    std::vector<NavMapKey> keys;  // for the labels' colours
};

// Draws a top view of the graph as a PNG, one panel per floor side by side: walkable polygons and
// cut ones, the labels, and each track's positions and last path. X runs to the right, Z up the
// picture. False with a message when there is no graph or the file cannot be written.
bool DrawNavMap(const NavigationSystem& navigation, const NavMapOverlay& overlay,
                const std::filesystem::path& png, std::string& error);

}  // namespace compline
