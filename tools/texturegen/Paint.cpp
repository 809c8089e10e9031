/*
 * Evaluates a colour function over a grid of pixels and writes the result as a PNG through
 * stb_image_write. Both public writers end in Paint, which always works in four values: WritePng
 * adds an alpha of 1 that is then dropped at three channels. The picture is complete in memory
 * before the file is written.
 */
#include "tools/texturegen/Paint.h"

#include <iostream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace texturegen {
namespace {

unsigned char Byte(const float value) {
    return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

// Each pixel the shader's colour at its centre, in `channels` bytes (3 without alpha, 4 with it).
bool Paint(const std::filesystem::path& path, const int width, const int height, const int channels,
           const ShaderWithAlpha& shader) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * channels));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width),
                        v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
            const Rgba c = shader(u, v);
            const float values[] = {c.r, c.g, c.b, c.a};
            unsigned char* p = &pixels[static_cast<std::size_t>((y * width + x) * channels)];
            for (int i = 0; i < channels; ++i)
                p[i] = Byte(values[i]);
        }
    }
    // Rows are packed without padding, so the stride is exactly width * channels.
    if (stbi_write_png(path.string().c_str(), width, height, channels, pixels.data(), width * channels) ==
        0) {
        std::cerr << "texturegen: cannot write " << path.string() << "\n";
        return false;
    }
    return true;
}

}  // namespace

bool WritePng(const std::filesystem::path& path, const int width, const int height, const Shader& shader) {
    // Capturing by reference is enough, as Paint has finished with the function when it returns.
    return Paint(path, width, height, 3, [&shader](const float u, const float v) {
        const Rgb c = shader(u, v);
        return Rgba{c.r, c.g, c.b, 1.0f};
    });
}

bool WritePngWithAlpha(const std::filesystem::path& path, const int width, const int height,
                       const ShaderWithAlpha& shader) {
    return Paint(path, width, height, 4, shader);
}

}  // namespace texturegen
