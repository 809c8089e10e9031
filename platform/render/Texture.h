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

    // A texture that only the renderer draws (the content's, which the renderer's libraries load and
    // keep) gives its pixels up once the GL side holds its own copy: pixels() is empty from then on.
    bool drawnOnly() const { return drawnOnly_; }
    void SetDrawnOnly(bool drawnOnly) { drawnOnly_ = drawnOnly; }
    void ReleasePixels() const;

    Texture(int width, int height, std::vector<std::uint8_t> rgba, bool smooth);

private:
    int width_;
    int height_;
    mutable std::vector<std::uint8_t> pixels_;  // given up by ReleasePixels
    bool smooth_;
    bool repeat_ = false;
    bool drawnOnly_ = false;
};

}  // namespace compline
