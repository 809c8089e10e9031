#include "platform/render/OcclusionBuffer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/MeshData.h"

namespace compline {
namespace {

constexpr float kMargin = 0.05f;   // metres a thing must lie behind a surface to count as hidden
constexpr float kNearest = 1e-3f;  // clip-space w in front of which nothing is trusted
constexpr int kMostCellsHigh = 256;

// How far a clip-space point is inside the near plane (z >= -w): negative beyond it.
float InsideNear(const Vector4& point) {
    return point.z + point.w;
}

}  // namespace

void OcclusionBuffer::Begin(const Matrix4& viewProjection, const float aspect) {
    viewProjection_ = viewProjection;
    width_ = kWidth;
    height_ = std::clamp(static_cast<int>(std::lround(kWidth / std::max(aspect, 1e-3f))), 1, kMostCellsHigh);
    nearness_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0.0f);
    empty_ = true;
}

OcclusionBuffer::Corner OcclusionBuffer::ToCells(const Vector4& clip) const {
    const float w = std::max(clip.w, kNearest);
    return {(clip.x / w + 1.0f) * 0.5f * static_cast<float>(width_),
            (clip.y / w + 1.0f) * 0.5f * static_cast<float>(height_), 1.0f / w};
}

void OcclusionBuffer::AddOccluder(const MeshData& mesh, const Matrix4& model) {
    const Matrix4 toClip = viewProjection_ * model;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const auto clip = [&](const std::uint32_t index) {
            return toClip * Vector4(mesh.vertices[index].position, 1.0f);
        };
        DrawClipped(clip(mesh.indices[i]), clip(mesh.indices[i + 1]), clip(mesh.indices[i + 2]));
    }
}

// The part of the triangle in front of the near plane: none, itself, or a quad as two triangles.
void OcclusionBuffer::DrawClipped(const Vector4& a, const Vector4& b, const Vector4& c) {
    const std::array<Vector4, 3> in = {a, b, c};
    std::array<Vector4, 4> out;
    int count = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const Vector4& from = in[i];
        const Vector4& to = in[(i + 1) % 3];
        const float fromInside = InsideNear(from);
        const float toInside = InsideNear(to);
        if (fromInside >= 0.0f) out[static_cast<std::size_t>(count++)] = from;
        if ((fromInside >= 0.0f) != (toInside >= 0.0f)) {
            const float t = fromInside / (fromInside - toInside);
            out[static_cast<std::size_t>(count++)] = from + (to - from) * t;
        }
    }
    if (count < 3) return;
    const Corner first = ToCells(out[0]);
    for (int i = 1; i + 1 < count; ++i)
        DrawTriangle(first, ToCells(out[static_cast<std::size_t>(i)]),
                     ToCells(out[static_cast<std::size_t>(i + 1)]));
}

// Fills the cells whose centres the triangle covers with its nearness, where it is the nearest.
// Only front faces count: they turn counter-clockwise, as the rasterizer draws them. Each row is
// one span, found from where the three edges cross it.
void OcclusionBuffer::DrawTriangle(const Corner& a, const Corner& b, const Corner& c) {
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area <= 0.0f) return;
    const int bottom = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int top = std::min(height_ - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    const float leftmost = std::max(0.0f, std::min({a.x, b.x, c.x}) - 0.5f);
    const float rightmost = std::min(static_cast<float>(width_) - 1.0f, std::max({a.x, b.x, c.x}) - 0.5f);
    if (bottom > top || leftmost > rightmost) return;

    // Each edge, from one corner to the next, as e(x, y) = dx * y - dy * x + k: at least 0 inside.
    struct Edge {
        float dx, dy, k;
    };
    const auto edgeOf = [](const Corner& from, const Corner& to) {
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        return Edge{dx, dy, dy * from.x - dx * from.y};
    };
    const std::array<Edge, 3> edges = {edgeOf(a, b), edgeOf(b, c), edgeOf(c, a)};
    // The nearness over the triangle as a plane: n(x, y) = nx * x + ny * y + n0.
    const float nx =
        ((b.nearness - a.nearness) * (c.y - a.y) - (c.nearness - a.nearness) * (b.y - a.y)) / area;
    const float ny =
        ((c.nearness - a.nearness) * (b.x - a.x) - (b.nearness - a.nearness) * (c.x - a.x)) / area;
    const float n0 = a.nearness - nx * a.x - ny * a.y;

    for (int y = bottom; y <= top; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        float from = leftmost;
        float to = rightmost;
        for (const Edge& edge : edges) {
            // dx * cy - dy * x + k >= 0, for x the centre of a cell
            const float value = edge.dx * cy + edge.k;
            if (edge.dy > 0.0f) {
                to = std::min(to, value / edge.dy - 0.5f);
            } else if (edge.dy < 0.0f) {
                from = std::max(from, value / edge.dy - 0.5f);
            } else if (value < 0.0f) {
                from = to + 1.0f;
            }
        }
        const int x0 = static_cast<int>(std::ceil(from));
        const int x1 = static_cast<int>(std::floor(to));
        if (x0 > x1) continue;
        float* row = nearness_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        float nearness = n0 + ny * cy + nx * (static_cast<float>(x0) + 0.5f);
        for (int x = x0; x <= x1; ++x, nearness += nx)
            row[x] = std::max(row[x], nearness);
        empty_ = false;
    }
}

bool OcclusionBuffer::Hides(const Vector3& low, const Vector3& high) const {
    if (empty_) return false;
    float nearest = std::numeric_limits<float>::max();  // of the box, along the view
    float left = std::numeric_limits<float>::max(), right = -left, bottom = left, top = -left;
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{(i & 1) != 0 ? high.x : low.x, (i & 2) != 0 ? high.y : low.y,
                             (i & 4) != 0 ? high.z : low.z};
        const Vector4 clip = viewProjection_ * Vector4(corner, 1.0f);
        if (InsideNear(clip) < 0.0f || clip.w <= kNearest) return false;  // it reaches the camera
        const Corner cell = ToCells(clip);
        nearest = std::min(nearest, clip.w);
        left = std::min(left, cell.x), right = std::max(right, cell.x);
        bottom = std::min(bottom, cell.y), top = std::max(top, cell.y);
    }
    if (nearest - kMargin <= kNearest) return false;
    // One cell more on every side: a surface that only half covers the cells at the outline must
    // not hide what shows past its edge.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)) - 1);
    const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(right)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(bottom)) - 1);
    const int y1 = std::min(height_ - 1, static_cast<int>(std::floor(top)) + 1);
    if (x0 > x1 || y0 > y1) return false;
    const float needed = 1.0f / (nearest - kMargin);
    for (int y = y0; y <= y1; ++y) {
        const float* row = nearness_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        for (int x = x0; x <= x1; ++x) {
            if (row[x] <= needed) return false;
        }
    }
    return true;
}

}  // namespace compline
