/*
 * Draws the navigation graph from above into a PNG, with one panel for each floor side by side and
 * a colour key below. DrawNavMap collects the polygons, takes the scale from their extent and the
 * panels from FloorHeights, then uses FloorOf to choose the panel for each polygon, track point
 * and label. All drawing goes through Canvas, where later shapes cover earlier ones, so the order
 * is panels, polygons, tracks, labels, key.
 */
#include "platform/nav/NavMapPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include <stb_easy_font.h>
#include <stb_image_write.h>

#include "platform/nav/NavigationSystem.h"

namespace compline {
namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

constexpr Rgb kBackground{24, 24, 28};
constexpr Rgb kWalkable{64, 122, 142};
constexpr Rgb kWalkableEdge{38, 76, 90};
constexpr Rgb kCut{196, 72, 48};
constexpr Rgb kCutEdge{118, 40, 28};
constexpr Rgb kText{235, 235, 235};
constexpr Rgb kShadow{0, 0, 0};
// Tracks take these in turn, and the fifth starts again with the first; the key uses the same
// rule, so both agree.
constexpr Rgb kTrackColors[] = {{245, 245, 245}, {250, 210, 60}, {120, 230, 120}, {250, 140, 220}};
constexpr Rgb kPathColor{236, 64, 206};

// How the picture is laid out.
constexpr float kPanelPixels = 900.0f;  // the longer side of the level gets about this many pixels
// The limits win over the panel size: a 10 metre level is held at 48 and gets 480 pixels, a 200
// metre one is raised to 8 and gets 1600.
constexpr float kMinPixelsPerMetre = 8.0f;
constexpr float kMaxPixelsPerMetre = 48.0f;
constexpr int kMargin = 24;
constexpr int kHeader = 22;
constexpr int kFooter = 22;
constexpr int kPanelGap = 16;

// A floor is a height with at least this much flat ground; ramps, steps and landings belong to the
// floor whose height is nearest.
constexpr float kFlatness = 0.25f;         // metres of height across a polygon
// A polygon between the two limits, say 0.3 metres high, neither founds a floor nor counts as
// sloped; it shows on its nearest floor only.
constexpr float kSloped = 0.5f;            // metres of height across a polygon of stairs or a ramp
constexpr float kSeedArea = 1.0f;          // square metres: smaller flat polygons are steps
constexpr float kFloorGap = 1.0f;          // metres between two floors at least
constexpr float kMinimumFloorArea = 8.0f;  // square metres

// Values outside 0 to 1 are clamped before they are scaled, so the cast cannot wrap; 0.5 becomes
// 128.
Rgb ToRgb(const Color& color) {
    const auto channel = [](const float value) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return Rgb{channel(color.r), channel(color.g), channel(color.b)};
}

// An RGB picture with the few shapes the map needs.
class Canvas {
public:
    // Three bytes per pixel, row after row from the top, which is the layout WritePng passes on.
    Canvas(const int width, const int height)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height) * 3) {
        Fill(0, 0, width, height, kBackground);
    }

    // Points outside the picture are dropped here, so the shapes need not clip themselves.
    void Plot(const int x, const int y, const Rgb color) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        std::uint8_t* pixel =
            &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + x) * 3];
        pixel[0] = color.r;
        pixel[1] = color.g;
        pixel[2] = color.b;
    }

    // x1 and y1 are exclusive, so an empty or reversed range draws nothing.
    void Fill(const int x0, const int y0, const int x1, const int y1, const Rgb color) {
        for (int y = std::max(0, y0); y < std::min(height_, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(width_, x1); ++x)
                Plot(x, y, color);
        }
    }

    // Even-odd fill through the pixel centres.
    void FillPolygon(const std::vector<Vector2>& points, const Rgb color) {
        if (points.size() < 3) return;
        float top = points[0].y, bottom = points[0].y;
        for (const Vector2& point : points) {
            top = std::min(top, point.y);
            bottom = std::max(bottom, point.y);
        }
        std::vector<float> crossings;
        for (int y = std::max(0, static_cast<int>(std::floor(top)));
             y <= std::min(height_ - 1, static_cast<int>(bottom)); ++y) {
            const float centre = static_cast<float>(y) + 0.5f;
            crossings.clear();
            for (std::size_t i = 0; i < points.size(); ++i) {
                const Vector2& a = points[i];
                const Vector2& b = points[(i + 1) % points.size()];
                // Only edges with ends on different sides of the row's centre count. An end
                // exactly on it belongs to the upper side, so a corner passed through gives one
                // crossing and not two. Level edges are skipped too, which keeps the division
                // below from being by zero.
                if ((a.y <= centre) == (b.y <= centre)) continue;
                // The x where the edge meets the row: from (10, 2) to (20, 12) at centre 4.5 it is
                // 10 + 0.25 * 10 = 12.5.
                crossings.push_back(a.x + (centre - a.y) / (b.y - a.y) * (b.x - a.x));
            }
            // Crossings are found in outline order; sorted, each pair encloses a stretch of the
            // inside.
            std::sort(crossings.begin(), crossings.end());
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
                // Takes the pixels whose centres lie between the crossings: 2.3 and 5.7 fill
                // pixels 2 to 5.
                const int from = static_cast<int>(std::ceil(crossings[i] - 0.5f));
                const int to = static_cast<int>(std::floor(crossings[i + 1] - 0.5f));
                for (int x = from; x <= to; ++x)
                    Plot(x, y, color);
            }
        }
    }

    void Line(const Vector2& from, const Vector2& to, const Rgb color, const int thickness = 1) {
        // Steps are at most one pixel long, which leaves no gaps. At least one step is made, so a
        // line whose ends coincide does not divide by zero.
        const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(to - from))));
        for (int i = 0; i <= steps; ++i) {
            const Vector2 point = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            const int x = static_cast<int>(std::floor(point.x));
            const int y = static_cast<int>(std::floor(point.y));
            // Thickness 1 covers x alone, 2 covers x and x + 1, and 3 covers x - 1 to x + 1.
            Fill(x - (thickness - 1) / 2, y - (thickness - 1) / 2, x + thickness / 2 + 1,
                 y + thickness / 2 + 1, color);
        }
    }

    void Disc(const Vector2& centre, const float radius, const Rgb color) {
        const int reach = static_cast<int>(std::ceil(radius));
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                // Compares squared distances from the centre pixel; radius 1.5 gives a block of 3
                // by 3 pixels.
                if (static_cast<float>(dx * dx + dy * dy) <= radius * radius) {
                    Plot(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy, color);
                }
            }
        }
    }

    // stb's tiny vector font, its quads filled as rectangles; a dark copy behind keeps it readable.
    void Text(const int x, const int y, const std::string& text, const Rgb color, const int scale = 1) {
        // The font functions take a pointer to non-const characters, hence the copy.
        std::string printable = text;
        // Must match the 16 bytes stb writes per vertex: three floats and four colour bytes.
        struct Vertex {
            float x, y, z;
            unsigned char color[4];
        };
        // Room for 16 quads per character and 16 more; the size in bytes passed below keeps the
        // font from writing past the end.
        std::vector<Vertex> quads(printable.size() * 64 + 64);
        const int count = stb_easy_font_print(0.0f, 0.0f, printable.data(), nullptr, quads.data(),
                                              static_cast<int>(quads.size() * sizeof(Vertex)));
        // The shadow comes first, one pixel right and down at any scale, then the text over it.
        for (const auto& [offset, shade] : {std::pair{1, kShadow}, std::pair{0, color}}) {
            for (int q = 0; q < count; ++q) {
                // Corners 0 and 2 of a quad lie opposite each other, which is enough for a
                // rectangle.
                const Vertex& a = quads[static_cast<std::size_t>(q * 4)];
                const Vertex& c = quads[static_cast<std::size_t>(q * 4 + 2)];
                Fill(x + offset + static_cast<int>(a.x) * scale, y + offset + static_cast<int>(a.y) * scale,
                     x + offset + static_cast<int>(c.x) * scale, y + offset + static_cast<int>(c.y) * scale,
                     shade);
            }
        }
    }

    static int TextWidth(const std::string& text, const int scale = 1) {
        std::string printable = text;
        return stb_easy_font_width(printable.data()) * scale;
    }

    bool WritePng(const std::filesystem::path& path, std::string& error) const {
        if (stbi_write_png(path.string().c_str(), width_, height_, 3, pixels_.data(), width_ * 3) == 0) {
            error = "navigation map " + path.string() + ": cannot write the file";
            return false;
        }
        return true;
    }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

// Shoelace formula over x and z, so a slope counts with its footprint. A 2 by 3 metre rectangle
// sums to 12 and gives 6; the absolute value makes the winding direction irrelevant.
float AreaSeenFromAbove(const std::vector<Vector3>& vertices) {
    float twice = 0.0f;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& a = vertices[i];
        const Vector3& b = vertices[(i + 1) % vertices.size()];
        twice += a.x * b.z - b.x * a.z;
    }
    return std::fabs(twice) * 0.5f;
}

float MeanHeight(const std::vector<Vector3>& vertices) {
    float sum = 0.0f;
    for (const Vector3& vertex : vertices)
        sum += vertex.y;
    return vertices.empty() ? 0.0f : sum / static_cast<float>(vertices.size());
}

// The heights of the floors, lowest first.
std::vector<float> FloorHeights(const std::vector<NavPolygon>& polygons) {
    struct Seed {
        float height;
        float area;
    };
    std::vector<Seed> seeds;
    for (const NavPolygon& polygon : polygons) {
        float low = INFINITY, high = -INFINITY;
        for (const Vector3& vertex : polygon.vertices) {
            low = std::min(low, vertex.y);
            high = std::max(high, vertex.y);
        }
        const float area = AreaSeenFromAbove(polygon.vertices);
        // Seeds are flat polygons large enough to stand for a floor. One without vertices passes
        // the height test, but its area of 0 keeps it out.
        if (high - low < kFlatness && area >= kSeedArea)
            seeds.push_back({MeanHeight(polygon.vertices), area});
    }
    std::sort(seeds.begin(), seeds.end(), [](const Seed& a, const Seed& b) { return a.height < b.height; });
    std::vector<float> floors;
    // With last at minus infinity the first seed closes an empty group, which is too small to be
    // added.
    float weighted = 0.0f, area = 0.0f, last = -INFINITY;
    const auto close = [&] {
        // The height is weighted by area: 30 square metres at 0 and 10 at 0.4 give a floor at 0.1.
        if (area >= kMinimumFloorArea) floors.push_back(weighted / area);
        weighted = area = 0.0f;
    };
    for (const Seed& seed : seeds) {
        // The gap is measured to the previous seed, not to the group's mean, which is why the
        // seeds must be sorted. Seeds at 0, 0.9 and 1.8 therefore form one floor.
        if (seed.height - last > kFloorGap) close();
        weighted += seed.height * seed.area;
        area += seed.area;
        last = seed.height;
    }
    // The last group has no seed after it to close it.
    close();
    // A level with no ground large enough still gets one floor, so the caller has a panel to draw
    // on and FloorOf a valid index.
    if (floors.empty() && !polygons.empty()) floors.push_back(MeanHeight(polygons.front().vertices));
    return floors;
}

// The list must not be empty, as index 0 is the starting answer. On a tie the lower floor stays:
// height 1.5 between floors at 0 and 3 gives the first.
std::size_t FloorOf(const std::vector<float>& floors, const float height) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < floors.size(); ++i) {
        if (std::fabs(floors[i] - height) < std::fabs(floors[best] - height)) best = i;
    }
    return best;
}

std::string Describe(const char* format, const double value) {
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

}  // namespace

bool DrawNavMap(const NavigationSystem& navigation, const NavMapOverlay& overlay,
                const std::filesystem::path& png, std::string& error) {
    // Kept in a list because the polygons are gone through several times: for the extent, the
    // floors and the drawing.
    std::vector<NavPolygon> polygons;
    navigation.ForEachPolygon([&](const NavPolygon& polygon) { polygons.push_back(polygon); });
    if (polygons.empty()) {
        error = "navigation map " + png.string() + ": the scene has no navigation graph";
        return false;
    }
    Vector3 low(INFINITY), high(-INFINITY);
    for (const NavPolygon& polygon : polygons) {
        for (const Vector3& vertex : polygon.vertices) {
            low = glm::min(low, vertex);
            high = glm::max(high, vertex);
        }
    }
    // At least one metre, so that a tiny or narrow graph gives neither a division by zero nor an
    // empty panel.
    const float extentX = std::max(1.0f, high.x - low.x);
    const float extentZ = std::max(1.0f, high.z - low.z);
    const float scale =
        std::clamp(kPanelPixels / std::max(extentX, extentZ), kMinPixelsPerMetre, kMaxPixelsPerMetre);
    // A level of 40 by 25 metres has scale 22.5, so a panel is 900 + 48 = 948 pixels wide and 563
    // + 48 + 22 = 633 high.
    const int panelWidth = static_cast<int>(std::ceil(extentX * scale)) + kMargin * 2;
    const int panelHeight = static_cast<int>(std::ceil(extentZ * scale)) + kMargin * 2 + kHeader;
    const std::vector<float> floors = FloorHeights(polygons);
    const int floorCount = static_cast<int>(floors.size());
    Canvas canvas(panelWidth * floorCount + kPanelGap * (floorCount - 1), panelHeight + kFooter);

    // X to the right, Z up the picture.
    const auto pixel = [&](const std::size_t floor, const Vector3& world) {
        // All panels share one scale and origin, so a place has the same offset in each. The
        // highest z lands on row 22 + 24 = 46 and smaller ones lie below it.
        const float left = static_cast<float>(static_cast<int>(floor) * (panelWidth + kPanelGap) + kMargin);
        return Vector2(left + (world.x - low.x) * scale,
                       static_cast<float>(kHeader + kMargin) + (high.z - world.z) * scale);
    };

    for (std::size_t floor = 0; floor < floors.size(); ++floor) {
        const int left = static_cast<int>(floor) * (panelWidth + kPanelGap);
        canvas.Fill(left, 0, left + panelWidth, panelHeight, Rgb{32, 32, 38});
        canvas.Text(left + 8, 6, "FLOOR " + std::to_string(floor + 1) + Describe("   Y %.2f", floors[floor]),
                    kText, 1);
    }
    // A flat polygon shows on its nearest floor; a sloped one on the floors just below and just above
    // it too, so that stairs show whole on both floors they join.
    for (const NavPolygon& polygon : polygons) {
        float bottom = INFINITY, top = -INFINITY;
        for (const Vector3& vertex : polygon.vertices) {
            bottom = std::min(bottom, vertex.y);
            top = std::max(top, vertex.y);
        }
        const std::size_t nearest = FloorOf(floors, MeanHeight(polygon.vertices));
        const bool sloped = top - bottom >= kSloped;
        // Finds the highest floor not above the polygon's bottom and the lowest not under its top,
        // each with kFlatness to spare; the second search runs from the top floor down. With
        // floors at 0, 3 and 6, a stair from 0.1 to 2.9 gets 0 and 3. Where no floor fits, the
        // nearest one stays.
        std::size_t below = nearest, above = nearest;
        for (std::size_t floor = 0; floor < floors.size(); ++floor) {
            if (floors[floor] <= bottom + kFlatness) below = floor;
            if (floors[floors.size() - 1 - floor] >= top - kFlatness) above = floors.size() - 1 - floor;
        }
        for (std::size_t floor = 0; floor < floors.size(); ++floor) {
            if (floor != nearest && !(sloped && (floor == below || floor == above))) continue;
            std::vector<Vector2> outline;
            for (const Vector3& vertex : polygon.vertices)
                outline.push_back(pixel(floor, vertex));
            canvas.FillPolygon(outline, polygon.walkable ? kWalkable : kCut);
            // Edges are drawn after the fill, which would otherwise cover them.
            for (std::size_t i = 0; i < outline.size(); ++i) {
                canvas.Line(outline[i], outline[(i + 1) % outline.size()],
                            polygon.walkable ? kWalkableEdge : kCutEdge);
            }
        }
    }

    // Tracks: the positions as a thin line ending in a disc, the last path as a thick line.
    for (std::size_t t = 0; t < overlay.tracks.size(); ++t) {
        const NavTrack& track = overlay.tracks[t];
        const Rgb color = kTrackColors[t % std::size(kTrackColors)];
        const auto polyline = [&](const std::vector<Vector3>& points, const Rgb shade, const int thickness) {
            for (std::size_t i = 1; i < points.size(); ++i) {
                const std::size_t a = FloorOf(floors, points[i - 1].y);
                const std::size_t b = FloorOf(floors, points[i].y);
                // A segment between two floors is drawn whole in both panels, so a walk up the
                // stairs breaks off in neither.
                canvas.Line(pixel(a, points[i - 1]), pixel(a, points[i]), shade, thickness);
                if (b != a) canvas.Line(pixel(b, points[i - 1]), pixel(b, points[i]), shade, thickness);
            }
        };
        // The path goes first, so that the thin line of positions stays visible on top of it.
        polyline(track.path, kPathColor, 3);
        for (const Vector3& corner : track.path)
            canvas.Disc(pixel(FloorOf(floors, corner.y), corner), 3.0f, kPathColor);
        polyline(track.positions, color, 1);
        for (const Vector3& position : track.positions) {
            canvas.Plot(static_cast<int>(pixel(FloorOf(floors, position.y), position).x),
                        static_cast<int>(pixel(FloorOf(floors, position.y), position).y), color);
        }
        if (!track.positions.empty()) {
            const Vector3& now = track.positions.back();
            const Vector2 at = pixel(FloorOf(floors, now.y), now);
            canvas.Disc(at, 5.0f, color);
            canvas.Text(static_cast<int>(at.x) + 7, static_cast<int>(at.y) - 10, track.name, color);
        }
    }

    // Labels come after the tracks and lie over them; the dark disc, one pixel larger in radius,
    // leaves a rim around the coloured one.
    for (const NavMapLabel& label : overlay.labels) {
        const Vector2 at = pixel(FloorOf(floors, label.position.y), label.position);
        const Rgb color = ToRgb(label.color);
        canvas.Disc(at, label.large ? 4.5f : 2.5f, kShadow);
        canvas.Disc(at, label.large ? 3.5f : 1.5f, color);
        if (!label.text.empty())
            canvas.Text(static_cast<int>(at.x) + 6, static_cast<int>(at.y) - 3, label.text, color);
    }

    // The key.
    int x = 8;
    const int y = panelHeight + 6;
    // Draws one entry and moves x past it, so entries line up in the order of the calls. Those
    // beyond the right edge are cut off.
    const auto key = [&](const Rgb color, const std::string& text) {
        canvas.Fill(x, y + 1, x + 10, y + 9, color);
        canvas.Text(x + 14, y, text, kText);
        x += 14 + Canvas::TextWidth(text) + 18;
    };
    key(kWalkable, "WALKABLE");
    key(kCut, "CUT");
    key(kPathColor, "LAST PATH");
    for (std::size_t t = 0; t < overlay.tracks.size(); ++t) {
        key(kTrackColors[t % std::size(kTrackColors)], overlay.tracks[t].name);
    }
    for (const NavMapKey& entry : overlay.keys)
        key(ToRgb(entry.color), entry.text);
    // Starts where the last key entry left x.
    canvas.Text(x, y, Describe("%.0f PX PER METRE", scale), kText);
    return canvas.WritePng(png, error);
}

}  // namespace compline
