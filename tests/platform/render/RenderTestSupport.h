/*
 * Gives render tests a small world they can fill, draw and measure. The fixture installs a
 * renderer into its world, and the Add helpers create a new object in the active scene for each
 * camera, mesh or light. Draw then steps the world once and hands back the captured picture, so a
 * test places its objects first. The free functions reduce that picture to a brightness or mean
 * colour and compare colours within a tolerance.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace compline::testing_render {

inline constexpr int kWidth = 320;
inline constexpr int kHeight = 180;

// A world with a renderer and helpers to put things in front of its cameras.
class RenderFixture : public ::testing::Test {
protected:
    explicit RenderFixture(const RenderMode mode = RenderMode::Offscreen) {
        RenderSettings settings;
        settings.mode = mode;
        settings.width = kWidth;
        settings.height = kHeight;
        // Keeps the address of the renderer that InstallRenderer returns; the fixture does not
        // delete it.
        renderer_ = &InstallRenderer(world_, settings);
    }

    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to draw
        // without an offscreen renderer.
        ASSERT_EQ(renderer_->mode(), RenderMode::Offscreen) << "no offscreen GL context";
    }

    Camera& AddCamera(const Vector3& position, const Vector3& euler = Vectors::zero) {
        GameObject& object = world_.activeScene().CreateGameObject("camera");
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        Camera& camera = object.AddComponent<Camera>();
        // An opaque black background means that brightness in a picture comes from the objects
        // drawn.
        camera.clearColor = {0.0f, 0.0f, 0.0f, 1.0f};
        return camera;
    }

    // A box that glows in its colour whatever the light.
    MeshRenderer& AddGlowingBox(const Vector3& position, const Color& color, const float size = 0.5f) {
        MeshRenderer& box = AddMesh(MeshShape::Box, position, Vector3(size));
        // With a black base colour there is nothing for lights to tint, so the emission alone sets
        // the colour.
        box.color = {0.0f, 0.0f, 0.0f, 1.0f};
        box.emission = color;
        return box;
    }

    MeshRenderer& AddMesh(const MeshShape shape, const Vector3& position, const Vector3& size) {
        GameObject& object = world_.activeScene().CreateGameObject("mesh");
        object.transform().SetPosition(position);
        MeshRenderer& mesh = object.AddComponent<MeshRenderer>();
        mesh.mesh = shape;
        mesh.size = size;
        return mesh;
    }

    Light& AddPointLight(const Vector3& position, const float range, const float intensity = 1.0f) {
        GameObject& object = world_.activeScene().CreateGameObject("lamp");
        object.transform().SetPosition(position);
        Light& light = object.AddComponent<Light>();
        light.range = range;
        light.intensity = intensity;
        return light;
    }

    // Steps one frame and returns its picture.
    Image Draw() {
        Image image;
        // The callback writes to a local through a reference, so it has to run during the Step
        // below, before Draw returns. If no frame is delivered, the result is a default Image.
        renderer_->CaptureNextFrame([&image](const Image& frame) { image = frame; });
        world_.Step(1.0 / 60.0);
        return image;
    }

    World world_;
    Renderer* renderer_ = nullptr;
};

inline float Brightness(const Color& color) {
    return (color.r + color.g + color.b) / 3.0f;
}

// The mean colour of a square of pixels around a point.
inline Color MeanColor(const Image& image, const int x, const int y, const int radius = 2) {
    Color sum{0.0f, 0.0f, 0.0f, 0.0f};
    int count = 0;
    // The square is 2 * radius + 1 pixels wide, so the default radius of 2 averages 25 pixels. A
    // negative radius would leave count at 0 and divide by it.
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const Color pixel = image.PixelAt(x + dx, y + dy);
            sum.r += pixel.r, sum.g += pixel.g, sum.b += pixel.b, sum.a += pixel.a;
            ++count;
        }
    }
    return {sum.r / count, sum.g / count, sum.b / count, sum.a / count};
}

inline ::testing::AssertionResult Near(const Color& actual, const Color& expected,
                                       const float tolerance = 0.06f) {
    // Alpha is left out of the comparison, and a NaN channel counts as not close. The default
    // tolerance of 0.06 is about 15 steps of an 8-bit channel.
    const bool close = std::abs(actual.r - expected.r) <= tolerance &&
                       std::abs(actual.g - expected.g) <= tolerance &&
                       std::abs(actual.b - expected.b) <= tolerance;
    if (close) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected (" << expected.r
           << ", " << expected.g << ", " << expected.b << ")";
}

}  // namespace compline::testing_render
