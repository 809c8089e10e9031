/*
 * Checks which boxes an OcclusionBuffer reports as hidden, without a renderer. Look starts an
 * empty buffer for the camera's present view, AddBox and AddShape put occluders into it, and Hides
 * asks about an axis-aligned box. The order matters: turning the camera with Look drops the
 * occluders added so far, so they have to be added after it.
 */
#include <gtest/gtest.h>

#include <list>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshData.h"
#include "platform/render/OcclusionBuffer.h"

namespace compline {
namespace {

// A camera at the origin looking along +Z, 60 degrees high, 16:9, before a wall 4 m wide and 3 m
// high whose face is 5 m away.
class Occlusion : public ::testing::Test {
protected:
    Occlusion() {
        camera_ = &world_.activeScene().CreateGameObject("camera").AddComponent<Camera>();
        Look({0.0f, 0.0f, 0.0f});
    }

    void Look(const Vector3& euler) {
        camera_->transform().SetEulerAngles(euler);
        buffer_.Begin(camera_->projectionMatrix() * camera_->viewMatrix(), camera_->aspect());
    }

    void AddBox(const Vector3& centre, const Vector3& size, const Vector3& euler = Vectors::zero) {
        AddShape(MeshShape::Box, centre, size, euler);
    }
    void AddShape(const MeshShape shape, const Vector3& centre, const Vector3& size, const Vector3& euler) {
        meshes_.push_back(MeshData::Build(shape, size));
        // Turns the mesh about its own centre first and moves it afterwards. The other order would
        // swing it around the origin.
        const Matrix4 model = glm::translate(Matrix4(1.0f), centre) * glm::mat4_cast(Math::Euler(euler));
        buffer_.AddOccluder(meshes_.back(), model);
    }

    // `size` is the full edge of a cube, so the default reaches 0.25 m to each side of its centre.
    bool Hides(const Vector3& centre, const float size = 0.5f) const {
        const Vector3 half(size * 0.5f);
        return buffer_.Hides(centre - half, centre + half);
    }

    World world_;
    Camera* camera_ = nullptr;
    OcclusionBuffer buffer_;
    // A list, so that a mesh keeps its address while later ones are added.
    std::list<MeshData> meshes_;
};

TEST_F(Occlusion, AWallHidesOnlyWhatLiesWhollyBehindIt) {
    AddBox({0.0f, 0.0f, 5.1f}, {4.0f, 3.0f, 0.2f});
    // The wall's edge at x = 2, 5 m away, covers up to x = 3.2 at 8 m, and its top at 1.5 covers
    // up to 2.4. A box around x = 3.2 or y = 2.6 therefore sticks out. The last box begins at 5.2
    // - 0.25 = 4.95, just before the face.
    const struct {
        const char* what;
        Vector3 centre;
        bool hidden;
    } cases[] = {
        {"behind its middle", {0.0f, 0.0f, 8.0f}, true},
        {"behind it, near its edge", {2.4f, 0.0f, 8.0f}, true},
        {"beside it", {4.5f, 0.0f, 8.0f}, false},
        {"half past its edge", {3.2f, 0.0f, 8.0f}, false},
        {"half above it", {0.0f, 2.6f, 8.0f}, false},
        {"in front of it", {0.0f, 0.0f, 3.0f}, false},
        {"poking out of its face", {0.0f, 0.0f, 5.2f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Hides(c.centre), c.hidden) << c.what;
    }
}

TEST_F(Occlusion, ADoorwayLetsTheRoomBeyondBeSeen) {
    // a wall with a doorway 1 m wide in the middle
    AddBox({-1.5f, 0.0f, 5.1f}, {2.0f, 3.0f, 0.2f});
    // The two halves leave x from -0.5 to 0.5 open.
    AddBox({1.5f, 0.0f, 5.1f}, {2.0f, 3.0f, 0.2f});
    EXPECT_FALSE(Hides({0.0f, 0.0f, 9.0f})) << "seen through the doorway";
    EXPECT_FALSE(Hides({0.0f, 0.0f, 9.0f}, 0.05f)) << "even a small thing in it";
    EXPECT_TRUE(Hides({-2.0f, 0.0f, 9.0f})) << "behind the wall beside it";
    AddBox({0.0f, 0.0f, 5.1f}, {1.0f, 3.0f, 0.1f});  // the door shut
    EXPECT_TRUE(Hides({0.0f, 0.0f, 9.0f}));
}

TEST_F(Occlusion, OnlyFacesTurnedToTheCameraHide) {
    AddShape(MeshShape::Quad, {0.0f, 0.0f, 5.0f}, {4.0f, 3.0f, 0.0f}, {0.0f, 180.0f, 0.0f});
    EXPECT_FALSE(Hides({0.0f, 0.0f, 8.0f})) << "a quad seen from its back is not drawn";
    AddShape(MeshShape::Quad, {0.0f, 0.0f, 5.0f}, {4.0f, 3.0f, 0.0f}, Vectors::zero);
    EXPECT_TRUE(Hides({0.0f, 0.0f, 8.0f}));
}

TEST_F(Occlusion, SurfacesThatPassTheCameraStillHideWhatIsBehindThem) {
    // Looking 60 degrees to the right along a wall that runs past the camera on that side.
    Look({0.0f, 60.0f, 0.0f});
    // The wall fills x from 1.0 to 1.2 and runs from z = -15 to 15, so part of its surface is
    // behind the camera and must not spoil the part in front.
    AddBox({1.1f, 0.0f, 0.0f}, {0.2f, 3.0f, 30.0f});
    EXPECT_TRUE(Hides({4.0f, 0.0f, 3.0f})) << "in the next room";
    EXPECT_FALSE(Hides({0.6f, 0.0f, 0.8f})) << "on this side of the wall";
}

TEST_F(Occlusion, NothingThatReachesTheCameraIsHidden) {
    AddBox({0.0f, 0.0f, 2.1f}, {4.0f, 3.0f, 0.2f});
    // This box reaches from z = -1 to 6 with the camera inside it, so it counts as seen even
    // though the wall stands 2 m ahead.
    EXPECT_FALSE(buffer_.Hides({-0.5f, -0.5f, -1.0f}, {0.5f, 0.5f, 6.0f})) << "around the camera";
    Look(Vectors::zero);
    EXPECT_FALSE(Hides({0.0f, 0.0f, 8.0f})) << "a new picture starts empty";
}

}  // namespace
}  // namespace compline
