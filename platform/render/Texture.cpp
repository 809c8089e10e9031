/*
 * Makes RGBA images on the CPU, from pixels in memory or from an encoded file. Load reads the
 * whole file, decodes it and passes the result through FromPixels to the constructor, which takes
 * over the bytes. ReleasePixels later drops them, after which the object keeps just its size and
 * settings.
 */
#include "platform/render/Texture.h"

#include <cassert>
#include <fstream>
#include <iterator>

#include <stb_image.h>

#include "platform/core/Log.h"

namespace compline {

Texture::Texture(const int width, const int height, std::vector<std::uint8_t> rgba, const bool smooth)
    : width_(width), height_(height), pixels_(std::move(rgba)), smooth_(smooth) {
    assert(width_ > 0 && height_ > 0);
    // Four bytes per pixel, so a 2 by 3 image needs 24; widening first keeps the product out of
    // int arithmetic.
    assert(pixels_.size() == static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
}

std::shared_ptr<Texture> Texture::FromPixels(const int width, const int height,
                                             std::vector<std::uint8_t> rgba, const bool smooth) {
    return std::make_shared<Texture>(width, height, std::move(rgba), smooth);
}

void Texture::ReleasePixels() const {
    assert(drawnOnly_);
    // Swapping with an empty temporary frees the storage, which clear() would leave allocated.
    std::vector<std::uint8_t>().swap(pixels_);
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& png) {
    std::ifstream file(png, std::ios::binary);
    if (!file) {
        Log::Error("texture ", png.string(), ": cannot open the file");
        return nullptr;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for four channels whatever the file holds, so the length below does not
    // depend on channels.
    stbi_uc* decoded =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (decoded == nullptr) {
        Log::Error("texture ", png.string(), ": not a readable image (", stbi_failure_reason(), ")");
        return nullptr;
    }
    const std::unique_ptr<stbi_uc, void (*)(void*)> owned(decoded, stbi_image_free);
    const std::size_t length = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    return FromPixels(width, height, std::vector<std::uint8_t>(decoded, decoded + length));
}

}  // namespace compline
