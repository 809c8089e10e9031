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

// What a mark stands for, which gives its colour.
enum class MarkKind { Arch, Opening, Furniture, Container, Puzzle };

// A labelled point.
struct MapMark {
    int floor;
    float x, z;
    std::string label;
    MarkKind kind;
};

// Both floors side by side, north up, each room outlined and named, every mark dotted and named;
// false when the picture cannot be written.
bool WriteTopView(const std::filesystem::path& file, const std::vector<MapRoom>& rooms,
                  const std::vector<MapMark>& marks);

}  // namespace schoolgen
