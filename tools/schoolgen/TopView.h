#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace schoolgen {

struct MapRoom {
    int floor;
    float x0, z0, x1, z1;
    std::string label;
    bool gated;
};

// A labelled point: kinds 0 to 6 are openings (see OpeningKind), 10 furniture, 11 a container,
// 12 a puzzle object.
struct MapMark {
    int floor;
    float x, z;
    std::string label;
    int kind;
};

// Both floors side by side, north up, each room outlined and named, every mark dotted and named.
void WriteTopView(const std::filesystem::path& file, const std::vector<MapRoom>& rooms,
                  const std::vector<MapMark>& marks);

}  // namespace schoolgen
