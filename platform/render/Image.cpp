/*
 * Reads single pixels from an RGBA picture as floats and saves the whole picture as a PNG,
 * refusing one without pixels.
 */
#include "platform/render/Image.h"

#include <cassert>

#include <stb_image_write.h>

namespace compline {

Color Image::PixelAt(const int x, const int y) const {
    assert(x >= 0 && y >= 0 && x < width && y < height);
    // Four bytes per pixel: with a width of 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
    return {rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, rgba[at + 3] / 255.0f};
}

bool Image::WritePng(const std::filesystem::path& path, std::string& error) const {
    if (width <= 0 || height <= 0) {
        error = "screenshot " + path.string() + ": nothing was drawn";
        return false;
    }
    if (stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        error = "screenshot " + path.string() + ": cannot write the file";
        return false;
    }
    return true;
}

}  // namespace compline
