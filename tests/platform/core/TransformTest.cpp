/*
 * Pins down the rotation convention of the math functions, then the behaviour of transforms built
 * on it: composing with a parent, changing parents, looking at a point, finding children and
 * noticing movement. Expected values are mostly worked out by hand from quarter and half turns, so
 * a changed axis, sign or order of rotation shows up as a wrong vector. The transform tests make
 * their objects in the active scene of a fresh world, but the list of moved transforms is reached
 * through a static function and is not tied to that world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace compline {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, const float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Rotating local by the angles in euler, in degrees, must give expected.
struct EulerCase {
    Vector3 euler;
    Vector3 local;
    Vector3 expected;
};

TEST(EulerConvention, RotatesAxesAsTheWorldConventionSays) {
    // Left-handed, Y up, +Z forward; Z then X then Y.
    const EulerCase cases[] = {
        {{0, 90, 0}, Vectors::forward, Vectors::right},  // yaw 90 turns +Z into +X
        {{0, -90, 0}, Vectors::forward, Vectors::left},
        {{0, 180, 0}, Vectors::forward, Vectors::back},
        {{90, 0, 0}, Vectors::forward, Vectors::down},  // pitch 90 looks down
        {{-90, 0, 0}, Vectors::forward, Vectors::up},
        {{0, 0, 90}, Vectors::right, Vectors::up},       // roll 90 turns +X into +Y
        {{90, 90, 0}, Vectors::forward, Vectors::down},  // yaw applied last: still straight down
        {{0, 90, 90}, Vectors::right, Vectors::up},      // roll first, then yaw about the world Y
        {{45, 90, 0}, Vectors::forward, Math::Normalized(Vector3(1, -1, 0))},
        {{0, 125, 0},
         Vectors::forward,
         Vector3(std::sin(125 * Math::kDegToRad), 0, std::cos(125 * Math::kDegToRad))},
    };
    for (const EulerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        // For (45, 90, 0), pitch takes +Z to (0, -0.71, 0.71), then yaw turns the +Z part into +X,
        // giving (0.71, -0.71, 0). Yaw first would give a different vector.
        ExpectNear(Math::Euler(c.euler) * c.local, c.expected);
    }
}

TEST(EulerConvention, AnglesReadBackInTheSameConvention) {
    // The angles are compared one by one, so each case must be written in the form ToEuler
    // returns: 350, not -10, although both are the same rotation.
    const Vector3 cases[] = {{0, 0, 0},    {0, 125, 0},  {30, 200, 10},
                             {350, 10, 0}, {10, 20, 30}, {80, 300, 270}};
    for (const Vector3& euler : cases) {
        SCOPED_TRACE(testing::Message() << euler.x << "," << euler.y << "," << euler.z);
        const Vector3 back = Math::ToEuler(Math::Euler(euler));
        ExpectNear(back, euler, 1e-2f);
        EXPECT_LT(Math::Angle(Math::Euler(back), Math::Euler(euler)), 1e-2f);
    }
    // Straight down: yaw and roll share an axis; the rotation still matches.
    const Quaternion down = Math::Euler(90, 40, 0);
    EXPECT_LT(Math::Angle(Math::Euler(Math::ToEuler(down)), down), 0.05f);
}

TEST(VectorMath, SignedAngleAndCrossFollowTheLeftHandedWorld) {
    EXPECT_NEAR(Math::SignedAngle(Vectors::forward, Vectors::right, Vectors::up), 90.0f, 1e-3f);
    EXPECT_NEAR(Math::SignedAngle(Vectors::forward, Vectors::left, Vectors::up), -90.0f, 1e-3f);
    ExpectNear(Math::Cross(Vectors::up, Vectors::forward), Vectors::right);
    ExpectNear(Math::LookRotation(Vectors::right) * Vectors::forward, Vectors::right);
    ExpectNear(Math::LookRotation(Vectors::right) * Vectors::up, Vectors::up);
    // The shortest signed turn: from 350 to 10 is +20 across the wrap, not -340.
    EXPECT_NEAR(Math::DeltaAngle(350.0f, 10.0f), 20.0f, 1e-4f);
    EXPECT_NEAR(Math::DeltaAngle(10.0f, 350.0f), -20.0f, 1e-4f);
}

class TransformTest : public testing::Test {
protected:
    World world;
    Scene& scene = world.activeScene();
};

TEST_F(TransformTest, ChildPoseComposesWithItsParent) {
    GameObject& parent = scene.CreateGameObject("parent");
    parent.transform().SetPosition({1, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = scene.CreateGameObject("child", &parent.transform());
    child.transform().SetLocalPosition({0, 0, 1});

    ExpectNear(child.transform().position(), {3, 0, 0});  // 1 forward of a parent turned right, scaled 2
    ExpectNear(child.transform().forward(), Vectors::right);
    // Undoes position, rotation and scale in turn: (3, 0, 0) less (1, 0, 0) is (2, 0, 0), turned
    // back it is (0, 0, 2), and halved it is (0, 0, 1).
    ExpectNear(parent.transform().InverseTransformPoint({3, 0, 0}), {0, 0, 1});
    // A direction is only rotated and keeps its length; a vector is scaled too, hence the factor 2
    // on the next line.
    ExpectNear(parent.transform().TransformDirection(Vectors::forward), Vectors::right);
    ExpectNear(parent.transform().TransformVector(Vectors::forward), Vectors::right * 2.0f);

    parent.transform().SetPosition({0, 5, 0});
    // The child keeps its local position, so its world offset of (2, 0, 0) now starts from the
    // parent's new place.
    ExpectNear(child.transform().position(), {2, 5, 0});
    child.transform().SetPosition({0, 5, 4});
    // The world offset from the parent is (0, 0, 4). Turned back by 90 degrees it is (-4, 0, 0),
    // and divided by the scale of 2 it is (-2, 0, 0).
    ExpectNear(child.transform().localPosition(), {-2, 0, 0});  // world +Z is the turned parent's left
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    GameObject& holder = scene.CreateGameObject("holder");
    holder.transform().SetPosition({0, 1, 0});
    holder.transform().SetEulerAngles({0, 180, 0});
    GameObject& item = scene.CreateGameObject("item");
    item.transform().SetPosition({2, 0, 0});

    ASSERT_TRUE(item.transform().SetParent(&holder.transform(), true));
    ExpectNear(item.transform().position(), {2, 0, 0});
    ExpectNear(item.transform().forward(), Vectors::forward);
    // The offset from the holder is (2, -1, 0), and undoing the half turn about Y flips x and z.
    ExpectNear(item.transform().localPosition(), {-2, -1, 0});

    // With false the local numbers stay as they are, so (-2, -1, 0) becomes the world position
    // once there is no parent.
    ASSERT_TRUE(item.transform().SetParent(nullptr, false));
    ExpectNear(item.transform().position(), {-2, -1, 0});

    ASSERT_TRUE(item.transform().SetParent(&holder.transform(), false));
    // The local (-2, -1, 0) is turned to (2, -1, 0) and raised by the holder's height of 1.
    ExpectNear(item.transform().position(), {2, 0, 0});
    // The item is already a child of the holder, so this would close a loop. The call returns
    // false and leaves the holder without a parent.
    EXPECT_FALSE(holder.transform().SetParent(&item.transform())) << "a parent cycle is refused";
    EXPECT_EQ(holder.transform().parent(), nullptr);
}

TEST_F(TransformTest, LookAtFacesThePointWithUpKept) {
    GameObject& eye = scene.CreateGameObject("eye");
    eye.transform().SetPosition({1, 1, 1});
    // The target is 5 units behind at the same height, so the turn is pure yaw of 180 degrees and
    // up does not tilt.
    eye.transform().LookAt(Vector3(1, 1, -4));
    ExpectNear(eye.transform().forward(), Vectors::back);
    ExpectNear(eye.transform().up(), Vectors::up);
    EXPECT_NEAR(eye.transform().eulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(TransformTest, FindWalksChildPaths) {
    GameObject& root = scene.CreateGameObject("root");
    GameObject& arm = scene.CreateGameObject("arm", &root.transform());
    GameObject& hand = scene.CreateGameObject("hand", &arm.transform());
    EXPECT_EQ(root.transform().Find("arm/hand"), &hand.transform());
    // Each part of the path names a direct child. The hand is a grandchild of the root, so its
    // bare name finds nothing.
    EXPECT_EQ(root.transform().Find("hand"), nullptr);
    EXPECT_TRUE(hand.transform().IsChildOf(root.transform()));
    EXPECT_EQ(&hand.transform().root(), &root.transform());
}

TEST_F(TransformTest, ChangeCountGrowsWhenAnAncestorMoves) {
    GameObject& root = scene.CreateGameObject("root");
    GameObject& leaf = scene.CreateGameObject("leaf", &root.transform());
    const auto before = leaf.transform().changeCount();
    root.transform().SetPosition({0, 1, 0});
    const auto moved = leaf.transform().changeCount();
    EXPECT_GT(moved, before);
    // A second move before anything read the matrices still counts for the whole subtree.
    root.transform().SetPosition({0, 2, 0});
    EXPECT_GT(leaf.transform().changeCount(), moved);
    const auto again = leaf.transform().changeCount();
    // Covers the other case, where the matrix was read between two moves: the next move of the
    // root must raise the leaf's count again.
    leaf.transform().localToWorldMatrix();
    root.transform().SetPosition({0, 3, 0});
    EXPECT_GT(leaf.transform().changeCount(), again);
}

TEST_F(TransformTest, WatchedTransformsThatMoveAreListedOnceUntilTaken) {
    auto taken = [] {
        std::vector<std::string> names;
        // Returning true takes the transform off the list, so a second call finds it empty unless
        // something has moved since.
        Transform::TakeMoved([&](Transform& transform) {
            names.push_back(transform.gameObject().name());
            return true;
        });
        return names;
    };
    taken();  // whatever earlier tests left
    GameObject& cart = scene.CreateGameObject("cart");
    GameObject& wheel = scene.CreateGameObject("wheel", &cart.transform());
    GameObject& loose = scene.CreateGameObject("loose");
    GameObject& doomed = scene.CreateGameObject("doomed");
    wheel.transform().Watch();
    doomed.transform().Watch();
    // a watched child moves with its unwatched parent, and twice is once
    cart.transform().SetPosition({1, 0, 0});
    cart.transform().SetPosition({2, 0, 0});
    loose.transform().SetPosition({0, 1, 0});
    // The wheel is the only watched transform that moved: cart and loose are not watched, and
    // doomed has not moved yet.
    EXPECT_EQ(taken(), std::vector<std::string>{"wheel"});
    EXPECT_TRUE(taken().empty());
    // one that moved and was destroyed before anyone looked is not handed out
    doomed.transform().SetPosition({0, 0, 1});
    world.Destroy(doomed);
    // The destroy is carried out at the end of a frame, so the object is gone only after this
    // step.
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(taken().empty());
    // a reader that leaves one keeps it listed; an unwatched one is no longer listed
    wheel.transform().SetLocalPosition({0, 1, 0});
    Transform::TakeMoved([](Transform&) { return false; });
    // Unwatching does not drop the entry left by the earlier move, so the wheel is handed out once
    // more below. Later moves no longer list it.
    wheel.transform().Unwatch();
    wheel.transform().SetLocalPosition({0, 2, 0});
    EXPECT_EQ(taken(), std::vector<std::string>{"wheel"});
    wheel.transform().SetLocalPosition({0, 3, 0});
    EXPECT_TRUE(taken().empty());
}

}  // namespace
}  // namespace compline
