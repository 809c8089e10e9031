#pragma once

// The painting kit of texturegen: colours, the wrapping noise every surface is made of, pictures
// and their PNG files.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace texturegen {

constexpr float kPi = 3.14159265f;

struct Rgb {
    float r, g, b;
};

struct Rgba {
    float r, g, b, a;
};

inline Rgb Scaled(const Rgb c, const float k) {
    return {c.r * k, c.g * k, c.b * k};
}

inline Rgb Mix(const Rgb a, const Rgb b, const float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline float Smooth(const float edge0, const float edge1, const float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// noise

inline std::uint32_t Hash(const int x, const int y, const std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

// A number in [0, 1] for a cell of a lattice `px` by `py` cells that wraps around.
inline float Cell(const int x, const int y, const int px, const int py, const std::uint32_t seed) {
    const int wx = ((x % px) + px) % px, wy = ((y % py) + py) % py;
    return static_cast<float>(Hash(wx, wy, seed) & 0xffffu) / 65535.0f;
}

// Smooth value noise in [0, 1] over u, v in [0, 1), with px by py cells across the image.
inline float Noise(const float u, const float v, const int px, const int py, const std::uint32_t seed) {
    const float x = u * static_cast<float>(px), y = v * static_cast<float>(py);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Cell(x0, y0, px, py, seed), b = Cell(x0 + 1, y0, px, py, seed);
    const float c = Cell(x0, y0 + 1, px, py, seed), d = Cell(x0 + 1, y0 + 1, px, py, seed);
    const float top = a + (b - a) * sx, bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
}

// Octaves of noise, each twice as fine and half as strong; about [0, 1] around 0.5.
inline float Fractal(const float u, const float v, const int px, const int py, const int octaves,
                     const std::uint32_t seed) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * Noise(u, v, px << i, py << i, seed + static_cast<std::uint32_t>(i) * 101u);
        weight += amplitude;
        amplitude *= 0.5f;
    }
    return sum / weight;
}

// Distance from u, v to the centre cx, cy on the wrapping square, in image widths.
inline float WrappedDistance(const float u, const float v, const float cx, const float cy) {
    float dx = std::fabs(u - cx), dy = std::fabs(v - cy);
    dx = std::min(dx, 1 - dx);
    dy = std::min(dy, 1 - dy);
    return std::sqrt(dx * dx + dy * dy);
}

// pictures

using Shader = std::function<Rgb(float u, float v)>;
using ShaderWithAlpha = std::function<Rgba(float u, float v)>;

// Writes a picture of `width` by `height` pixels, each the shader's colour at its centre, u and v
// running from 0 to 1 across and down. Messages name the file.
bool WritePng(const std::filesystem::path& path, int width, int height, const Shader& shader);
bool WritePngWithAlpha(const std::filesystem::path& path, int width, int height,
                       const ShaderWithAlpha& shader);

}  // namespace texturegen
