/*
 * Loads the presentation canvas from its prefab, renders one offscreen frame and checks the
 * picture at the places the layout reports. The fixture installs the UI and the renderer, adds a
 * camera with a known background, registers the widget types and then instantiates the prefab. The
 * test takes rectangles from the live UiRect components and samples pixels there, so layout and
 * drawing are checked against each other.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

namespace compline {
namespace {

constexpr Color kBackground{0.02f, 0.024f, 0.034f, 1.0f};

// The presentation scene's canvas from its prefab, drawn offscreen at 1280x720 over a plain
// background.
class PresentationCanvas : public ::testing::Test {
protected:
    // The assertions are fatal: without an offscreen context or a loaded canvas the test body does
    // not run.
    void SetUp() override {
        UiSystem::Install(world_);  // before the renderer, so that it draws first
        RenderSettings settings;
        settings.mode = RenderMode::Offscreen;
        settings.width = 1280;
        settings.height = 720;
        renderer_ = &InstallRenderer(world_, settings);
        ASSERT_EQ(renderer_->mode(), RenderMode::Offscreen) << "no offscreen GL context";
        world_.activeScene().CreateGameObject("camera").AddComponent<Camera>().clearColor = kBackground;

        // The component types must be registered before the prefab is instantiated, since it names
        // them.
        RegisterUiComponents(registry_);
        ContentLoader& loader = world_.AddSystem<ContentLoader>(COMPLINE_CONTENT_DIR, registry_);
        canvas_ = loader.Instantiate(world_, "presentation_canvas", Vectors::zero, Math::Identity());
        ASSERT_NE(canvas_, nullptr);
    }

    // The capture is requested first and delivered during the step. The callback writes into a
    // local by reference, so it has to run before this returns.
    Image Draw() {
        Image image;
        renderer_->CaptureNextFrame([&image](const Image& frame) { image = frame; });
        world_.Step(1.0 / 60.0);
        return image;
    }

    // The path is relative to the canvas, with a slash for each level down, as in "Volume
    // slider/Caption".
    const UiRect& RectOf(const char* path) const {
        const Transform* const found = canvas_->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found->gameObject().GetComponent<UiRect>();
    }

    // Set COMPLINE_TEST_PICTURES to a folder to look at what the test saw.
    static void Keep(const Image& image, const char* name) {
        const char* folder = std::getenv("COMPLINE_TEST_PICTURES");
        if (folder == nullptr) return;
        std::string error;
        image.WritePng(std::filesystem::path(folder) / name, error);
    }

    World world_;
    Renderer* renderer_ = nullptr;
    ComponentRegistry registry_;
    GameObject* canvas_ = nullptr;
};

// Compares red, green and blue only. Alpha is ignored.
bool Near(const Color& actual, const Color& expected, const float tolerance = 0.04f) {
    return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
           std::abs(actual.b - expected.b) <= tolerance;
}

// Pixels of a region brighter than `brightness` in every channel.
int BrightPixels(const Image& image, const ScreenRect& region, const float brightness) {
    // The edges are cut down to whole pixels, and the right and bottom ones are excluded.
    int bright = 0;
    for (int y = static_cast<int>(region.y); y < static_cast<int>(region.y + region.height); ++y) {
        for (int x = static_cast<int>(region.x); x < static_cast<int>(region.x + region.width); ++x) {
            const Color pixel = image.PixelAt(x, y);
            if (pixel.r > brightness && pixel.g > brightness && pixel.b > brightness) ++bright;
        }
    }
    return bright;
}

TEST_F(PresentationCanvas, DrawsItsWidgetsAndReadableTextWhereTheLayoutPutsThem) {
    const Image image = Draw();
    Keep(image, "presentation_canvas.png");
    ASSERT_EQ(image.width, 1280);

    // the button at the bottom right, two thirds of its reference size on a 720-line screen
    const ScreenRect button = RectOf("Play button").screenRect();
    // At two thirds scale the margin of 96 becomes 64 and the size of 380 by 130 becomes 253.333
    // by 86.667, which puts the corner at about (962.667, 569.333).
    EXPECT_NEAR(button.x, 1280.0f - 64.0f - 253.333f, 0.01f);
    EXPECT_NEAR(button.y, 720.0f - 64.0f - 86.667f, 0.01f);
    const Color buttonColor{0.52f, 0.11f, 0.09f, 1.0f};
    // Six pixels in from the corner is clear of both the edge and the label. The same distance
    // outward must show bare background.
    EXPECT_TRUE(
        Near(image.PixelAt(static_cast<int>(button.x) + 6, static_cast<int>(button.y) + 6), buttonColor));
    EXPECT_TRUE(
        Near(image.PixelAt(static_cast<int>(button.x) - 6, static_cast<int>(button.y) - 6), kBackground))
        << "nothing outside it";
    EXPECT_GT(BrightPixels(image, button, 0.8f), 300) << "the label 'Play' on it";

    // the title: light glyphs inside its rectangle, none above it
    const ScreenRect title = RectOf("Title").screenRect();
    EXPECT_GT(BrightPixels(image, title, 0.7f), 3000);
    // The strip runs from the top of the screen down to the title, so glyphs that spill upward
    // would be counted.
    EXPECT_EQ(BrightPixels(image, {title.x, 0.0f, title.width, title.y}, 0.3f), 0);

    // the slider: filled to 0.65, then the bare track
    const ScreenRect track = RectOf("Volume slider").screenRect();
    const int middle = static_cast<int>(track.y + track.height * 0.5f);
    // Samples at 0.3 and 0.9 of the width fall on either side of the fill's end at 0.65, at mid
    // height.
    EXPECT_TRUE(Near(image.PixelAt(static_cast<int>(track.x + track.width * 0.3f), middle),
                     {0.85f, 0.62f, 0.22f, 1}));
    EXPECT_TRUE(Near(image.PixelAt(static_cast<int>(track.x + track.width * 0.9f), middle),
                     {0.16f, 0.16f, 0.18f, 1}));
    EXPECT_GT(BrightPixels(image, RectOf("Volume slider/Caption").screenRect(), 0.6f), 500);

    // the joystick: a faint base with a brighter knob at its centre
    const Vector2 centre = RectOf("Joystick").screenRect().center();
    EXPECT_NEAR(centre.x, 200.0f, 0.01f);
    EXPECT_NEAR(centre.y, 520.0f, 0.01f);
    const Color knob = image.PixelAt(static_cast<int>(centre.x), static_cast<int>(centre.y));
    // Seventy pixels to the side is off the knob but still on the base. Brightness is compared
    // relatively, because the faint base lets the background through.
    const Color base = image.PixelAt(static_cast<int>(centre.x) + 70, static_cast<int>(centre.y));
    EXPECT_GT(knob.r, base.r + 0.15f);
    EXPECT_GT(base.r, kBackground.r + 0.1f);
    EXPECT_NE(canvas_->transform().Find("Joystick")->gameObject().GetComponent<Joystick>(), nullptr);
}

}  // namespace
}  // namespace compline
