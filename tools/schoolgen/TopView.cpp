/*
 * Draws the two floors of the school as one PNG, the ground floor above the upper one.
 * WriteTopView turns metres into pixels with Px and Py, paints rooms and then marks into a Picture
 * held in memory, and writes it out in a single step at the end. All drawing ends in Picture's
 * Fill, which does the clipping, so shapes may run over the edge of the image.
 */
#include "tools/schoolgen/TopView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_easy_font.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace schoolgen {
namespace {

constexpr int kScale = 28;  // pixels per metre
constexpr float kMinX = -1, kMaxX = 46, kMinZ = -1, kMaxZ = 27;
constexpr int kFloorWidth = static_cast<int>((kMaxX - kMinX) * kScale);
// Height of one floor's band: 28 m * 28 px = 784 px of plan plus 40 px, of which 30 go above the
// plan for the title and 10 below.
constexpr int kHeight = static_cast<int>((kMaxZ - kMinZ) * kScale) + 40;
constexpr int kWidth = kFloorWidth;

using Rgb = std::array<unsigned char, 3>;

class Picture {
public:
    Picture(int width, int height) : width_(width), height_(height), pixels_(width * height * 3, 245) {}

    // The right and bottom edges are exclusive. Clipping here is what lets Set index without a
    // bounds check; a rectangle with swapped corners paints nothing.
    void Fill(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = std::max(0, y0); y < std::min(height_, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width_, x1); ++x)
                Set(x, y, c);
    }
    void Frame(int x0, int y0, int x1, int y1, Rgb c) {
        Fill(x0, y0, x1, y0 + 2, c);
        Fill(x0, y1 - 2, x1, y1, c);
        Fill(x0, y0, x0 + 2, y1, c);
        Fill(x1 - 2, y0, x1, y1, c);
    }
    // stb_easy_font lays the text out as quads; they are filled pixel by pixel
    void Text(int x, int y, const std::string& text, Rgb c, int scale = 1) {
        // Static, so calls share it and must not overlap. At 64 bytes a quad it holds 937 quads,
        // and longer text is cut off.
        static char buffer[60000];
        const int quads =
            stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer, sizeof buffer);
        const float* v = reinterpret_cast<const float*>(buffer);
        for (int q = 0; q < quads; ++q) {
            const float* p = v + q * 16;  // four vertices of x, y, z, colour
            const int qx0 = static_cast<int>(p[0]) * scale, qy0 = static_cast<int>(p[1]) * scale;
            // Floats 8 and 9 are x and y of the third vertex, the corner diagonally opposite the
            // first.
            const int qx1 = static_cast<int>(p[8]) * scale, qy1 = static_cast<int>(p[9]) * scale;
            Fill(x + qx0, y + qy0, x + qx1, y + qy1, c);
        }
    }
    bool Save(const std::filesystem::path& file) const {
        std::error_code error;
        // The error is dropped on purpose: if the folder is unusable, the write below fails and
        // returns false.
        std::filesystem::create_directories(file.parent_path(), error);
        return stbi_write_png(file.string().c_str(), width_, height_, 3, pixels_.data(), width_ * 3) != 0;
    }

private:
    void Set(int x, int y, Rgb c) {
        unsigned char* p = &pixels_[(y * width_ + x) * 3];
        p[0] = c[0], p[1] = c[1], p[2] = c[2];
    }
    int width_, height_;
    std::vector<unsigned char> pixels_;
};

Rgb ColorOf(const MarkKind kind) {
    switch (kind) {
        case MarkKind::Arch:
            return {120, 120, 120};
        case MarkKind::Opening:
            return {160, 90, 20};
        case MarkKind::Container:
            return {20, 130, 40};
        case MarkKind::Puzzle:
            return {170, 20, 160};
        case MarkKind::Furniture:
            break;
    }
    // Furniture gets this red, as would a kind without a case of its own.
    return {200, 40, 30};
}

int Px(float x) {
    return static_cast<int>((x - kMinX) * kScale);
}
// Image rows grow downwards while z grows upwards on the plan, so z is flipped: z = 27 lands on
// top, z = 0 at top + 756.
int Py(float z, int top) {
    return top + static_cast<int>((kMaxZ - z) * kScale);
}

}  // namespace

bool WriteTopView(const std::filesystem::path& file, const std::vector<MapRoom>& rooms,
                  const std::vector<MapMark>& marks) {
    Picture picture(kWidth, kHeight * 2);
    for (int floor = 0; floor < 2; ++floor) {
        const int top = floor * kHeight + 30;
        picture.Text(10, top - 26, floor == 0 ? "GROUND FLOOR (y 0)" : "UPPER FLOOR (y 3.2)", {20, 20, 20},
                     2);
        for (const MapRoom& r : rooms) {
            if (r.floor != floor) continue;
            const Rgb fill = r.gated ? Rgb{250, 226, 200} : Rgb{222, 230, 240};
            // Because of that flip z1, the larger z, gives the upper edge.
            picture.Fill(Px(r.x0), Py(r.z1, top), Px(r.x1), Py(r.z0, top), fill);
            picture.Frame(Px(r.x0), Py(r.z1, top), Px(r.x1), Py(r.z0, top), {40, 40, 50});
            picture.Text(Px(r.x0) + 5, Py(r.z1, top) + 5, r.label + (r.gated ? " *" : ""), {10, 20, 120});
        }
        // Marks come after all the floor's rooms, or a room's fill would cover them.
        for (const MapMark& m : marks) {
            if (m.floor != floor) continue;
            const Rgb c = ColorOf(m.kind);
            const int x = Px(m.x), y = Py(m.z, top);
            picture.Fill(x - 4, y - 4, x + 4, y + 4, c);
            picture.Text(x + 6, y - 3, m.label, c);
        }
    }
    picture.Text(
        10, kHeight * 2 - 14,
        "* needs the school opened   grey: arch  brown: door/window/crawl/shutter/exit   green: container"
        "   red: furniture   purple: puzzle",
        {20, 20, 20});
    return picture.Save(file);
}

}  // namespace schoolgen
