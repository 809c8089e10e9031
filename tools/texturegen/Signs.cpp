// The enamel signs of the school, in its four languages, and the hidden logo. A sign is painted in
// pixels first (pictogram, letters, rim, wear) and then handed out pixel by pixel.

#include <array>
#include <functional>
#include <memory>

#include "tools/texturegen/Lettering.h"
#include "tools/texturegen/Textures.h"

namespace texturegen {
namespace {

// A shape in a unit box: x right, y down, both 0 to 1.
using Shape = std::function<bool(float x, float y)>;

// Compares squared distances, which saves the root for every sample. The numbers are captured by
// value, so the shape outlives this call.
Shape Disc(const float cx, const float cy, const float r) {
    return [=](const float x, const float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r; };
}

// The edges count as inside. The corners must come in order, smaller first, or nothing is covered.
Shape Box(const float x0, const float y0, const float x1, const float y1) {
    return [=](const float x, const float y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

// A stroke from a to b with round ends, `width` across.
Shape Stroke(const float ax, const float ay, const float bx, const float by, const float width) {
    return [=](const float x, const float y) {
        const float dx = bx - ax, dy = by - ay;
        // The nearest place on the stroke, as a fraction from a to b. Clamping it rounds the ends,
        // since beyond them the distance is taken to the end point itself. The two ends must
        // differ, because their squared distance is the divisor.
        const float t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        const float ex = x - ax - t * dx, ey = y - ay - t * dy;
        // Half the width, squared: width * width / 4.
        return ex * ex + ey * ey < width * width * 0.25f;
    };
}

// Counts how many edges a ray to the right crosses; an odd count is inside. The last corner joins
// the first, so the list need not be closed, and it may run either way round.
Shape Polygon(std::vector<std::pair<float, float>> corners) {
    return [corners = std::move(corners)](const float x, const float y) {
        bool inside = false;
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const auto [xi, yi] = corners[i];
            const auto [xj, yj] = corners[j];
            // The first test keeps just the edges that span y, which also means that yj - yi
            // cannot be zero in the division after it.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
        }
        return inside;
    };
}

// Holds copies of both shapes, so temporaries can be passed in.
Shape Without(Shape shape, Shape hole) {
    return [=](const float x, const float y) { return shape(x, y) && !hole(x, y); };
}

// Stops at the first shape that covers the point; an empty list covers nothing.
Shape Any(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](const float x, const float y) {
        for (const Shape& shape : shapes)
            if (shape(x, y)) return true;
        return false;
    };
}

// pictograms

Shape Person(const float cx, const float scale) {
    // Widths scale around cx, so the figure stays centred on it.
    const auto at = [=](const float x) { return cx + (x - 0.5f) * scale; };
    // Heights scale towards the bottom edge, so a smaller figure keeps its feet low: at scale 0.8
    // the head's centre moves from 0.16 to 0.328, the feet only from 0.95 to 0.96.
    const auto y = [=](const float v) { return 1 - (1 - v) * scale; };
    return Any({Disc(at(0.5f), y(0.16f), 0.09f * scale), Box(at(0.36f), y(0.3f), at(0.64f), y(0.62f)),
                Stroke(at(0.3f), y(0.33f), at(0.22f), y(0.6f), 0.09f * scale),
                Stroke(at(0.7f), y(0.33f), at(0.78f), y(0.6f), 0.09f * scale),
                Box(at(0.38f), y(0.6f), at(0.48f), y(0.95f)), Box(at(0.52f), y(0.6f), at(0.62f), y(0.95f))});
}

// Uses the same scaling and the same foot height as Person, so that the two stand on one line in
// Couple.
Shape Girl(const float cx, const float scale) {
    const auto at = [=](const float x) { return cx + (x - 0.5f) * scale; };
    const auto y = [=](const float v) { return 1 - (1 - v) * scale; };
    return Any(
        {Disc(at(0.5f), y(0.16f), 0.09f * scale),
         Polygon({{at(0.42f), y(0.3f)}, {at(0.58f), y(0.3f)}, {at(0.74f), y(0.7f)}, {at(0.26f), y(0.7f)}}),
         Stroke(at(0.36f), y(0.33f), at(0.24f), y(0.58f), 0.08f * scale),
         Stroke(at(0.64f), y(0.33f), at(0.76f), y(0.58f), 0.08f * scale),
         Box(at(0.4f), y(0.68f), at(0.47f), y(0.95f)), Box(at(0.53f), y(0.68f), at(0.6f), y(0.95f))});
}

Shape Bed() {
    return Any({Box(0.1f, 0.3f, 0.18f, 0.82f), Box(0.18f, 0.56f, 0.9f, 0.68f), Box(0.84f, 0.48f, 0.9f, 0.82f),
                Disc(0.31f, 0.47f, 0.08f),
                Polygon({{0.42f, 0.56f}, {0.46f, 0.44f}, {0.84f, 0.46f}, {0.84f, 0.56f}})});
}

Shape Cutlery() {
    return Any({Box(0.3f, 0.15f, 0.33f, 0.38f), Box(0.37f, 0.15f, 0.4f, 0.38f),
                Box(0.44f, 0.15f, 0.47f, 0.38f), Box(0.3f, 0.36f, 0.47f, 0.42f),
                Stroke(0.385f, 0.42f, 0.385f, 0.88f, 0.07f),
                Polygon({{0.62f, 0.12f}, {0.7f, 0.18f}, {0.7f, 0.52f}, {0.62f, 0.52f}}),
                Stroke(0.66f, 0.5f, 0.66f, 0.88f, 0.07f)});
}

Shape Jar() {
    return Any({Without(Any({Box(0.28f, 0.32f, 0.72f, 0.88f), Box(0.34f, 0.24f, 0.66f, 0.32f)}),
                        Box(0.36f, 0.5f, 0.64f, 0.7f)),
                Box(0.3f, 0.14f, 0.7f, 0.22f)});
}

// The box removes all of the disc above 0.6, leaving a bowl; the bar from 0.56 to 0.62 covers the
// cut.
Shape Basin() {
    return Any({Without(Disc(0.5f, 0.52f, 0.32f), Box(0.0f, 0.0f, 1.0f, 0.6f)),
                Box(0.16f, 0.56f, 0.84f, 0.62f), Box(0.46f, 0.84f, 0.54f, 0.94f),
                Stroke(0.5f, 0.14f, 0.5f, 0.3f, 0.08f), Stroke(0.5f, 0.16f, 0.3f, 0.16f, 0.08f),
                Disc(0.3f, 0.38f, 0.045f)});
}

Shape Couple() {
    return Any({Person(0.32f, 0.8f), Girl(0.68f, 0.8f)});
}

// The triangle is hollowed out first, because it and the bolt are painted in the same ink and
// would otherwise merge.
Shape Bolt() {
    const Shape triangle = Polygon({{0.5f, 0.08f}, {0.95f, 0.9f}, {0.05f, 0.9f}});
    const Shape inner = Polygon({{0.5f, 0.22f}, {0.83f, 0.83f}, {0.17f, 0.83f}});
    const Shape bolt = Polygon({{0.54f, 0.3f},
                                {0.38f, 0.58f},
                                {0.5f, 0.58f},
                                {0.44f, 0.8f},
                                {0.64f, 0.5f},
                                {0.52f, 0.5f},
                                {0.6f, 0.3f}});
    return Any({Without(triangle, inner), bolt});
}

// The curved seams are arcs of two circles centred on the left and right sides of the unit box.
// With a radius of 0.42 they cross the middle of the ball at x 0.42 and 0.58, bulging towards each
// other.
Shape Ball() {
    const Shape ring = Without(Disc(0.5f, 0.5f, 0.38f), Disc(0.5f, 0.5f, 0.33f));
    const Shape seams = [](const float x, const float y) {
        const float dx = x - 0.5f, dy = y - 0.5f;
        // Keeps the seams within the ring, whose inner radius is the same 0.33.
        if (dx * dx + dy * dy > 0.33f * 0.33f) return false;
        const float a = std::fabs(std::hypot(x - 0.0f, y - 0.5f) - 0.42f),
                    b = std::fabs(std::hypot(x - 1.0f, y - 0.5f) - 0.42f);
        return std::fabs(dy) < 0.025f || std::fabs(dx) < 0.025f || a < 0.025f || b < 0.025f;
    };
    return Any({ring, seams});
}

Shape Book() {
    return Any({Polygon({{0.1f, 0.3f}, {0.48f, 0.38f}, {0.48f, 0.84f}, {0.1f, 0.76f}}),
                Polygon({{0.52f, 0.38f}, {0.9f, 0.3f}, {0.9f, 0.76f}, {0.52f, 0.84f}}),
                Box(0.1f, 0.8f, 0.9f, 0.86f)});
}

Shape Flask() {
    // The outer and the inner outline both start at y 0.12, so cutting one from the other leaves
    // the neck open at the top.
    const Shape glass = Polygon(
        {{0.42f, 0.12f}, {0.58f, 0.12f}, {0.58f, 0.42f}, {0.82f, 0.86f}, {0.18f, 0.86f}, {0.42f, 0.42f}});
    const Shape inside = Polygon(
        {{0.47f, 0.12f}, {0.53f, 0.12f}, {0.53f, 0.44f}, {0.74f, 0.81f}, {0.26f, 0.81f}, {0.47f, 0.44f}});
    // The liquid fills the hollow of the glass below y 0.6, so it follows the sloping walls
    // without an outline of its own.
    const Shape liquid = [inside](const float x, const float y) { return y > 0.6f && inside(x, y); };
    return Any({Without(glass, inside), liquid, Disc(0.62f, 0.3f, 0.04f), Disc(0.7f, 0.18f, 0.03f)});
}

Shape Bell() {
    return Any(
        {Polygon(
             {{0.38f, 0.22f}, {0.62f, 0.22f}, {0.7f, 0.66f}, {0.82f, 0.76f}, {0.18f, 0.76f}, {0.3f, 0.66f}}),
         Disc(0.5f, 0.24f, 0.12f), Disc(0.5f, 0.84f, 0.07f), Box(0.47f, 0.08f, 0.53f, 0.16f)});
}

// The upper box ends at 0.52, where the two lower ones begin, so it rests on them, straddling the
// line where they meet.
Shape Boxes() {
    return Any({Without(Box(0.1f, 0.52f, 0.5f, 0.9f), Box(0.14f, 0.56f, 0.46f, 0.86f)),
                Box(0.28f, 0.52f, 0.32f, 0.7f),
                Without(Box(0.5f, 0.52f, 0.9f, 0.9f), Box(0.54f, 0.56f, 0.86f, 0.86f)),
                Box(0.68f, 0.52f, 0.72f, 0.7f),
                Without(Box(0.3f, 0.14f, 0.7f, 0.52f), Box(0.34f, 0.18f, 0.66f, 0.48f)),
                Box(0.48f, 0.14f, 0.52f, 0.32f)});
}

// The face is a hole in the hood, so it shows the enamel and the two eyes are ink within it.
Shape Veil() {
    const Shape hood =
        Any({Disc(0.5f, 0.42f, 0.3f), Polygon({{0.2f, 0.42f}, {0.8f, 0.42f}, {0.9f, 0.92f}, {0.1f, 0.92f}})});
    const Shape face = Any({Disc(0.5f, 0.46f, 0.17f), Box(0.36f, 0.46f, 0.64f, 0.6f)});
    return Any({Without(hood, face), Disc(0.44f, 0.45f, 0.03f), Disc(0.56f, 0.45f, 0.03f)});
}

Shape Cross() {
    return Any({Box(0.44f, 0.08f, 0.56f, 0.92f), Box(0.24f, 0.28f, 0.76f, 0.39f)});
}

// The steps rise to the right in both cases; only the arrow above them tells up from down.
Shape Stairs(const bool up) {
    const Shape steps = Polygon({{0.1f, 0.9f},
                                 {0.1f, 0.74f},
                                 {0.3f, 0.74f},
                                 {0.3f, 0.58f},
                                 {0.5f, 0.58f},
                                 {0.5f, 0.42f},
                                 {0.7f, 0.42f},
                                 {0.7f, 0.26f},
                                 {0.9f, 0.26f},
                                 {0.9f, 0.9f}});
    const Shape arrow = up ? Any({Stroke(0.2f, 0.56f, 0.52f, 0.2f, 0.07f),
                                  Polygon({{0.56f, 0.1f}, {0.58f, 0.3f}, {0.4f, 0.16f}})})
                           : Any({Stroke(0.52f, 0.16f, 0.2f, 0.5f, 0.07f),
                                  Polygon({{0.14f, 0.6f}, {0.14f, 0.38f}, {0.32f, 0.52f}})});
    return Any({steps, arrow});
}

// The opening reaches as far down as the frame, which leaves no sill. The arrow starts inside the
// opening and runs out across the right post.
Shape ExitDoor() {
    return Any({Without(Box(0.1f, 0.1f, 0.56f, 0.92f), Box(0.18f, 0.18f, 0.48f, 0.92f)),
                Stroke(0.4f, 0.55f, 0.86f, 0.55f, 0.09f),
                Polygon({{0.94f, 0.55f}, {0.76f, 0.4f}, {0.76f, 0.7f}})});
}

// None marks a sign without an arrow, which also leaves more room for its text in PaintSign.
enum class Arrow { None, Left, Right, Ahead };

Shape ArrowShape(const Arrow arrow) {
    switch (arrow) {
        case Arrow::Left:
            return Any(
                {Box(0.35f, 0.42f, 0.92f, 0.58f), Polygon({{0.06f, 0.5f}, {0.42f, 0.16f}, {0.42f, 0.84f}})});
        case Arrow::Right:
            return Any(
                {Box(0.08f, 0.42f, 0.65f, 0.58f), Polygon({{0.94f, 0.5f}, {0.58f, 0.16f}, {0.58f, 0.84f}})});
        case Arrow::Ahead:
            return Any(
                {Box(0.42f, 0.35f, 0.58f, 0.92f), Polygon({{0.5f, 0.06f}, {0.16f, 0.42f}, {0.84f, 0.42f}})});
        case Arrow::None:
            break;
    }
    // None gives a shape that covers nothing, so the result can be called in every case.
    return [](float, float) { return false; };
}

// painting

struct Style {
    // The enamel is the ground of the whole plate; the ink serves the pictogram, arrow, letters
    // and rim alike.
    Rgb enamel, ink;
};

constexpr Style kRoomSign{{0.88f, 0.85f, 0.76f}, {0.08f, 0.1f, 0.16f}};
constexpr Style kWayFinder{{0.12f, 0.22f, 0.42f}, {0.93f, 0.92f, 0.88f}};
constexpr Style kExitSign{{0.08f, 0.46f, 0.22f}, {0.95f, 0.95f, 0.9f}};
constexpr Style kDanger{{0.88f, 0.7f, 0.12f}, {0.06f, 0.06f, 0.06f}};

// A canvas of colours stored row by row from the top left. Paint lies in the order of the calls,
// later over earlier, and AsShader then hands out a fixed copy of the result.
class Plate {
public:
    Plate(const int width, const int height, const Rgb background)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width * height), background) {}

    // Paints a shape laid in the box at (x, y) of `size` pixels, sampled 4 by 4 in every pixel.
    void Fill(const Shape& shape, const float x, const float y, const float size, const Rgb colour) {
        // Visits just the pixels the box can touch, clipped to the plate, so a box may hang over
        // the edge.
        for (int py = std::max(0, static_cast<int>(y));
             py < std::min(height_, static_cast<int>(y + size) + 1); ++py) {
            for (int px = std::max(0, static_cast<int>(x));
                 px < std::min(width_, static_cast<int>(x + size) + 1); ++px) {
                // Sixteen samples, s % 4 giving the column and s / 4 the row, at 0.125, 0.375,
                // 0.625 and 0.875 of the pixel. Each is turned back into the unit box of the
                // shape.
                int hits = 0;
                for (int s = 0; s < 16; ++s) {
                    const float sx =
                        (static_cast<float>(px) + (static_cast<float>(s % 4) + 0.5f) / 4 - x) / size;
                    const float sy =
                        (static_cast<float>(py) + (static_cast<float>(s / 4) + 0.5f) / 4 - y) / size;
                    hits += shape(sx, sy) ? 1 : 0;
                }
                // The share of samples hit becomes the opacity, which smooths the edges: 4 hits of
                // 16 blend in a quarter of the colour.
                if (hits > 0) Blend(px, py, colour, static_cast<float>(hits) / 16);
            }
        }
    }

    // The box of the line goes with its top left corner at (x, top), not its baseline. Whatever
    // falls off the plate is dropped by Blend.
    void Letter(const Coverage& line, const int x, const int top, const Rgb colour) {
        for (int y = 0; y < line.height; ++y)
            for (int cx = 0; cx < line.width; ++cx)
                Blend(x + cx, top + y, colour, line.At(cx, y));
    }

    // Drops pixels outside the plate, so callers need not clip, and caps the amount at 1 so that
    // Mix cannot overshoot the colour.
    void Blend(const int x, const int y, const Rgb colour, const float amount) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_ || amount <= 0) return;
        Rgb& pixel = pixels_[static_cast<std::size_t>(y * width_ + x)];
        pixel = Mix(pixel, colour, std::min(amount, 1.0f));
    }

    // Unlike Blend this does not check the range: x and y must lie on the plate. Weather uses the
    // reference to change pixels in place.
    Rgb& At(const int x, const int y) { return pixels_[static_cast<std::size_t>(y * width_ + x)]; }
    int width() const { return width_; }
    int height() const { return height_; }

    Shader AsShader() const {
        // The function gets its own copy of the pixels, so it outlives the plate, and copies of
        // the function share that one buffer. Painting done after this call does not show in it.
        auto pixels = std::make_shared<std::vector<Rgb>>(pixels_);
        const int width = width_, height = height_;
        return [pixels, width, height](const float u, const float v) {
            // Takes the pixel that holds the point, without blending. The clamp matters at u = 1,
            // where 512 would be one past the last column, 511.
            const int x = std::clamp(static_cast<int>(u * static_cast<float>(width)), 0, width - 1);
            const int y = std::clamp(static_cast<int>(v * static_cast<float>(height)), 0, height - 1);
            return (*pixels)[static_cast<std::size_t>(y * width + x)];
        };
    }

private:
    int width_, height_;
    std::vector<Rgb> pixels_;
};

// Both must be loaded before painting, as the painters dereference them unchecked. Bold is for the
// English name and the logo, regular for the other three languages.
struct Fonts {
    std::unique_ptr<Font> bold, regular;
};

// One line of text, shrunk to fit `room` pixels across, at (x, top).
void Line(Plate& plate, const Font& font, const std::string& text, const float pixels, const int x,
          const int top, const int room, const Rgb ink) {
    const float width = font.Width(text, pixels);
    const float size = width > static_cast<float>(room) ? pixels * static_cast<float>(room) / width : pixels;
    const Coverage line = font.Draw(text, size);
    // Smaller letters would sit too high if they kept the same top, so they move down by 0.7 of
    // the lost height, here 14 pixels for a drop from 46 to 25.3, staying near the full-size
    // baseline.
    plate.Letter(line, x, top + static_cast<int>((pixels - size) * 0.7f), ink);
}

// Years on a wall: the enamel chipped to rust at the rim and in spots, greyed by dust at the top.
void Weather(Plate& plate, const std::uint32_t seed) {
    const Rgb rust{0.34f, 0.2f, 0.12f}, chipRim{0.12f, 0.1f, 0.09f};
    for (int y = 0; y < plate.height(); ++y) {
        for (int x = 0; x < plate.width(); ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(plate.width());
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(plate.height());
            // Distance to the nearest edge in plate heights. The 3.2 is 512 / 160, so that the
            // wear reaches equally far in from the ends as from the top and bottom.
            const float edge = std::min({u * 3.2f, (1 - u) * 3.2f, v, 1 - v});
            // Smooth runs with its edges reversed, from 1 at the rim to 0 at 0.06 inwards, and so
            // lifts the noise by up to 0.22 there. Chips are therefore likelier at the rim but can
            // appear elsewhere.
            const float chip = Fractal(u, v, 24, 8, 3, seed) + Smooth(0.06f, 0.0f, edge) * 0.22f;
            Rgb& pixel = plate.At(x, y);
            // The higher threshold is tested first. The noise is continuous, so the narrow band
            // from 0.77 to 0.8 surrounds the rust as a dark border.
            if (chip > 0.8f)
                pixel = Scaled(rust, 0.8f + Noise(u, v, 64, 20, seed + 1) * 0.4f);
            else if (chip > 0.77f)
                pixel = Mix(pixel, chipRim, 0.6f);
            // Dust fades from the top edge to nothing at half height, and is laid over chips and
            // enamel alike, at a quarter strength at the most.
            const float dust = Fractal(u, v, 6, 2, 3, seed + 2) * Smooth(0.5f, 0.0f, v);
            pixel = Mix(pixel, {0.5f, 0.47f, 0.42f}, dust * 0.25f);
        }
    }
}

// All that sets one sign apart from another. The first line is painted large and bold, the other
// three small below it, and a sign that names no arrow gets none.
struct SignSpec {
    const char* file;
    Style style;
    Shape pictogram;
    std::array<const char*, 4> lines;  // English, Spanish, Portuguese, Russian
    Arrow arrow = Arrow::None;
};

// 1.2 m by 0.375 m: the pictogram, the name in English large and in the other three languages
// under it, an arrow at the right end of the way-finders, a dark rim and two screws.
Shader PaintSign(const SignSpec& sign, const Fonts& fonts, const std::uint32_t seed) {
    constexpr int kWidth = 512, kHeight = 160;
    Plate plate(kWidth, kHeight, sign.style.enamel);
    const Rgb ink = sign.style.ink;
    plate.Fill(sign.pictogram, 18, 16, 128, ink);
    const bool arrow = sign.arrow != Arrow::None;
    // The arrow's box begins at 388, eight pixels after the text's room ends at 380.
    if (arrow) plate.Fill(ArrowShape(sign.arrow), kWidth - 124, 24, 108, ink);
    // The text starts to the right of the pictogram, which ends at 146. It has 220 pixels with an
    // arrow and 330 without.
    const int left = 160, room = (arrow ? kWidth - 132 : kWidth - 22) - left;
    Line(plate, *fonts.bold, sign.lines[0], 46, left, 10, room, ink);
    // The small lines start at 60, 90 and 120, so each 26-pixel line has a step of 30.
    for (int i = 1; i < 4; ++i)
        Line(plate, *fonts.regular, sign.lines[i], 26, left, 30 + 30 * i, room, ink);
    // Given in fractions of the plate's width and height, so the two thicknesses differ as numbers
    // but both come to about 6 pixels: 0.012 of 512 and 0.04 of 160.
    const Shape rim = Without(Box(0.014f, 0.045f, 0.986f, 0.955f), Box(0.026f, 0.085f, 0.974f, 0.915f));
    // Fill works in squares, here 512 across, of which the plate shows just the upper 160 rows.
    // Stretching y by 512 / 160 makes it run from 0 to 1 over those rows.
    plate.Fill([&](const float x, const float y) { return rim(x, y * kWidth / kHeight); }, 0, 0, kWidth, ink);
    for (const float screw : {7.0f, static_cast<float>(kWidth) - 7.0f})
        plate.Fill(Disc(0.5f, 0.5f, 0.45f), screw - 4, kHeight / 2.0f - 4, 8, {0.3f, 0.28f, 0.26f});
    // The wear comes last so that it eats through letters, rim and screws too, and before
    // AsShader, which copies the pixels.
    Weather(plate, seed);
    return plate.AsShader();
}

// the names the way signs share with the signs over the doors: English, Spanish, Portuguese, Russian
using Names = std::array<const char*, 4>;
// The first three are used by a door sign and by the way-finders to it, so the two cannot drift
// apart; kUpstairs serves the three signs that differ just in their arrow.
constexpr Names kDormitory{"DORMITORY", "DORMITORIO", "DORMITÓRIO", "СПАЛЬНЯ"};
constexpr Names kGym{"GYM", "GIMNASIO", "GINÁSIO", "СПОРТЗАЛ"};
constexpr Names kChapel{"CHAPEL", "CAPILLA", "CAPELA", "ЧАСОВНЯ"};
constexpr Names kUpstairs{"UPPER FLOOR", "PLANTA ALTA", "ANDAR SUPERIOR", "ВТОРОЙ ЭТАЖ"};

// The position in this list decides the seed of a sign's wear in LetteredTextures. Adding one in
// the middle changes the wear of all that follow; adding at the end leaves the rest as they were.
std::vector<SignSpec> Signs() {
    return {
        {"sign_dormitory.png", kRoomSign, Bed(), kDormitory},
        {"sign_kitchen.png", kRoomSign, Cutlery(), {"KITCHEN", "COCINA", "COZINHA", "КУХНЯ"}},
        {"sign_pantry.png", kRoomSign, Jar(), {"PANTRY", "DESPENSA", "DESPENSA", "КЛАДОВАЯ"}},
        {"sign_washroom.png", kRoomSign, Basin(), {"WASHROOM", "LAVABOS", "LAVATÓRIO", "УМЫВАЛЬНАЯ"}},
        {"sign_boys.png", kRoomSign, Person(0.5f, 1.0f), {"BOYS", "NIÑOS", "MENINOS", "МАЛЬЧИКИ"}},
        {"sign_girls.png", kRoomSign, Girl(0.5f, 1.0f), {"GIRLS", "NIÑAS", "MENINAS", "ДЕВОЧКИ"}},
        {"sign_staff.png", kRoomSign, Couple(), {"STAFF", "PERSONAL", "FUNCIONÁRIOS", "ПЕРСОНАЛ"}},
        {"sign_generator.png", kDanger, Bolt(), {"GENERATOR", "GENERADOR", "GERADOR", "ГЕНЕРАТОР"}},
        {"sign_gym.png", kRoomSign, Ball(), kGym},
        {"sign_classroom_1.png", kRoomSign, Book(), {"CLASSROOM 1", "AULA 1", "SALA 1", "КЛАСС 1"}},
        {"sign_classroom_2.png", kRoomSign, Book(), {"CLASSROOM 2", "AULA 2", "SALA 2", "КЛАСС 2"}},
        {"sign_laboratory.png",
         kRoomSign,
         Flask(),
         {"LABORATORY", "LABORATORIO", "LABORATÓRIO", "ЛАБОРАТОРИЯ"}},
        {"sign_headmistress.png", kRoomSign, Bell(), {"HEADMISTRESS", "DIRECTORA", "DIRETORA", "ДИРЕКТОР"}},
        {"sign_storeroom.png", kRoomSign, Boxes(), {"STOREROOM", "TRASTERO", "DEPÓSITO", "КЛАДОВКА"}},
        {"sign_sisters.png", kRoomSign, Veil(), {"SISTERS", "HERMANAS", "IRMÃS", "СЁСТРЫ"}},
        {"sign_chapel.png", kRoomSign, Cross(), kChapel},
        {"sign_exit.png", kExitSign, ExitDoor(), {"EXIT", "SALIDA", "SAÍDA", "ВЫХОД"}},
        {"way_upstairs_left.png", kWayFinder, Stairs(true), kUpstairs, Arrow::Left},
        {"way_upstairs_right.png", kWayFinder, Stairs(true), kUpstairs, Arrow::Right},
        {"way_upstairs_ahead.png", kWayFinder, Stairs(true), kUpstairs, Arrow::Ahead},
        {"way_downstairs.png",
         kWayFinder,
         Stairs(false),
         {"GROUND FLOOR", "PLANTA BAJA", "TÉRREO", "ПЕРВЫЙ ЭТАЖ"},
         Arrow::Ahead},
        {"way_gym_left.png", kWayFinder, Ball(), kGym, Arrow::Left},
        {"way_gym_right.png", kWayFinder, Ball(), kGym, Arrow::Right},
        {"way_gym_ahead.png", kWayFinder, Ball(), kGym, Arrow::Ahead},
        {"way_chapel_right.png", kWayFinder, Cross(), kChapel, Arrow::Right},
        {"way_chapel_ahead.png", kWayFinder, Cross(), kChapel, Arrow::Ahead},
        {"way_dormitory_ahead.png", kWayFinder, Bed(), kDormitory, Arrow::Ahead},
    };
}

// The hidden logo: a night-blue medal in a gilt rim, a crescent moon and the bell that rings for the
// last prayer of the day, the game's name on a band below. Transparent around it.
ShaderWithAlpha PaintLogo(const Fonts& fonts) {
    constexpr int kSize = 256;
    // A Plate has no alpha, so colour and opacity are painted on two plates of the same size and
    // joined at the end.
    Plate colour(kSize, kSize, {0, 0, 0});
    Plate cover(kSize, kSize, {0, 0, 0});  // the alpha, in the red channel
    const Rgb gold{0.93f, 0.76f, 0.36f}, night{0.06f, 0.08f, 0.17f};
    const Shape medal = Disc(0.5f, 0.5f, 0.48f);
    // Nothing but the medal goes into the cover, so it trims whatever is painted past the rim,
    // such as the lower corners of the band: at y 0.82 the medal reaches about 0.36 from the
    // centre, the band 0.4.
    cover.Fill(medal, 0, 0, kSize, {1, 1, 1});
    colour.Fill(medal, 0, 0, kSize, gold);
    // The smaller disc leaves a ring of gold from 0.43 to 0.48, about 13 pixels wide.
    colour.Fill(Disc(0.5f, 0.5f, 0.43f), 0, 0, kSize, night);
    // A disc less a second one moved up and to the right leaves the crescent, open on that side.
    colour.Fill(Without(Disc(0.36f, 0.34f, 0.13f), Disc(0.41f, 0.3f, 0.12f)), 0, 0, kSize,
                {0.95f, 0.93f, 0.82f});
    colour.Fill(Bell(), 84, 52, 110, gold);
    for (const auto& star : {std::pair{0.7f, 0.24f}, {0.77f, 0.4f}, {0.25f, 0.55f}, {0.64f, 0.14f}})
        colour.Fill(Disc(star.first, star.second, 0.012f), 0, 0, kSize, {0.95f, 0.93f, 0.82f});
    // Painted after the bell and before the name, which needs the gold beneath its dark letters.
    colour.Fill(Box(0.1f, 0.66f, 0.9f, 0.82f), 0, 0, kSize, gold);
    const std::string name = "COMPLINE";
    const float width = fonts.bold->Width(name, 34);
    const Coverage line = fonts.bold->Draw(name, 34);
    // Half of the space left over by the measured width goes before the name, which centres it.
    colour.Letter(line, static_cast<int>((kSize - width) / 2), 166, night);
    const Shader picture = colour.AsShader(), alpha = cover.AsShader();
    // Captures the two functions by value, each holding its own pixels, so the logo can be drawn
    // after both plates are gone.
    return [picture, alpha](const float u, const float v) {
        const Rgb c = picture(u, v);
        return Rgba{c.r, c.g, c.b, alpha(u, v).r};
    };
}

}  // namespace

// Needs both fonts: if either fails to open, the list is empty and error holds the message from
// Font::Open.
std::vector<Texture> LetteredTextures(const std::filesystem::path& fonts, std::string& error) {
    Fonts loaded{Font::Open(fonts / "DejaVuSans-Bold.ttf", error), nullptr};
    // Tried only after the bold font has loaded, so a first failure keeps its own message.
    if (loaded.bold) loaded.regular = Font::Open(fonts / "DejaVuSans.ttf", error);
    if (!loaded.bold || !loaded.regular) return {};
    std::vector<Texture> textures;
    // Raised by 7 before each sign, so the first gets 407 and the next 414. The seeds are fixed,
    // so every run paints the same wear.
    std::uint32_t seed = 400;
    for (const SignSpec& sign : Signs())
        textures.push_back({sign.file, 512, 160, PaintSign(sign, loaded, seed += 7), {}});
    // Both the signs and the logo are listed at the size of their plates, so each pixel centre
    // falls on its own painted pixel. The logo fills the last field, the one for shaders with
    // alpha.
    textures.push_back({"logo.png", 256, 256, {}, PaintLogo(loaded)});
    return textures;
}

}  // namespace texturegen
