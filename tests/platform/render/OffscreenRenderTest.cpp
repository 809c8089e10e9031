/*
 * Draws small scenes into an offscreen picture and checks the colours of its pixels. Most tests
 * set up a camera, meshes and lights through the fixture, call Draw and look at the pixel where a
 * world point should land, often found with WorldToScreenPoint. In the 320x180 picture (160, 90)
 * is the middle, and points near a corner show the background. Scene settings stay as they are
 * from one Draw to the next, so a test can change one thing and compare two pictures. The tiling
 * test builds its own World, because it needs its own content folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <stb_image.h>
#include <stb_image_write.h>

#include "platform/core/Log.h"
#include "platform/render/FogEffect.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace compline {
namespace {
using namespace testing_render;

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
// Also the colour expected where nothing is drawn, as these cameras clear to black unless told
// otherwise.
constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};

class OffscreenRender : public RenderFixture {};

struct PlacementCase {
    const char* what;
    Vector3 position;
    int x, y;              // where it must show
    // The same place reflected about the middle of the picture, which a flipped axis would fill
    // instead.
    int mirrorX, mirrorY;  // where it must not
};

TEST_F(OffscreenRender, ObjectsAppearWhereTheLeftHandedWorldPutsThem) {
    // Camera at the origin with no rotation looks along +Z, +X on the right, +Y up; the picture is
    // 320x180 with a vertical field of view of 60 degrees.
    const PlacementCase cases[] = {
        {"ahead", {0.0f, 0.0f, 5.0f}, 160, 90, 160, 90},
        {"to the right", {1.5f, 0.0f, 5.0f}, 207, 90, 113, 90},
        {"above", {0.0f, 1.0f, 5.0f}, 160, 59, 160, 121},
    };
    AddCamera(Vectors::zero);
    // Half the picture's height, 90 pixels, spans tan(30) = 0.577 m at a depth of 1 m, so 1 m at
    // depth 1 is about 156 pixels. A box 1.5 m to the side at 5 m lands 47 pixels from the middle,
    // at 207, or at 113 if mirrored; one 1 m up lands 31 pixels higher, at 59.
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        MeshRenderer& box = AddGlowingBox(c.position, kRed);
        const Image image = Draw();
        EXPECT_GT(image.PixelAt(c.x, c.y).r, 0.8f);
        // The box straight ahead is its own mirror image, so there is no second place to check.
        if (c.mirrorX != c.x || c.mirrorY != c.y) {
            EXPECT_TRUE(Near(image.PixelAt(c.mirrorX, c.mirrorY), kBlack));
        }
        // Otherwise the boxes of earlier rows would still show in the next picture.
        box.SetEnabled(false);
    }
    AddGlowingBox({0.0f, 0.0f, -5.0f}, kRed);
    EXPECT_TRUE(Near(MeanColor(Draw(), 160, 90), kBlack)) << "behind the camera";
}

TEST_F(OffscreenRender, WorldToScreenPointAgreesWithThePicture) {
    // Moved and turned about two axes, so that a wrong sign or order in either calculation would
    // shift the box.
    Camera& camera = AddCamera({1.0f, 2.0f, -3.0f}, {20.0f, 30.0f, 0.0f});
    // Built from the camera's own axes, which fixes the expected depth at 6. That depth runs along
    // the view direction; the straight distance to the target is a little more, about 6.14 m.
    const Vector3 target = camera.transform().position() + camera.transform().forward() * 6.0f +
                           camera.transform().right() * 1.2f - camera.transform().up() * 0.5f;
    AddGlowingBox(target, kRed, 0.3f);
    const Vector3 screen = camera.WorldToScreenPoint(target);
    EXPECT_NEAR(screen.z, 6.0f, 1e-3f);
    const Image image = Draw();
    EXPECT_GT(image.PixelAt(static_cast<int>(screen.x), static_cast<int>(screen.y)).r, 0.8f);

    const Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    // Measured from the ray's origin, not from the camera's position, because the ray starts on
    // the near plane.
    const Vector3 towards = Math::Normalized(target - ray.origin);
    EXPECT_GT(Math::Dot(ray.direction, towards), 0.9999f) << "the ray through the pixel passes the box";
}

TEST_F(OffscreenRender, APointLightIsBrighterNearItsLampAndFadesToNothingAtItsRange) {
    // Looking straight down at a grey floor; the lamp hangs over its left half.
    renderer_->environment().ambientLight = kBlack;
    // A pitch of 90 degrees looks straight down from 6 m.
    Camera& camera = AddCamera({0.0f, 6.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
    MeshRenderer& floor = AddMesh(MeshShape::Plane, Vectors::zero, {20.0f, 0.0f, 20.0f});
    floor.color = {0.7f, 0.7f, 0.7f, 1.0f};
    // Range 4, intensity 2. The three points sampled below are 0, 1.5 and 5 m to the side of the
    // lamp, so the last is out of range and, with black ambient light, must be dark.
    AddPointLight({-3.0f, 0.5f, 0.0f}, 4.0f, 2.0f);

    const Image image = Draw();
    // Finds the pixel of a point on the floor through the camera, so the samples need no fixed
    // pixel positions.
    const auto at = [&](const Vector3& point) {
        const Vector3 screen = camera.WorldToScreenPoint(point);
        return Brightness(MeanColor(image, static_cast<int>(screen.x), static_cast<int>(screen.y)));
    };
    const float under = at({-3.0f, 0.0f, 0.0f});
    const float nearby = at({-1.5f, 0.0f, 0.0f});
    const float beyondRange = at({2.0f, 0.0f, 0.0f});
    EXPECT_GT(under, 0.5f);
    EXPECT_GT(under, nearby + 0.1f);
    EXPECT_GT(nearby, beyondRange + 0.1f);
    EXPECT_LT(beyondRange, 0.01f);
}

TEST_F(OffscreenRender, FogTurnsDistantGeometryIntoTheFogColour) {
    const Color fogColor{0.2f, 0.3f, 0.6f, 1.0f};
    RenderEnvironment& environment = renderer_->environment();
    environment.fog = true;
    environment.fogMode = FogMode::ExponentialSquared;
    // Squared exponential fog lets exp(-(density * distance)^2) of the colour through: at 3 m that
    // is exp(-0.058), about 94 percent, and at 40 m exp(-10.2), practically nothing.
    environment.fogDensity = 0.08f;
    environment.fogColor = fogColor;
    Camera& camera = AddCamera(Vectors::zero);
    camera.farClipPlane = 60.0f;
    // Set to the left so that it leaves the middle of the picture to the distant box.
    AddGlowingBox({-0.6f, 0.0f, 3.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    AddGlowingBox({0.0f, 0.0f, 40.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 6.0f);

    const auto nearPixel = [&](const Image& image) {
        const Vector3 p = camera.WorldToScreenPoint({-0.6f, 0.0f, 3.0f});
        return MeanColor(image, static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const Image fogged = Draw();
    EXPECT_GT(Brightness(nearPixel(fogged)), 0.8f) << "a few metres away stays readable";
    EXPECT_TRUE(Near(MeanColor(fogged, 160, 90), fogColor, 0.03f)) << "40 m away is swallowed";
    EXPECT_TRUE(Near(MeanColor(fogged, 20, 20), fogColor, 0.01f)) << "the background is the fog";

    // Switches off both uses of the fog for this camera: the blending over distance and the
    // background, which goes back to black.
    camera.fog = false;
    const Image clear = Draw();
    EXPECT_GT(Brightness(MeanColor(clear, 160, 90)), 0.8f) << "fog is switched off for this camera";
    EXPECT_TRUE(Near(MeanColor(clear, 20, 20), kBlack, 0.01f));
}

// A camera's own fog effect replaces the scene's while it is enabled, even in a scene without fog.
TEST_F(OffscreenRender, ACameraFogEffectDrawsItsOwnFogWhileEnabled) {
    Camera& camera = AddCamera(Vectors::zero);
    camera.farClipPlane = 60.0f;
    AddGlowingBox({-0.6f, 0.0f, 3.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    AddGlowingBox({0.0f, 0.0f, 12.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 3.0f);
    FogEffect& thick = camera.gameObject().AddComponent<FogEffect>();
    thick.fogColor = {0.5f, 0.1f, 0.1f, 1.0f};
    thick.fogDensity = 0.3f;
    // Disabled before the first picture, which has to show the scene without it.
    thick.SetEnabled(false);
    const Image scene = Draw();  // the scene has no fog
    EXPECT_GT(Brightness(MeanColor(scene, 160, 90)), 0.8f);

    thick.SetEnabled(true);
    const Image fogged = Draw();
    EXPECT_TRUE(Near(MeanColor(fogged, 160, 90), thick.fogColor, 0.03f)) << "12 m away is swallowed";
    // The background takes the effect's colour too; otherwise the far box would stand out against
    // black.
    EXPECT_TRUE(Near(MeanColor(fogged, 20, 20), thick.fogColor, 0.01f)) << "the background is the fog";
    const Vector3 p = camera.WorldToScreenPoint({-0.6f, 0.0f, 3.0f});
    EXPECT_LT(Brightness(MeanColor(fogged, static_cast<int>(p.x), static_cast<int>(p.y))), 0.8f)
        << "3 m away is already dimmed";
}

TEST_F(OffscreenRender, DisabledLightsAndCamerasChangeNothing) {
    AddCamera({0.0f, 1.0f, -4.0f}, {10.0f, 0.0f, 0.0f});
    MeshRenderer& wall = AddMesh(MeshShape::Box, {0.0f, 1.0f, 2.0f}, {4.0f, 3.0f, 0.2f});
    wall.color = {0.8f, 0.6f, 0.4f, 1.0f};
    // The reference for the checks below. They compare every byte, so a light that is switched off
    // may leave no trace at all.
    const Image unlit = Draw();

    Light& lamp = AddPointLight({0.0f, 1.0f, 0.5f}, 5.0f, 2.0f);
    const Image lit = Draw();
    EXPECT_GT(Brightness(MeanColor(lit, 160, 90)), Brightness(MeanColor(unlit, 160, 90)) + 0.2f);

    lamp.SetEnabled(false);
    EXPECT_EQ(Draw().rgba, unlit.rgba) << "a disabled light";
    lamp.SetEnabled(true);
    // The light component itself is enabled again here. Only its object is inactive, and that must
    // be enough to put it out.
    lamp.gameObject().SetActive(false);
    EXPECT_EQ(Draw().rgba, unlit.rgba) << "a light on an inactive object";

    for (Camera* camera : renderer_->cameras())
        camera->SetEnabled(false);
    const Image none = Draw();
    EXPECT_EQ(renderer_->lastFrame().drawCalls, 0);
    // A tolerance of zero: the picture must be cleared, not left over from the frame before.
    EXPECT_TRUE(Near(MeanColor(none, 160, 90), kBlack, 0.0f)) << "no enabled camera draws nothing";
}

TEST_F(OffscreenRender, CamerasDrawInDepthOrder) {
    const Color blue{0.0f, 0.0f, 1.0f, 1.0f};
    Camera& back = AddCamera({0.0f, 0.0f, 0.0f});
    back.clearColor = blue;
    back.cullingMask = LayerMask{0};  // sees nothing but its clear colour
    Camera& front = AddCamera({0.0f, 0.0f, 0.0f});
    // A higher depth draws later.
    front.depth = 1.0f;
    // Clears the depth but keeps the colours, so the blue of the first camera remains around the
    // box.
    front.clearFlags = CameraClearFlags::Depth;
    AddGlowingBox({0.0f, 0.0f, 4.0f}, kRed);

    const Image layered = Draw();
    EXPECT_GT(layered.PixelAt(160, 90).r, 0.8f) << "the deeper camera draws over the first";
    EXPECT_TRUE(Near(layered.PixelAt(10, 10), blue, 0.01f));
    EXPECT_EQ(renderer_->lastFrame().cameras, 2);

    // Now it draws after the other camera, and clearing to blue wipes out the red box.
    back.depth = 2.0f;
    const Image covered = Draw();
    EXPECT_TRUE(Near(covered.PixelAt(160, 90), blue, 0.01f)) << "now the clearing camera comes last";
}

TEST_F(OffscreenRender, OverlayQuadsLandOnTheirPixelRectanglesAfterEveryCamera) {
    AddCamera(Vectors::zero);
    AddGlowingBox({0.0f, 0.0f, 2.0f}, kRed, 3.0f);  // fills the picture behind the overlay
    // Two texels side by side, green on the left and blue on the right.
    const auto checker = Texture::FromPixels(2, 1, {0, 255, 0, 255, 0, 0, 255, 255}, false);

    Overlay& overlay = renderer_->overlay();
    // Covers columns 10 to 59 and rows 20 to 49: start plus size is the first pixel outside. The
    // corners and four neighbours checked below pin this down to the pixel.
    overlay.Add({.x = 10, .y = 20, .width = 50, .height = 30, .color = {1.0f, 1.0f, 1.0f, 1.0f}});
    overlay.Add({.x = 200,
                 .y = 100,
                 .width = 40,
                 .height = 20,
                 .color = {1.0f, 1.0f, 1.0f, 1.0f},
                 .texture = checker});
    overlay.Add({.x = 100, .y = 120, .width = 20, .height = 20, .color = {0.0f, 0.0f, 0.0f, 0.5f}});
    const Image image = Draw();

    const Color white{1.0f, 1.0f, 1.0f, 1.0f};
    EXPECT_TRUE(Near(image.PixelAt(10, 20), white, 0.01f));
    EXPECT_TRUE(Near(image.PixelAt(59, 49), white, 0.01f));
    for (const auto& [x, y] : {std::pair{9, 20}, {60, 20}, {10, 19}, {10, 50}}) {
        EXPECT_FALSE(Near(image.PixelAt(x, y), white, 0.2f))
            << "outside the first quad at " << x << ", " << y;
    }
    // The textured quad spans columns 200 to 239. Both samples keep well away from column 220,
    // where the texels meet and filtering might mix them.
    EXPECT_TRUE(Near(image.PixelAt(205, 110), {0.0f, 1.0f, 0.0f, 1.0f}, 0.01f)) << "left texel";
    EXPECT_TRUE(Near(image.PixelAt(235, 110), {0.0f, 0.0f, 1.0f, 1.0f}, 0.01f)) << "right texel";
    // A place no quad covers, used as the reference for the shaded one. Black at an alpha of 0.5
    // must halve it.
    const Color red = image.PixelAt(160, 60);
    const Color halfShade = image.PixelAt(110, 130);
    EXPECT_NEAR(halfShade.r, red.r * 0.5f, 0.02f) << "alpha blends over the 3D picture";
    EXPECT_TRUE(renderer_->overlay().quads().empty()) << "cleared after drawing";
}

TEST_F(OffscreenRender, EveryQualityLevelDrawsTheWholePicture) {
    // Lower levels draw the 3D picture smaller and scale it up; the highest multisamples it.
    AddCamera(Vectors::zero);
    AddGlowingBox({0.0f, 0.0f, 4.0f}, kRed);
    // An ASSERT that fails in here leaves only the lambda, so the remaining levels are still
    // tried.
    const auto expectWhole = [&] {
        const Image image = Draw();
        ASSERT_EQ(image.width, kWidth);
        ASSERT_EQ(image.height, kHeight);
        EXPECT_GT(image.PixelAt(160, 90).r, 0.8f);
        EXPECT_TRUE(Near(image.PixelAt(5, 5), kBlack, 0.01f));
    };
    for (int level = 0; level < Application::kQualityLevelCount; ++level) {
        SCOPED_TRACE(level);
        world_.application().SetQualityLevel(level);
        expectWhole();
    }
    SCOPED_TRACE("multisampled and drawn smaller");
    // The loop leaves the highest level set, so this pairs its multisampling with a smaller
    // picture, which no level in the loop need do.
    renderer_->SetRenderScale(0.5f);
    expectWhole();
}

// The floor's own lamp hangs over it; more lamps than an object takes, and brighter, hang just
// under it in the room below and light only its underside.
TEST_F(OffscreenRender, LampsUnderAFloorLeaveTheirPlaceToTheLampOverIt) {
    renderer_->environment().ambientLight = kBlack;
    AddCamera({0.0f, 4.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
    MeshRenderer& floor = AddMesh(MeshShape::Box, Vectors::zero, {6.0f, 0.2f, 6.0f});
    floor.color = {0.7f, 0.7f, 0.7f, 1.0f};
    // One lamp more than the limit, so the lamps below could take every place if only distance and
    // brightness counted. With black ambient light the top of the floor would then be dark.
    const int below = renderer_->quality().lightsPerObject + 1;
    // Spreads them evenly from x = -2 to 2. The floor is 0.2 m thick, so at y = -0.4 they hang 0.3
    // m under its underside.
    for (int i = 0; i < below; ++i)
        AddPointLight({-2.0f + 4.0f * static_cast<float>(i) / static_cast<float>(below - 1), -0.4f, 0.0f},
                      3.0f, 3.0f);
    // The only lamp that can reach the side the camera looks at.
    AddPointLight({0.0f, 2.0f, 0.0f}, 5.0f, 2.0f);
    EXPECT_GT(Brightness(MeanColor(Draw(), 160, 90)), 0.3f);
}

// As many lamps as an object takes light it one by one from close by; two lamps farther away, above
// and below, are past the limit.
TEST_F(OffscreenRender, LampsPastTheLimitStillLightAnObject) {
    renderer_->environment().ambientLight = kBlack;
    AddCamera(Vectors::zero);
    MeshRenderer& box = AddMesh(MeshShape::Box, {0.0f, 0.0f, 4.0f}, Vector3(1.0f));
    box.color = {0.7f, 0.7f, 0.7f, 1.0f};
    const int limit = renderer_->quality().lightsPerObject;
    // Places the lamps on a flat ellipse 1 m before the front face of the box, which is at z =
    // 3.5, so all of them are closer than the two added next.
    for (int i = 0; i < limit; ++i) {
        const float angle = 2.0f * Math::kPi * static_cast<float>(i) / static_cast<float>(limit);
        AddPointLight({0.8f * std::cos(angle), 0.3f * std::sin(angle), 2.5f}, 4.0f, 1.0f);
    }
    Light& above = AddPointLight({0.0f, 3.5f, 3.0f}, 8.0f, 1.5f);
    Light& below = AddPointLight({0.0f, -3.5f, 3.0f}, 8.0f, 1.5f);
    // Taken with all lamps on, before the two distant ones go out. The difference between the
    // pictures is their share, which must not be lost because the limit is used up.
    const float all = Brightness(MeanColor(Draw(), 160, 90));
    above.SetEnabled(false);
    below.SetEnabled(false);
    const float taken = Brightness(MeanColor(Draw(), 160, 90));
    EXPECT_GT(taken, 0.1f);
    EXPECT_GT(all, taken + 0.02f);
}

TEST_F(OffscreenRender, SpotAndDirectionalLightsShineWhereTheyPoint) {
    renderer_->environment().ambientLight = kBlack;
    Camera& camera = AddCamera({0.0f, 6.0f, 0.0f}, {90.0f, 0.0f, 0.0f});
    MeshRenderer& floor = AddMesh(MeshShape::Plane, Vectors::zero, {20.0f, 0.0f, 20.0f});
    floor.color = {0.7f, 0.7f, 0.7f, 1.0f};
    // Made as a point light and turned into a spot afterwards; the position, range and intensity
    // stay.
    Light& spot = AddPointLight({-2.5f, 3.0f, 0.0f}, 8.0f, 2.0f);
    spot.type = LightType::Spot;
    spot.spotAngle = 40.0f;
    spot.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // straight down
    const auto at = [&](const Image& image, const Vector3& point) {
        const Vector3 screen = camera.WorldToScreenPoint(point);
        return Brightness(MeanColor(image, static_cast<int>(screen.x), static_cast<int>(screen.y)));
    };
    const Image spotLit = Draw();
    EXPECT_GT(at(spotLit, {-2.5f, 0.0f, 0.0f}), 0.4f) << "under the spot";
    // This point is 3 m to the side of a lamp 3 m up, so it lies 45 degrees off the axis, outside
    // a cone of 40 degrees, though still within the range of 8.
    EXPECT_LT(at(spotLit, {0.5f, 0.0f, 0.0f}), 0.02f) << "outside its cone";

    // Given a rotation but no position, as only the direction of such a light matters.
    Light& sun = world_.activeScene().CreateGameObject("sun").AddComponent<Light>();
    sun.type = LightType::Directional;
    sun.intensity = 0.5f;
    sun.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    const Image sunLit = Draw();
    EXPECT_GT(at(sunLit, {3.0f, 0.0f, 2.0f}), 0.2f) << "the sun lights everything";
    // The first point gets both lights and the second only the sun, so the spot must still add its
    // part once another light is there.
    EXPECT_GT(at(sunLit, {-2.5f, 0.0f, 0.0f}), at(sunLit, {3.0f, 0.0f, 2.0f}) + 0.1f) << "and the spot adds";
}

TEST_F(OffscreenRender, ScreenshotsAreFilesOfTheFramebufferSize) {
    AddCamera(Vectors::zero);
    AddGlowingBox({0.0f, 0.0f, 4.0f}, kRed);
    // The process id keeps test runs at the same time from sharing a file.
    const std::filesystem::path png = std::filesystem::temp_directory_path() /
                                      ("compline_render_shot_" + std::to_string(getpid()) + ".png");
    // Removes any file left under this name, so one found later must come from this test.
    std::filesystem::remove(png);
    const std::filesystem::path unwritable = "/nonexistent-folder/shot.png";
    renderer_->CaptureNextFrame(png);
    // Both requests are for the same frame. The one that fails must leave the other's file intact
    // and add the only error.
    renderer_->CaptureNextFrame(unwritable);
    world_.Step(1.0 / 60.0);

    int width = 0;
    int height = 0;
    int channels = 0;
    // Reads the size from the file's header without decoding the pixels.
    ASSERT_EQ(stbi_info(png.string().c_str(), &width, &height, &channels), 1) << "a readable PNG";
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    std::filesystem::remove(png);
    ASSERT_EQ(renderer_->captureErrors().size(), 1u);
    EXPECT_NE(renderer_->captureErrors()[0].find(unwritable.string()), std::string::npos);
}

TEST(OffscreenTexture, TexturesTileByTheMetreOverTheFace) {
    // Left half green, right half blue, in a content folder of its own.
    const std::filesystem::path content =
        std::filesystem::temp_directory_path() / ("compline_render_content_" + std::to_string(getpid()));
    std::filesystem::create_directories(content / "textures");
    std::vector<std::uint8_t> pixels;
    // Four rows of four RGBA pixels: columns 0 and 1 are green, 2 and 3 blue.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            pixels.insert(pixels.end(), {0, x < 2 ? std::uint8_t{200} : std::uint8_t{0},
                                         x < 2 ? std::uint8_t{0} : std::uint8_t{200}, 255});
    }
    // The last argument is the length of a row in bytes, 4 pixels of 4 bytes. The function returns
    // 0 on failure.
    ASSERT_NE(stbi_write_png((content / "textures/halves.png").string().c_str(), 4, 4, 4, pixels.data(), 16),
              0);

    World world;
    RenderSettings settings;
    settings.mode = RenderMode::Offscreen;
    settings.width = kWidth;
    settings.height = kHeight;
    // Texture paths are looked up from here, so the mesh below names its file relative to this
    // folder.
    settings.contentDir = content;
    Renderer& renderer = InstallRenderer(world, settings);
    ASSERT_EQ(renderer.mode(), RenderMode::Offscreen);
    // Full white ambient light shows the texture's own colours without any lamp.
    renderer.environment().ambientLight = {1.0f, 1.0f, 1.0f, 1.0f};
    world.activeScene().CreateGameObject("camera").AddComponent<Camera>();
    GameObject& board = world.activeScene().CreateGameObject("board");
    board.transform().SetPosition({0.0f, 0.0f, 3.0f});
    MeshRenderer& mesh = board.AddComponent<MeshRenderer>();
    mesh.size = {2.0f, 1.0f, 0.2f};
    mesh.texture = "textures/halves.png";

    // The callback copies the frame into a local, which works because the capture is done within
    // the step, before the lambda returns.
    const auto draw = [&] {
        Image image;
        renderer.CaptureNextFrame([&image](const Image& frame) { image = frame; });
        world.Step(1.0 / 60.0);
        return image;
    };
    const auto isGreen = [](const Color& c) { return c.g > 0.6f && c.b < 0.2f; };
    const auto isBlue = [](const Color& c) { return c.b > 0.6f && c.g < 0.2f; };
    const Camera& camera = *Camera::main(world);
    const auto at = [&](const Image& image, const float x) {
        // The board's front face: its centre is at 3.0 and it is 0.2 m thick.
        const Vector3 p = camera.WorldToScreenPoint({x, 0.0f, 2.9f});
        return image.PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    };

    // One tile as wide as the 2 m board: green from x = -1 to 0, blue from 0 to 1.
    mesh.textureSize = {2.0f, 1.0f};
    const Image once = draw();
    EXPECT_TRUE(isGreen(at(once, -0.5f)));
    EXPECT_TRUE(isBlue(at(once, 0.5f)));
    // A tile of 1 m fits twice: green from -1 to -0.5, blue to 0, then green again to 0.5. The
    // samples are in the middle of these strips, and x = -0.25 changes from green to blue.
    mesh.textureSize = {1.0f, 1.0f};
    const Image twice = draw();
    EXPECT_TRUE(isGreen(at(twice, -0.75f)));
    EXPECT_TRUE(isBlue(at(twice, -0.25f)));
    EXPECT_TRUE(isGreen(at(twice, 0.25f)));
    std::filesystem::remove_all(content);
}

TEST_F(OffscreenRender, AMissingTextureIsReportedOnceAndTheColourIsDrawn) {
    std::vector<std::string> errors;
    Log::SetSink([&errors](const Log::Level level, const std::string_view message) {
        if (level == Log::Level::Error) errors.emplace_back(message);
    });
    renderer_->environment().ambientLight = {1.0f, 1.0f, 1.0f, 1.0f};
    AddCamera(Vectors::zero);
    MeshRenderer& box = AddMesh(MeshShape::Box, {0.0f, 0.0f, 3.0f}, Vector3(1.0f));
    box.color = {0.9f, 0.1f, 0.1f, 1.0f};
    box.texture = "textures/no_such_texture.png";
    // Drawn twice on purpose: a second look for the missing file would log a second error.
    Draw();
    const Image image = Draw();
    // Taken out before the checks, since a failed ASSERT returns at once and would leave a sink
    // that refers to a vector already destroyed.
    Log::SetSink({});

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("textures/no_such_texture.png"), std::string::npos) << errors[0];
    // The box still appears in its plain colour, red well above green, instead of vanishing.
    EXPECT_GT(image.PixelAt(160, 90).r, 0.7f);
    EXPECT_LT(image.PixelAt(160, 90).g, 0.3f);
}

}  // namespace
}  // namespace compline
