/*
 * Checks the pixel rectangles that anchors, pivot, offset and size produce on three screens, and
 * the canvas scale behind them. A table pairs each placement with its expected rectangles; for
 * every pairing a new world is built, stepped once and asked where the rectangle ended up. The
 * last test calls the canvas's scale function directly and needs no layout.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace compline {
namespace {

struct Placement {
    Vector2 anchorMin, anchorMax, pivot, position, size;
};

struct LayoutCase {
    const char* name;
    std::optional<Placement> parent;  // centred when given; the case's rectangle is its child
    float parentScale;                // the parent's local scale
    Placement placement;
    ScreenRect at1080p, at720p, atWide;  // 1920x1080, 1280x720, 2400x1080
};

// Reference pixels are multiplied by the canvas scale: 1 at 1080 lines and 720 / 1080 = 2/3 at
// 720, so 860 becomes 573.333. For the bottom strip, a size of -100 across stretched anchors means
// 100 less than the parent: 1920 - 100 = 1820 wide, starting at 50. Its bottom edge is at 1080 -
// 10 = 1070, so its top is at 1070 - 120 = 950.
const LayoutCase kCases[] = {
    {"centred",
     {},
     1.0f,
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
     {860, 490, 200, 100},
     {573.333f, 326.667f, 133.333f, 66.667f},
     {1100, 490, 200, 100}},
    {"top left corner",
     {},
     1.0f,
     {{0, 0}, {0, 0}, {0, 0}, {20, 30}, {300, 80}},
     {20, 30, 300, 80},
     {13.333f, 20, 200, 53.333f},
     {20, 30, 300, 80}},
    {"bottom right corner",
     {},
     1.0f,
     {{1, 1}, {1, 1}, {1, 1}, {-40, -40}, {200, 200}},
     {1680, 840, 200, 200},
     {1120, 560, 133.333f, 133.333f},
     {2160, 840, 200, 200}},
    {"stretched along the bottom",
     {},
     1.0f,
     {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-100, 120}},
     {50, 950, 1820, 120},
     {33.333f, 633.333f, 1213.333f, 80},
     {50, 950, 2300, 120}},
    {"top right of a centred parent",
     Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}},
     1.0f,
     {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}},
     {1050, 350, 100, 50},
     {700, 233.333f, 66.667f, 33.333f},
     {1290, 350, 100, 50}},
    {"inset in a parent scaled twice",
     Placement{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
     2.0f,
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}},
     {780, 460, 360, 160},
     {520, 306.667f, 240, 106.667f},
     {1020, 460, 360, 160}},
};

void Apply(UiRect& rect, const Placement& placement) {
    rect.SetAnchors(placement.anchorMin, placement.anchorMax);
    rect.pivot = placement.pivot;
    rect.anchoredPosition = placement.position;
    rect.sizeDelta = placement.size;
}

// Each call has its own world, so no case or screen size can affect the next. The rectangle is
// returned by value because that world ends with the call.
ScreenRect LaidOut(const LayoutCase& layout, const Vector2 screen) {
    World world;
    UiSystem& ui = UiSystem::Install(world);
    ui.SetScreenSize(screen);
    GameObject& canvas = world.activeScene().CreateGameObject("canvas");
    canvas.AddComponent<Canvas>();
    Transform* parent = &canvas.transform();
    if (layout.parent) {
        GameObject& holder = world.activeScene().CreateGameObject("parent", parent);
        Apply(holder.AddComponent<UiRect>(), *layout.parent);
        // The scale acts on the child after its size is worked out: (200 - 20) x 2 = 360 wide, not
        // 2 x 200 - 20 = 380.
        holder.transform().SetLocalScale(Vector3(layout.parentScale));
        parent = &holder.transform();
    }
    UiRect& rect = world.activeScene().CreateGameObject("placed", parent).AddComponent<UiRect>();
    Apply(rect, layout.placement);
    // The rectangle is read only after a frame has run, and laidOut() confirms that the layout
    // reached it.
    world.Step(1.0 / 60.0);
    EXPECT_TRUE(rect.laidOut());
    return rect.screenRect();
}

void ExpectNear(const ScreenRect& actual, const ScreenRect& expected, const std::string& what) {
    constexpr float kTolerance = 0.01f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.width, expected.width, kTolerance) << what;
    EXPECT_NEAR(actual.height, expected.height, kTolerance) << what;
}

TEST(UiLayout, AnchorsPivotAndSizeGiveTheExpectedPixelsOnEachScreen) {
    for (const LayoutCase& layout : kCases) {
        ExpectNear(LaidOut(layout, {1920, 1080}), layout.at1080p, std::string(layout.name) + " at 1920x1080");
        ExpectNear(LaidOut(layout, {1280, 720}), layout.at720p, std::string(layout.name) + " at 1280x720");
        ExpectNear(LaidOut(layout, {2400, 1080}), layout.atWide,
                   std::string(layout.name) + " on a wide phone: the height sets the scale");
    }
}

TEST(UiLayout, MatchingTheWidthScalesByTheWidth) {
    World world;
    Canvas& canvasSettings = world.activeScene().CreateGameObject("canvas").AddComponent<Canvas>();
    canvasSettings.matchWidthOrHeight = 0.0f;
    // 2400 / 1920 = 1.25 from the width alone; the height alone would give 1.
    EXPECT_FLOAT_EQ(canvasSettings.ScaleFor({2400, 1080}), 1.25f);
    canvasSettings.matchWidthOrHeight = 0.5f;
    // The tolerance is tight enough to tell the geometric blend, about 1.118, from a plain
    // average, 1.125.
    EXPECT_NEAR(canvasSettings.ScaleFor({2400, 1080}), std::sqrt(1.25f), 1e-5f) << "geometric blend";
}

}  // namespace
}  // namespace compline
