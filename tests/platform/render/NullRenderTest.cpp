/*
 * Checks what the renderer decides and counts when it draws no picture: culling, portals, camera
 * maths, quality settings and particles. Most tests build a scene with the fixture's Add helpers,
 * step the world by a 60th of a second and read the counters in lastFrame(). Those counters belong
 * to the last step, so a change to the scene shows only after another one. Two tests build a World
 * of their own, one for the default settings and the report, the other for the fall back from
 * windowed mode.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/render/OcclusionPortal.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/Viewpoint.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace compline {
namespace {
using namespace testing_render;

class NullRender : public RenderFixture {
protected:
    NullRender() : RenderFixture(RenderMode::Null) {}
    // A failed ASSERT here keeps the test body from running, so no test goes on in a mode it was
    // not written for.
    void SetUp() override { ASSERT_EQ(renderer_->mode(), RenderMode::Null); }
    // Counts the draw calls of one fresh frame. Each call also moves game time on by a 60th of a
    // second, so it is not a mere getter.
    int DrawCalls() {
        world_.Step(1.0 / 60.0);
        return renderer_->lastFrame().drawCalls;
    }
};

TEST_F(NullRender, TheApiWorksWithoutGl) {
    RenderSettings settings;
    World world;
    // The settings are left at their defaults, which are what give 1280x720 and no window.
    Renderer& renderer = InstallRenderer(world, settings);
    EXPECT_EQ(renderer.screenSize(), Vector2(1280.0f, 720.0f));
    EXPECT_EQ(Renderer::Of(world), &renderer);
    EXPECT_EQ(renderer.window(), nullptr);

    // The camera has no mesh to look at, so the single draw call in the report below can only come
    // from the overlay quad.
    GameObject& object = world.activeScene().CreateGameObject("camera");
    object.AddComponent<Camera>();
    renderer.overlay().Add({.x = 0, .y = 0, .width = 10, .height = 10});
    // The request itself is accepted. It turns into an entry in captureErrors() during the step,
    // since there is no picture to write.
    renderer.CaptureNextFrame(std::filesystem::path("/tmp/never.png"));
    world.Step(1.0 / 60.0);
    EXPECT_TRUE(renderer.overlay().quads().empty()) << "the overlay is cleared in null mode too";
    ASSERT_EQ(renderer.captureErrors().size(), 1u) << "a screenshot without a picture is an error";
    EXPECT_NE(renderer.captureErrors()[0].find("/tmp/never.png"), std::string::npos);

    nlohmann::json report;
    world.WriteReport(report);
    EXPECT_EQ(report["render"]["width"], 1280);
    EXPECT_EQ(report["render"]["height"], 720);
    EXPECT_EQ(report["render"]["draw_calls"], 1) << "the overlay quad";
}

TEST(RendererWithoutDisplay, FallsBackToNullModeWithAMessage) {
    // Copied into a string at once, because the text getenv points to may change with the setenv
    // below.
    const std::string previous =
        std::getenv("SDL_VIDEODRIVER") != nullptr ? std::getenv("SDL_VIDEODRIVER") : "";
    // SDL knows no driver of this name, so opening a window fails whether or not the machine has a
    // display.
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    std::vector<std::string> errors;
    // Keeps errors alone, so that messages of other levels do not upset the count of one below.
    // The sink holds a reference to a local vector and is therefore taken out again right after
    // the renderer is installed.
    Log::SetSink([&errors](const Log::Level level, const std::string_view message) {
        if (level == Log::Level::Error) errors.emplace_back(message);
    });
    World world;
    RenderSettings settings;
    settings.mode = RenderMode::Windowed;
    Renderer& renderer = InstallRenderer(world, settings);
    Log::SetSink({});
    setenv("SDL_VIDEODRIVER", previous.c_str(), 1);

    EXPECT_EQ(renderer.mode(), RenderMode::Null);
    EXPECT_EQ(renderer.window(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("video"), std::string::npos) << errors[0];
    world.Step(1.0 / 60.0);  // and the game goes on
}

// WorldToScreenPoint gives pixels in x and y and the depth in front of the camera in z: a point 5
// m ahead lands in the middle with z = 5, and one behind the camera has a negative z.
TEST_F(NullRender, CameraHelpersWorkHeadless) {
    Camera& camera = AddCamera(Vectors::zero);
    const Vector3 ahead = camera.WorldToScreenPoint({0.0f, 0.0f, 5.0f});
    EXPECT_NEAR(ahead.x, kWidth / 2.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, kHeight / 2.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 5.0f, 1e-4f);
    const Vector3 upRight = camera.WorldToScreenPoint({1.0f, 1.0f, 5.0f});
    EXPECT_GT(upRight.x, kWidth / 2.0f);
    EXPECT_LT(upRight.y, kHeight / 2.0f) << "screen y grows downwards";
    EXPECT_LT(camera.WorldToScreenPoint({0.0f, 0.0f, -2.0f}).z, 0.0f) << "behind";

    const Ray centre = camera.ScreenPointToRay({kWidth / 2.0f, kHeight / 2.0f});
    EXPECT_NEAR(Math::Dot(centre.direction, Vectors::forward), 1.0f, 1e-5f);
    // Rays start on the near plane, not at the camera itself.
    EXPECT_NEAR(centre.origin.z, camera.nearClipPlane, 1e-5f);
    // Pixel row 0 is the top of the picture. The field of view is vertical, so this ray leaves the
    // forward axis by half of it, 30 degrees for a view of 60.
    const Ray topEdge = camera.ScreenPointToRay({kWidth / 2.0f, 0.0f});
    EXPECT_NEAR(Math::Angle(topEdge.direction, Vectors::forward), camera.fieldOfView / 2.0f, 1e-3f);
    EXPECT_GT(topEdge.direction.y, 0.0f);
}

TEST_F(NullRender, MainCameraIsTheTaggedOneElseTheFirstEnabled) {
    EXPECT_EQ(Camera::main(world_), nullptr);
    Camera& first = AddCamera(Vectors::zero);
    Camera& tagged = AddCamera(Vectors::zero);
    EXPECT_EQ(Camera::main(world_), &first);
    // The tag wins over the order of creation: this camera was added second.
    tagged.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(world_), &tagged);
    // A disabled camera is passed over even with the tag, and the choice falls back to the first
    // enabled one.
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main(world_), &first);
}

TEST_F(NullRender, CamerasSkipWhatTheyCannotSee) {
    AddCamera(Vectors::zero);
    AddGlowingBox({0.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_EQ(DrawCalls(), 1);

    MeshRenderer& behind = AddGlowingBox({0.0f, 0.0f, -5.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    MeshRenderer& beyondFar = AddGlowingBox({0.0f, 0.0f, 150.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_EQ(DrawCalls(), 1) << "outside the view volume";

    // Moved into view at 6 m, so that only the layer can keep it out. The mask has every bit set
    // but bit 9.
    behind.transform().SetPosition({0.0f, 0.0f, 6.0f});
    behind.gameObject().SetLayer(9);
    renderer_->cameras()[0]->cullingMask = LayerMask{~(1u << 9)};
    EXPECT_EQ(DrawCalls(), 1) << "a layer the camera's mask leaves out";
    beyondFar.SetEnabled(false);
    renderer_->cameras()[0]->cullingMask = LayerMask::All();
    // The boxes at 5 m and 6 m. The nearer one does not hide the other, although it stands right
    // in front of it.
    EXPECT_EQ(DrawCalls(), 2);
}

TEST_F(NullRender, AClosedPortalHidesItsRoomFromCamerasOutsideIt) {
    Camera& camera = AddCamera({0.0f, 1.0f, -6.0f});
    GameObject& room = world_.activeScene().CreateGameObject("classroom");
    room.transform().SetPosition({0.0f, 0.0f, 4.0f});
    OcclusionPortal& portal = room.AddComponent<OcclusionPortal>();
    // Both slabs are children of the object with the portal. In the world they lie at z = 4 and z
    // = 6, at heights 0 and 1.5, so a camera at height 1 passes between them. With the corridor
    // box they make the three draw calls.
    for (const Vector3& where : {Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 1.5f, 2.0f)}) {
        GameObject& part = world_.activeScene().CreateGameObject("part", &room.transform());
        part.transform().SetLocalPosition(where);
        part.AddComponent<MeshRenderer>().size = {6.0f, 0.2f, 6.0f};
    }
    AddGlowingBox({0.0f, 1.0f, -2.0f}, {1.0f, 1.0f, 1.0f, 1.0f});  // in the corridor

    EXPECT_EQ(DrawCalls(), 3);
    portal.SetOpen(false);
    EXPECT_EQ(DrawCalls(), 1) << "the door is shut and the camera outside";
    // The portal is still shut. What changes is the camera, now within the room and looking back
    // along -Z towards the corridor box at z = -2.
    camera.transform().SetPosition({0.0f, 1.0f, 4.0f});
    camera.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    EXPECT_EQ(DrawCalls(), 3) << "inside the room it is drawn, and the corridor through the doorway";
    camera.transform().SetPosition({0.0f, 1.0f, -6.0f});
    camera.transform().SetEulerAngles(Vectors::zero);
    // The portal also stays shut here, so the count of three comes from disabling the component
    // alone.
    portal.SetEnabled(false);
    EXPECT_EQ(DrawCalls(), 3) << "a disabled portal hides nothing";
}

TEST_F(NullRender, WhatAWallHidesIsNotDrawn) {
    AddCamera(Vectors::zero);
    // The wall is 0.2 m thick, so its face is at 5 m. Its edge at x = 2 covers as far as x = 2 / 5
    // * 8 = 3.2 at 8 m, which hides the box at x = 0 and leaves the one at x = 4.5 in view.
    AddMesh(MeshShape::Box, {0.0f, 0.0f, 5.1f}, {4.0f, 3.0f, 0.2f});
    MeshRenderer& box = AddGlowingBox({0.0f, 0.0f, 8.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    AddGlowingBox({4.5f, 0.0f, 8.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_EQ(DrawCalls(), 2) << "the wall and the box beside it";
    box.transform().SetPosition({0.0f, 0.0f, 3.0f});
    EXPECT_EQ(DrawCalls(), 3) << "in front of the wall";
}

// Camera at the origin looking along +Z; the viewpoint 3 m behind it looks the other way, at a box
// the game camera cannot see.
TEST_F(NullRender, AViewpointPictureDrawsItsOwnCameraAlone) {
    Camera& game = AddCamera(Vectors::zero);
    // Set here so that the check on the picture's far plane can show the value was taken from this
    // camera.
    game.farClipPlane = 30.0f;
    GameObject& place = world_.activeScene().CreateGameObject("gym");
    place.transform().SetPosition({0.0f, 0.0f, -3.0f});
    // Half a turn makes it look along -Z. From z = -3 the box at z = -8 is 5 m ahead of it.
    place.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
    place.AddComponent<Viewpoint>();
    AddGlowingBox({0.0f, 0.0f, -8.0f}, {1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_EQ(DrawCalls(), 0);

    std::string error;
    EXPECT_EQ(Viewpoint::ShowFrom(world_, "nowhere", error), nullptr);
    EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
    // The viewpoint is found by the name of its object. The camera returned is enabled already,
    // and draws in place of the game camera until it is disabled.
    Camera* picture = Viewpoint::ShowFrom(world_, "gym", error);
    ASSERT_NE(picture, nullptr) << error;
    EXPECT_EQ(DrawCalls(), 1) << "the box, seen from the viewpoint";
    EXPECT_EQ(renderer_->lastFrame().cameras, 1) << "and nothing of the game camera";
    EXPECT_EQ(picture->farClipPlane, 30.0f) << "with the game camera's optics";
    EXPECT_EQ(Camera::main(world_), &game) << "the game keeps its own camera";
    picture->SetEnabled(false);
    EXPECT_EQ(DrawCalls(), 0) << "the game camera draws again";
}

// The cost of a picture is taken as its samples: the scale counts twice, for width and height, so
// a scale of 0.5 costs a quarter of the full one. Comparing neighbouring levels is enough to put
// all of them in order.
TEST_F(NullRender, LowerQualityLevelsAreCheaperAndTheRenderScaleCanBeSetApart) {
    for (int level = 1; level < Application::kQualityLevelCount; ++level) {
        const RenderQuality lower = RenderQuality::ForLevel(level - 1);
        const RenderQuality higher = RenderQuality::ForLevel(level);
        EXPECT_LT(lower.renderScale * lower.renderScale * static_cast<float>(lower.multisamples),
                  higher.renderScale * higher.renderScale * static_cast<float>(higher.multisamples))
            << "level " << level - 1 << " draws fewer samples than level " << level;
        EXPECT_LE(lower.lightsPerObject, higher.lightsPerObject);
    }
    world_.application().SetQualityLevel(1);
    EXPECT_EQ(renderer_->quality().renderScale, RenderQuality::ForLevel(1).renderScale) << "the default";
    // Replaces the level's scale and nothing else, so the light limit still follows the level.
    renderer_->SetRenderScale(0.6f);
    EXPECT_EQ(renderer_->quality().renderScale, 0.6f);
    EXPECT_EQ(renderer_->quality().lightsPerObject, RenderQuality::ForLevel(1).lightsPerObject);
    renderer_->SetRenderScale(4.0f);
    EXPECT_EQ(renderer_->quality().renderScale, 1.0f) << "never more than the screen";
    // Zero does not mean an empty picture: it drops the override and gives the level's own scale
    // back.
    renderer_->SetRenderScale(0.0f);
    EXPECT_EQ(renderer_->quality().renderScale, RenderQuality::ForLevel(1).renderScale)
        << "the level's again";
}

TEST_F(NullRender, ParticleBurstsPlayOnGameTimeAndDie) {
    AddCamera(Vectors::zero);
    GameObject& object = world_.activeScene().CreateGameObject("blast");
    object.transform().SetPosition({0.0f, 0.0f, 5.0f});
    ParticleBurst& burst = object.AddComponent<ParticleBurst>();
    // The particles are there before any step, so adding the component is enough to start the
    // burst.
    EXPECT_EQ(burst.particles().size(), static_cast<std::size_t>(burst.count)) << "played on enable";
    world_.Step(1.0 / 60.0);
    EXPECT_EQ(renderer_->lastFrame().drawCalls, 1) << "every billboard in one draw";
    // A billboard is two triangles. The count holds only while no particle has died, hence the
    // check after a single frame.
    EXPECT_EQ(renderer_->lastFrame().triangles, burst.count * 2);

    const float startY = burst.particles()[0].position.y;
    for (int frame = 0; frame < 20; ++frame)
        world_.Step(1.0 / 60.0);
    // Takes the lowest of the particles still alive, so the check does not depend on what became
    // of the first one.
    float lowest = startY;
    for (const ParticleBurst::Particle& particle : burst.particles())
        lowest = std::min(lowest, particle.position.y);
    EXPECT_LT(lowest, startY) << "gravity pulls explosions down";

    // At a time scale of 0 these 120 steps, two seconds' worth, add no game time, so no particle
    // may age or die.
    world_.time().SetTimeScale(0.0f);
    const std::size_t frozen = burst.particles().size();
    for (int frame = 0; frame < 120; ++frame)
        world_.Step(1.0 / 60.0);
    EXPECT_EQ(burst.particles().size(), frozen) << "paused with the game";
    world_.time().SetTimeScale(1.0f);
    // With the 21 steps before the pause this makes 81, or 1.35 s of game time, by when the burst
    // must be over.
    for (int frame = 0; frame < 60; ++frame)
        world_.Step(1.0 / 60.0);
    EXPECT_FALSE(burst.isPlaying());
    EXPECT_EQ(renderer_->lastFrame().drawCalls, 0);

    // The same component can be used again after its burst has ended, with another style and
    // another count.
    burst.style = ParticleStyle::Recovery;
    burst.Emit(10);
    for (int frame = 0; frame < 10; ++frame)
        world_.Step(1.0 / 60.0);
    // The object stands at height 0, so particles of this style must have risen above it.
    for (const ParticleBurst::Particle& particle : burst.particles())
        EXPECT_GT(particle.position.y, 0.0f);
}

}  // namespace
}  // namespace compline
