#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace compline {

// An RGBA image the renderer can draw. The pixels stay on the CPU until the renderer first draws
// the texture, so textures can be made and inspected headless.
class Texture {
public:
    // Rows from the top, 4 bytes per pixel (sRGB colour, straight alpha).
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                               bool smooth = true);
    // A PNG file; nullptr and one log line naming the file when it is missing or unreadable.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& png);

    // the image
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // sampling
    bool smooth() const { return smooth_; }  // linear filtering; false keeps pixel edges sharp
    bool repeat() const { return repeat_; }  // wraps outside [0, 1] so mesh textures tile
    void SetRepeat(bool repeat) { repeat_ = repeat; }

    Texture(int width, int height, std::vector<std::uint8_t> rgba, bool smooth);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    bool smooth_;
    bool repeat_ = false;
};

}  // namespace compline
