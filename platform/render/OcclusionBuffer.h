#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace compline {

struct MeshData;

// A small depth picture of the big surfaces a camera sees (walls, floors, doors), drawn on the
// processor before anything goes to the rasterizer: whatever lies wholly behind them, in the rooms
// beyond, is not sent at all. It errs towards drawing: a thing is hidden only when every cell
// around its outline is covered by a surface nearer than all of it.
class OcclusionBuffer {
public:
    static constexpr int kWidth = 160;  // cells across; the height follows the picture's shape

    void Begin(const Matrix4& viewProjection, float aspect);
    void AddOccluder(const MeshData& mesh, const Matrix4& model);  // its front faces
    bool Hides(const Vector3& low, const Vector3& high) const;     // a box in the world

    int width() const { return width_; }
    int height() const { return height_; }

private:
    struct Corner {
        float x, y;      // cells from the bottom left
        float nearness;  // 1 / distance along the view
    };

    void DrawClipped(const Vector4& a, const Vector4& b, const Vector4& c);
    void DrawTriangle(const Corner& a, const Corner& b, const Corner& c);
    Corner ToCells(const Vector4& clip) const;

    Matrix4 viewProjection_{1.0f};
    int width_ = kWidth;
    int height_ = 1;
    std::vector<float> nearness_;  // per cell, of the nearest surface; 0 where there is none
    bool empty_ = true;
};

}  // namespace compline
