#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace compline {

// A picture read back from the renderer: RGBA rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    Color PixelAt(int x, int y) const;  // 0..1 sRGB values; x, y from the top left
    bool WritePng(const std::filesystem::path& path, std::string& error) const;
};

}  // namespace compline
