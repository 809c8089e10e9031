/*
 * Checks how the child shoves loose bodies, crouches, stands up and takes its morning place. The
 * fixture builds a child with a capsule, eyes, feet and camera, and registers it with a
 * PlayersManager, through whose static instance the tests press the stand-up button and start the
 * day. For shoves, LooseBox prepares a body with a known speed and WalkInto hands the controller a
 * collision hit directly, so the result doesn't depend on a simulated walk. The game's global
 * variables are reset before and after each test because they outlive the world.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/flow/VariablesGlobales.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayersManager.h"
#include "game/player/PushBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace compline {
namespace {

// The child in empty space, facing +x, with the switch that makes it the current character.
class Child : public ::testing::Test {
protected:
    void SetUp() override {
        VariablesGlobales::ResetToDefaults();
        InstallPhysics(world);
        GameObject& body = Make("Player");
        body.SetTag("Player");
        body.SetLayer(8);
        body.transform().SetPosition(Vector3(0.0f, 5.0f, 0.0f));
        // A yaw of 90 degrees turns forward from +z to +x. The shove then shows up on x, while the
        // speed a box already had stays on z, and the two can be told apart.
        body.transform().SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
        capsule = &body.AddComponent<CharacterController>();
        capsule->SetHeight(1.35f);
        capsule->SetRadius(0.2f);
        child = &body.AddComponent<PlayerController>();
        child->eyesTrans = &Make("eyes", &body.transform()).transform();
        child->feetPosition = &Make("feet", &body.transform()).transform();
        child->cam = &Make("cam", &body.transform()).transform();
        Make("Players").AddComponent<PlayersManager>().child = child;
        // The first frame runs here, so the components are up before a test reaches for the
        // manager's instance.
        world.Step(1.0 / 60.0);
    }
    void TearDown() override { VariablesGlobales::ResetToDefaults(); }

    GameObject& Make(const std::string& name, Transform* parent = nullptr) {
        return world.activeScene().CreateGameObject(name, parent);
    }
    // A loose box of mass 4 floating where the child walks into it.
    Rigidbody& LooseBox(const std::string& tag, const float speed, const bool kinematic) {
        GameObject& box = Make("box");
        box.SetTag(tag);
        // The counter goes up before it is used: the first box stands at x = 3, the second at x =
        // 6. Boxes of earlier cases remain in the world, so they must not share a place.
        box.transform().SetPosition(Vector3(static_cast<float>(++boxes) * 3.0f, 20.0f, 0.0f));
        box.AddComponent<BoxCollider>();
        Rigidbody& rb = box.AddComponent<Rigidbody>();
        rb.SetMass(4.0f);
        rb.SetUseGravity(false);
        box.AddComponent<PushBehaviour>();
        // The step comes before the kinematic flag and the speed are set, so that no simulated
        // frame can change the speed the case asks for.
        world.Step(1.0 / 60.0);
        rb.SetKinematic(kinematic);
        rb.SetVelocity(Vector3(0.0f, 0.0f, speed));
        return rb;
    }
    void WalkInto(Rigidbody& rb) {
        ControllerColliderHit hit;
        // The hit is filled in by hand with the box's own parts; its point is the centre of mass.
        hit.controller = capsule;
        hit.collider = rb.GetComponent<BoxCollider>();
        hit.rigidbody = &rb;
        hit.gameObject = &rb.gameObject();
        hit.transform = &rb.transform();
        hit.point = rb.worldCenterOfMass();
        child->OnControllerColliderHit(hit);
    }

    World world{3};
    CharacterController* capsule = nullptr;
    PlayerController* child = nullptr;
    int boxes = 0;
};

TEST_F(Child, WalkingIntoALooseBodyShovesItOnlyWhileItIsAlmostStill) {
    struct Case {
        const char* tag;
        float speed;  // along z, across the shove
        bool kinematic;
        float shove;  // the change of speed along the child's forward, +x
        bool heard;   // its drag is heard for a while
    };
    // The limit for a shove lies between 0.29 and 0.3: a body at 0.3 keeps its speed. A Pushable
    // gains 1 and is heard, Untagged and Takeable bodies gain 5 in silence, and a Touchable or
    // kinematic body gains nothing.
    const Case cases[] = {
        {"Pushable", 0.0f, false, 1.0f, true},   {"Untagged", 0.0f, false, 5.0f, false},
        {"Takeable", 0.29f, false, 5.0f, false}, {"Pushable", 0.3f, false, 0.0f, false},
        {"Untagged", 0.3f, false, 0.0f, false},  {"Touchable", 0.0f, false, 0.0f, false},
        {"Untagged", 0.0f, true, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " at " + std::to_string(c.speed) +
                     (c.kinematic ? " kinematic" : ""));
        Rigidbody& rb = LooseBox(c.tag, c.speed, c.kinematic);
        WalkInto(rb);
        // The old speed must survive the shove: the Takeable at 0.29 ends at (5, 0, 0.29).
        const Vector3 after = c.kinematic ? Vector3(0.0f) : Vector3(c.shove, 0.0f, c.speed);
        EXPECT_NEAR(Math::Distance(rb.velocity(), after), 0.0f, 1e-3f);
        EXPECT_EQ(rb.GetComponent<PushBehaviour>()->doNoise, c.heard);
    }
}

TEST_F(Child, CrouchingAndStandingMoveTheBodyButTheMorningStanceDoesNot) {
    const Vector3 start = child->transform().position();
    PlayersManager::instance->OnStandUpButton();
    EXPECT_FALSE(child->standup);
    EXPECT_NEAR(child->transform().position().y, start.y - 0.6f, 1e-4f);
    EXPECT_FLOAT_EQ(capsule->height(), 0.4f);
    EXPECT_EQ(child->eyesTrans->localPosition(), Vector3(0.0f, 0.1f, 0.0f));
    EXPECT_EQ(child->cam->localPosition(), Vector3(0.0f, 0.1f, 0.0f));
    EXPECT_EQ(child->feetPosition->localPosition(), Vector3(0.0f, -0.15f, 0.0f));

    PlayersManager::instance->OnStandUpButton();  // nothing above: it stands
    EXPECT_TRUE(child->standup);
    EXPECT_NEAR(child->transform().position().y, start.y, 1e-4f);
    EXPECT_FLOAT_EQ(capsule->height(), 1.35f);
    EXPECT_EQ(child->eyesTrans->localPosition(), Vector3(0.0f, 0.6f, 0.0f));
    EXPECT_EQ(child->feetPosition->localPosition(), Vector3(0.0f, -0.6f, 0.0f));

    // The child crouches again so that StartChild has a stance to undo. If it raised the body by
    // 0.6 as the button does, the height would end at 3.6 instead of the spawn's 3.
    PlayersManager::instance->OnStandUpButton();
    GameObject& morning = Make("spawn");
    morning.transform().SetPosition(Vector3(2.0f, 3.0f, 4.0f));
    morning.transform().SetEulerAngles(Vector3(0.0f, 185.0f, 0.0f));
    child->playerStartPosition = &morning.transform();
    PlayersManager::instance->StartChild();
    EXPECT_TRUE(child->standup);
    EXPECT_FALSE(child->blocked);
    EXPECT_NEAR(Math::Distance(child->transform().position(), Vector3(2.0f, 3.0f, 4.0f)), 0.0f, 1e-4f);
    // Comparing forward directions avoids trouble with Euler angles, where one facing can be
    // written in several ways.
    EXPECT_NEAR(Math::Angle(child->transform().forward(), morning.transform().forward()), 0.0f, 0.01f);
}

TEST_F(Child, ABlockedChildIgnoresTheStandUpButton) {
    child->BlockPlayer();
    // The same call makes an unblocked child crouch, so the unchanged stance is due to the block.
    PlayersManager::instance->OnStandUpButton();
    EXPECT_TRUE(child->standup);
}

}  // namespace
}  // namespace compline
