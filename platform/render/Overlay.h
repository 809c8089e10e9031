#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace compline {

// One quad of the 2D interface in framebuffer pixels, origin at the top left.
struct OverlayQuad {
    float x = 0, y = 0, width = 0, height = 0;
    Color color;                             // multiplied with the texture; alpha blends
    std::shared_ptr<const Texture> texture;  // null draws a solid quad
    Vector4 uv{0, 0, 1, 1};                  // u0, v0, u1, v1 (v0 at the top)
    float rotationDegrees = 0;               // clockwise about the quad's centre (joystick knobs, spinners)
};

// The interface's picture of one frame. The interface fills it in its system's Render(), the
// renderer draws it over every camera in the order added (alpha blending, no depth test) and
// then clears it, also in null mode.
class Overlay {
public:
    void Add(const OverlayQuad& quad) { quads_.push_back(quad); }
    const std::vector<OverlayQuad>& quads() const { return quads_; }
    void Clear() { quads_.clear(); }

private:
    std::vector<OverlayQuad> quads_;
};

}  // namespace compline
