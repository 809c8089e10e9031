/*
 * Walks an agent through the nav_test scene and checks that WriteNavMap turns the recorded walk
 * into a readable picture, or reports an error when there is no graph. The fixture sets up
 * component types, loader, navigation and track recorder before it loads the scene, so that they
 * are in place for the first frame. Both tests use the same temporary path, which TearDown clears.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include <stb_image.h>

#include "game/GameComponents.h"
#include "game/nun/NunComponents.h"
#include "game/nun/NunNavMap.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/core/World.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavTrackRecorder.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/nav/NavmeshCut.h"

namespace compline {
namespace {

class NunNavMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterNavComponents(components);
        RegisterNunComponents(components);
        RegisterFlowComponents(components);
        ContentLoader& loader = world.AddSystem<ContentLoader>(COMPLINE_CONTENT_DIR, components);
        RegisterNavSettings(loader);
        InstallNavigation(world, {});
        world.SetSceneLoader(loader.AsSceneLoader());
        NavTrackRecorder::Of(world);
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(SceneEntry{-1, "nav_test", "scenes/nav_test.json"}, error)) << error;
        // The process id keeps test processes that run side by side from overwriting each other's
        // picture.
        png = std::filesystem::temp_directory_path() /
              ("compline-nav-map-" + std::to_string(getpid()) + ".png");
    }
    // Removing a file that does not exist just returns false, so the test that ends without a
    // picture passes through here too.
    void TearDown() override { std::filesystem::remove(png); }

    ComponentRegistry components;
    World world;
    std::filesystem::path png;
};

TEST_F(NunNavMapTest, DrawsOnePanelPerFloorWithTheRecordedWalk) {
    world.Find("Doorway cut")->GetComponent<NavmeshCut>()->SetEnabled(true);
    GameObject& walker = world.activeScene().CreateGameObject("Walker");
    walker.transform().SetPosition(Vector3(3.0f, 0.0f, 3.0f));
    NavAgent& agent = walker.AddComponent<NavAgent>();
    agent.maxSpeed = 2.0f;
    // The target lies 3 units above the start, so the walk has to change floors. At 2 units per
    // second the 10 simulated seconds allow 20 units of path, against about 10.2 in a straight
    // line.
    agent.SetDestination(Vector3(11.0f, 3.0f, 8.5f));
    for (int frame = 0; frame < 600; ++frame)
        world.Step(1.0 / 60.0);
    const std::vector<NavTrack>& tracks = NavTrackRecorder::Of(world).tracks();
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks[0].name, "Walker");
    EXPECT_GT(tracks[0].positions.size(), 20u);
    EXPECT_NEAR(tracks[0].positions.back().y, 3.0f, 0.1f);

    std::string error;
    ASSERT_TRUE(WriteNavMap(world, png, error)) << error;
    int width = 0, height = 0, channels = 0;
    // Decoding proves that the file is a real image; the pixels are freed at once because the
    // check below needs just the size.
    unsigned char* pixels = stbi_load(png.string().c_str(), &width, &height, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    stbi_image_free(pixels);
    // Two floors side by side, each as wide as the level (28 m) is to its depth (10 m).
    EXPECT_GT(width, height * 4);
}

TEST_F(NunNavMapTest, WithoutAGraphThereIsNoPicture) {
    NavigationSystem::Of(world)->Clear();
    std::string error;
    EXPECT_FALSE(WriteNavMap(world, png, error));
    EXPECT_NE(error.find("no navigation graph"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
}  // namespace compline
