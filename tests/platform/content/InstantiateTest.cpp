/*
 * Tests prefabs made at run time through compline::Instantiate: when their behaviours wake and
 * start, what a failed one leaves behind, and what a world without a loader answers. The fixture
 * registers the components, installs the loader, collects error logs in a list and loads the spawn
 * scene, in that order. It then clears the journal, so a test sees only what happens after the
 * load. Tests move time on with world.Step, and the Spawner does its work inside Update.
 */
#include <gtest/gtest.h>

#include "platform/content/ContentLoader.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "tests/platform/content/ContentTestSupport.h"

namespace compline {
namespace {
using namespace testing_content;

// Makes one instance of its prefab on its first update, under the holder.
class Spawner final : public Behaviour {
public:
    void Update() override {
        // The reference doubles as the guard: once it is set, later updates do nothing, while a
        // failed Instantiate leaves it empty and the next update tries again.
        if (spawned) return;
        spawned = Ref<GameObject>(
            compline::Instantiate(world(), prefab, Vector3(0, 0, 3), Math::Euler(0, 90, 0), holder.get()));
        // Written after Instantiate returns, so every entry ahead of it in the journal was made
        // inside that call.
        Journal().push_back("spawned");
    }

    std::string prefab;
    // Not a registered field, so content cannot set it; the test assigns it after the scene is
    // loaded.
    Ref<Transform> holder;
    Ref<GameObject> spawned;
};

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestComponents(registry);
        registry.Register<Spawner>("Spawner").Field("prefab", &Spawner::prefab);
        ContentLoader& loader = world.AddSystem<ContentLoader>(DataContentDir(), registry);
        world.SetSceneLoader(loader.AsSceneLoader());
        Log::SetSink([this](Log::Level level, std::string_view message) {
            if (level == Log::Level::Error) errors.emplace_back(message);
        });
        std::string error;
        ASSERT_TRUE(world.LoadSceneNow(SceneEntry{-1, "spawn", "scenes/spawn.json"}, error)) << error;
        spawner = FindNamed(world.activeScene(), "Spawner")->GetComponent<Spawner>();
        holder = FindNamed(world.activeScene(), "Holder");
        Journal().clear();
    }
    void TearDown() override {
        // The sink captures the fixture, so it is replaced before the fixture is destroyed.
        Log::SetSink({});
        Journal().clear();
    }

    // Declared before the world and so destroyed after it, because the loader inside the world was
    // given this registry.
    ComponentRegistry registry;
    World world;
    std::vector<std::string> errors;
    Spawner* spawner = nullptr;
    GameObject* holder = nullptr;
};

TEST_F(InstantiateTest, AnInstanceMadeDuringUpdateWakesAtOnceAndStartsNextFrame) {
    spawner->holder = &holder->transform();
    world.Step(1.0 / 60.0);
    ASSERT_TRUE(spawner->spawned);
    // The shelf's frame and the lid of the crate inside it: every Awake before any OnEnable.
    const std::vector<std::string> woken = {"Awake Shelf", "Awake lid", "OnEnable Shelf", "OnEnable lid",
                                            "spawned"};
    EXPECT_EQ(Journal(), woken);

    // The second frame adds the two Start calls and nothing else: the guard in Spawner prevents
    // another "spawned".
    world.Step(1.0 / 60.0);
    std::vector<std::string> started = woken;
    started.push_back("Start Shelf");
    started.push_back("Start lid");
    EXPECT_EQ(Journal(), started);

    const GameObject& shelf = *spawner->spawned;
    EXPECT_EQ(shelf.name(), "Shelf");
    EXPECT_EQ(&shelf.scene(), &world.activeScene());
    EXPECT_EQ(shelf.transform().parent(), &holder->transform());
    // This is the world position, which matches the (0, 0, 3) passed in even though the instance
    // hangs under the holder.
    const Vector3 position = shelf.transform().position();
    EXPECT_NEAR(position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(position.z, 3.0f, 1e-4f);
    EXPECT_LT(Math::Angle(shelf.transform().rotation(), Math::Euler(0, 90, 0)), 1e-2f);
    const GameObject* const lid = ChildNamed(*ChildNamed(shelf, "Crate"), "lid");
    ASSERT_NE(lid, nullptr);
    EXPECT_EQ(shelf.GetComponent<Lamp>()->spinner.get(), lid->GetComponent<Spinner>());
    EXPECT_TRUE(errors.empty());
}

TEST_F(InstantiateTest, APrefabThatFailsLeavesNothingBehindAndLogsWhy) {
    // Keeps the spawner from making its own instance in the Step below, which would change both
    // the object count and the journal.
    spawner->SetEnabled(false);
    Journal().clear();
    const std::size_t before = world.activeScene().objects().size();
    // The fault shows only once every object and component exists: the half-built instance goes.
    EXPECT_EQ(compline::Instantiate(world, "broken", Vectors::zero, Math::Identity()), nullptr);
    // An assertion that stops the test, since the next line indexes the list.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("content/prefabs/broken.json: object 'arm', component 'Spinner', field 'other': "
                             "object 'base' has no 'Spinner' (prefab 'broken' made at run time)"),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(compline::Instantiate(world, "missing", Vectors::zero, Math::Identity()), nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("content/prefabs/missing.json: no such file"), std::string::npos) << errors[1];

    // A frame is run before the final checks, so a behaviour left waiting for its Start would show
    // up in the journal.
    world.Step(1.0 / 60.0);
    EXPECT_EQ(world.activeScene().objects().size(), before);
    EXPECT_TRUE(Journal().empty()) << "no behaviour of a failed instance ran";
}

TEST_F(InstantiateTest, AWorldWithoutALoaderGivesNothing) {
    // The log sink is not tied to one world, so the error of this second world lands in the same
    // list.
    World bare;
    EXPECT_EQ(compline::Instantiate(bare, "crate", Vectors::zero, Math::Identity()), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no content loader"), std::string::npos);
}

}  // namespace
}  // namespace compline
