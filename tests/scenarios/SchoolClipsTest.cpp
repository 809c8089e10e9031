/*
 * Loads the school once for the whole suite and checks the animation clips on its moving parts by
 * posing objects at chosen points of a clip and reading their transforms, with no frame stepped in
 * between. A test finds its player with PlayerOf, poses it through PoseAt, measures the result and
 * stops the clip again. The world is shared by the tests run in one process, so whatever one test
 * moves or leaves playing is what the next one meets. A failed load is remembered and reported by
 * SetUp before each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "game/GameComponents.h"
#include "platform/anim/Animation.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/LayerTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderComponents.h"
#include "tests/scenarios/SchoolContent.h"

namespace compline {
namespace {

// The school as the game loads it, for its machines' and cinematics' clips.
class SchoolClips : public ::testing::Test {
protected:
    // Physics and navigation go in before the load, because LoadSchoolContent expects a world
    // already put together and runs one frame of it before returning. The outcome is only stored
    // here; SetUp turns it into a failure.
    static void SetUpTestSuite() {
        // The process id in the name keeps test processes that run side by side out of one
        // another's folder.
        cacheDirectory_ = std::filesystem::temp_directory_path() /
                          ("compline_school_clips_nav_" + std::to_string(::getpid()));
        std::filesystem::create_directories(cacheDirectory_);
        RegisterAllComponents(components_);
        world_ = std::make_unique<World>(5);
        InstallPhysics(*world_);
        InstallNavigation(*world_, cacheDirectory_);
        loaded_ = LoadSchoolContent(*world_, components_, loadError_);
    }
    static void TearDownTestSuite() {
        // The world goes first: its navigation was given this folder, so the folder is removed
        // only once that world is gone.
        world_.reset();
        std::filesystem::remove_all(cacheDirectory_);
    }
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can take a loaded
    // world_ for granted.
    void SetUp() override { ASSERT_TRUE(loaded_) << loadError_; }

    // The animation player on the object of that name, active or not.
    static Animation* PlayerOf(const std::string& name) {
        // Passing true takes in inactive objects, which the game over scene needs because it waits
        // inactive. If two players' objects share a name, the first one found is returned.
        for (Animation* animation : world_->FindObjectsOfType<Animation>(true))
            if (animation->gameObject().name() == name) return animation;
        return nullptr;
    }
    // Poses the object at a point of the clip: 0 its start, 1 its end.
    static void PoseAt(Animation& animation, const std::string& clip, const float normalized) {
        // Play makes the clip current, its state is then moved to the wanted time, and Sample
        // writes the pose into the transforms at once. The clip is left playing, so the caller has
        // to call Stop when it is done.
        animation.Play(clip);
        animation[clip].SetNormalizedTime(normalized);
        animation.Sample();
    }

    static inline ComponentRegistry components_;
    static inline std::unique_ptr<World> world_;
    static inline std::filesystem::path cacheDirectory_;
    static inline bool loaded_ = false;
    static inline std::string loadError_;
};

TEST_F(SchoolClips, EveryClipWaitsOnItsObjectWithASensibleLength) {
    struct Case {
        const char* object;
        const char* clip;
        float minLength, maxLength;
    };
    const Case cases[] = {
        {"ElevatorCage", "go_down", 3, 10},
        {"ExitDoor", "unlock", 1, 4},
        {"EntranceShutter", "persiana_open", 1.5f, 5},
        {"cinematic_camera", "complete_game_01", 8, 10},
        {"game_over_scene", "game_over_01", 5, 12},
        {"gameover1AnimationParent", "game_over_01_camera", 5, 12},
    };
    for (const Case& c : cases) {
        Animation* animation = PlayerOf(c.object);
        // A failed assertion ends the whole test, so the rows after a missing object go unchecked,
        // while a failed expectation lets the table run on.
        ASSERT_NE(animation, nullptr) << c.object;
        EXPECT_EQ(animation->clip, c.clip) << c.object << ": the clip is the object's default clip";
        EXPECT_FALSE(animation->playAutomatically) << c.object;
        // This reads state shared with the other tests; it holds in any test order because those
        // that pose a clip stop it at their end.
        EXPECT_FALSE(animation->isPlaying()) << c.object << " moves before game code plays it";
        const AnimationClip* clip = animation->GetClip(c.clip);
        ASSERT_NE(clip, nullptr) << c.object << " " << c.clip;
        EXPECT_GE(clip->length(), c.minLength) << c.clip;
        EXPECT_LE(clip->length(), c.maxLength) << c.clip;
    }
}

TEST_F(SchoolClips, TheCageSinksToTheGroundFloorWithWhatLiesInItAndRisesBack) {
    Animation* cage = PlayerOf("ElevatorCage");
    ASSERT_NE(cage, nullptr);
    const Transform* volume = cage->transform().Find("ElevatorCageTrigger");
    ASSERT_NE(volume, nullptr) << "the cage's volume rides with the cage";
    const Vector3 upper = cage->transform().position();
    EXPECT_NEAR(upper.y, 3.25f, 0.01f);
    PoseAt(*cage, "go_down", 1);
    const Vector3 lower = cage->transform().position();
    EXPECT_NEAR(lower.y, 0.05f, 0.01f) << "the cage floor lies on the ground floor";
    EXPECT_NEAR(lower.x, upper.x, 1e-3f);
    EXPECT_NEAR(lower.z, upper.z, 1e-3f);
    // The volume must keep its height of 0.45 above the cage at the bottom too, or it would no
    // longer cover what lies in the cage.
    EXPECT_NEAR(volume->position().y, lower.y + 0.45f, 0.01f);
    PoseAt(*cage, "go_down", 0.5f);
    // Half way, the cage must be more than 0.5 from both ends, so between about 0.55 and 2.75 on a
    // trip from 3.25 to 0.05. A clip that jumped from one end to the other would fail here.
    EXPECT_LT(cage->transform().position().y, upper.y - 0.5f);
    EXPECT_GT(cage->transform().position().y, lower.y + 0.5f);
    PoseAt(*cage, "go_down", 0);  // where a trip played backwards ends
    EXPECT_NEAR(cage->transform().position().y, upper.y, 0.01f);
    cage->Stop();
}

TEST_F(SchoolClips, TheExitUnbarsAndSwingsAjarOutwardsAboutItsHinge) {
    Animation* door = PlayerOf("ExitDoor");
    ASSERT_NE(door, nullptr);
    Transform* bar = door->transform().Find("ExitLock/ExitBar");
    ASSERT_NE(bar, nullptr);
    const Vector3 closed = door->transform().position();
    // The hinge is taken as the point 0.9 behind the door's position along its forward axis.
    // Computed again from the open pose, it must land on the same spot, which a door that slid
    // instead of turning would miss.
    const Vector3 hinge = closed - door->transform().forward() * 0.9f;
    PoseAt(*door, "unlock", 1);
    EXPECT_NEAR(std::fabs(bar->localEulerAngles().z - 270.0f), 0.0f, 2.0f) << "the bar turned down";
    const float yaw = door->transform().eulerAngles().y;
    EXPECT_GT(yaw, 20.0f);
    EXPECT_LT(yaw, 60.0f) << "ajar, not thrown open";
    const Vector3 open = door->transform().position();
    EXPECT_GT(open.x, closed.x + 0.3f) << "it opens out of the school";
    const Vector3 edge = open - door->transform().forward() * 0.9f;
    EXPECT_LT(Math::Distance(edge, hinge), 0.02f) << "it turns about its hinge";
    // Back to the closed pose, since the door belongs to the shared world.
    PoseAt(*door, "unlock", 0);
    door->Stop();
}

TEST_F(SchoolClips, TheShutterRollsUpClearOfThePassage) {
    Animation* shutter = PlayerOf("EntranceShutter");
    ASSERT_NE(shutter, nullptr);
    const float closed = shutter->transform().position().y;
    PoseAt(*shutter, "persiana_open", 1);
    // The rise is measured from the closed height, so moving the whole entrance up or down in the
    // scene does not upset the check.
    EXPECT_GE(shutter->transform().position().y - closed, 2.15f) << "its bottom edge clears a 2.2 m opening";
    PoseAt(*shutter, "persiana_open", 0);
    shutter->Stop();
}

TEST_F(SchoolClips, TheEscapeShotRunsOutOfTheExitAndLooksBackFromAbove) {
    Animation* clips = PlayerOf("cinematic_camera");
    ASSERT_NE(clips, nullptr);
    const Camera* camera = clips->gameObject().GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->enabled());
    EXPECT_FLOAT_EQ(camera->depth, -1.0f);
    PoseAt(*clips, "complete_game_01", 0);
    const Vector3 start = clips->transform().position();
    EXPECT_LT(start.x, 45.0f) << "it starts inside the entrance hall";
    // A forward x above 0.9 allows about 26 degrees off the x axis; the end of the shot asks the
    // same in the opposite direction.
    EXPECT_GT(clips->transform().forward().x, 0.9f) << "facing the exit";
    PoseAt(*clips, "complete_game_01", 1);
    const Vector3 end = clips->transform().position();
    EXPECT_GT(end.x, 55.0f) << "out in the yard";
    EXPECT_GT(end.y, 4.0f) << "risen above the ground";
    const Vector3 forward = clips->transform().forward();
    EXPECT_LT(forward.x, -0.9f) << "looking back at the school";
    EXPECT_LT(forward.y, 0.0f);
    clips->Stop();
}

TEST_F(SchoolClips, TheGameOverShotEndsOnTheFloorLookingUpAtTheNun) {
    Animation* scene = PlayerOf("game_over_scene");
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->gameObject().activeSelf());
    const Transform* nunPoint = scene->transform().Find("nunPositionInGameOver01");
    ASSERT_NE(nunPoint, nullptr);
    ASSERT_NE(world_->Find("laundryDoor"), nullptr);
    ASSERT_NE(world_->Find("Cartel"), nullptr);
    // The scene is switched on just for the posing and off again at the end, which is the state
    // the check above expects.
    scene->gameObject().SetActive(true);
    // Two players have a clip for this shot, one on the scene and one on the carrier below it.
    // Each is posed at its own default clip's end, and the carrier must meet the same conditions
    // both times.
    for (const char* object : {"game_over_scene", "gameover1AnimationParent"}) {
        Animation* animation = PlayerOf(object);
        ASSERT_NE(animation, nullptr);
        Transform* carrier = scene->transform().Find("gameover1AnimationParent");
        ASSERT_NE(carrier, nullptr);
        PoseAt(*animation, animation->clip, 1);
        // The floor is at 3.2 and the carrier rests 0.14 above it, so heights from 3.24 to 3.44
        // pass.
        EXPECT_NEAR(carrier->position().y, 3.2f + 0.14f, 0.1f) << object << ": the child lies on the floor";
        // the carried camera looks along the carrier's up axis
        const Vector3 view = carrier->up();
        const Vector3 head = nunPoint->position() + Vector3(0, 0.8f, 0);
        const Vector3 toHead = Math::Normalized(head - carrier->position());
        // Both vectors have unit length, so 0.8 keeps the head within about 37 degrees of the
        // middle of the view.
        EXPECT_GT(Math::Dot(view, toHead), 0.8f) << object << ": the Nun fills the view";
        EXPECT_GT(view.y, 0.3f) << object << ": looking up";
        animation->Stop();
    }
    scene->gameObject().SetActive(false);
}

}  // namespace
}  // namespace compline
