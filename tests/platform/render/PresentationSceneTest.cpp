/*
 * Loads the real presentation scene through the content loader and checks how it looks in a
 * 640x360 offscreen picture. SetUp registers the component types, installs the loader and build
 * list, loads the scene and remembers its main camera. The test lets the scene run, draws one
 * frame and samples it at world positions that the camera projects to pixels.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <stb_image_write.h>

#include "platform/content/BuildList.h"
#include "platform/content/ContentLoader.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace compline {
namespace {
using namespace testing_render;

// The presentation scene as the game loads it, drawn offscreen at 640x360.
class PresentationScene : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        renderer_->SetScreenSize(640, 360);
        // The registry has to know the component types before the scene is loaded from content
        // that uses them.
        RegisterRenderComponents(registry_);
        RegisterUiComponents(registry_);  // the scene carries its interface canvas
        ContentLoader& loader = world_.AddSystem<ContentLoader>(COMPLINE_CONTENT_DIR, registry_);
        RegisterRenderSettings(loader);
        world_.SetSceneLoader(loader.AsSceneLoader());
        std::vector<SceneEntry> scenes;
        std::string error;
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so the body can
        // rely on a loaded scene and a camera.
        ASSERT_TRUE(LoadBuildList(COMPLINE_CONTENT_DIR, scenes, error)) << error;
        world_.SetBuildList(scenes);
        const SceneEntry* entry = world_.FindScene("presentation");
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(world_.LoadSceneNow(*entry, error)) << error;
        camera_ = Camera::main(world_);
        ASSERT_NE(camera_, nullptr);
    }

    // The mean colour around where a point of the world shows.
    Color At(const Image& image, const Vector3& point) const {
        const Vector3 screen = camera_->WorldToScreenPoint(point);
        // A point behind the camera has no meaningful pixel, so a positive depth is checked along
        // with each sample.
        EXPECT_GT(screen.z, 0.0f);
        return MeanColor(image, static_cast<int>(screen.x), static_cast<int>(screen.y), 1);
    }

    // Set COMPLINE_TEST_PICTURES to a folder to look at what the test saw.
    static void Keep(const Image& image, const char* name) {
        const char* folder = std::getenv("COMPLINE_TEST_PICTURES");
        // Without the variable nothing is written. A picture that cannot be saved does not fail
        // the test, since the error text is not looked at.
        if (folder == nullptr) return;
        std::string error;
        image.WritePng(std::filesystem::path(folder) / name, error);
    }

    ComponentRegistry registry_;
    // Borrowed from the loaded scene and set at the end of SetUp, so At must not be called
    // earlier.
    Camera* camera_ = nullptr;
};

TEST_F(PresentationScene, ShowsALampLitRoomThatFadesIntoFog) {
    // Lets the scene run for almost a second of game time before the picture is taken.
    for (int frame = 0; frame < 59; ++frame)
        world_.Step(1.0 / 60.0);
    const Image image = Draw();
    Keep(image, "presentation.png");
    ASSERT_EQ(image.width, 640);
    EXPECT_TRUE(renderer_->environment().fog) << "from the scene's render settings";

    const Color underLamp = At(image, {0.4f, 0.0f, 0.6f});
    const Color farCorner = At(image, {-3.6f, 0.0f, 4.6f});
    EXPECT_GT(Brightness(underLamp), 0.2f) << "the floor in the lamp's pool";
    EXPECT_GT(underLamp.r, underLamp.b) << "a warm lamp";
    // The comparison is a ratio, so it tests the falloff itself and not one exact brightness.
    EXPECT_GT(Brightness(underLamp), Brightness(farCorner) * 2.0f) << "falloff towards the walls";

    const Color shade = At(image, {0.4f, 2.82f, 0.8f});
    EXPECT_GT(Brightness(shade), 0.5f) << "the glowing lamp shade";
    const Color sign = At(image, {0.0f, 2.25f, 4.95f});
    EXPECT_GT(sign.g, sign.r + 0.2f) << "the green exit sign";

    const Color fog = renderer_->environment().fogColor;
    EXPECT_TRUE(Near(At(image, {0.0f, 1.2f, 25.0f}), fog, 0.03f))
        << "the end of the corridor is lost in the fog";
    EXPECT_GT(renderer_->lastFrame().drawCalls, 30);
}

}  // namespace
}  // namespace compline
