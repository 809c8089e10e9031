/*
 * Joins bodies with hinges, steps the world and checks positions, angles and whether the joint
 * holds. Anchors and axes are given in the local space of the object carrying the hinge, and a
 * hinge without a connected body holds on to the world. The scenes are a hanging chain, a door
 * with angle limits, and a lamp that gets its hinge before it has a body.
 */
#include "tests/platform/physics/PhysicsFixture.h"

namespace compline::testing {
namespace {

class HingeJointTest : public PhysicsFixture {
protected:
    static constexpr float kLink = 0.4f;

    // Links hanging straight down from `top`, each hinged about X to the one above, the first to the world.
    std::vector<Rigidbody*> Chain(const Vector3& top, const int links) {
        std::vector<Rigidbody*> chain;
        for (int i = 0; i < links; ++i) {
            // Centres lie half a link below each joint: from a top at 4 they are 3.8, 3.4, 3.0 and
            // so on. Neighbouring ends meet exactly, so the joints start without strain.
            Rigidbody& link =
                DynamicBox("Link " + std::to_string(i + 1), top - Vector3(0.0f, kLink * (i + 0.5f), 0.0f),
                           Vector3(0.1f, kLink, 0.1f), 0.5f);
            HingeJoint& hinge = link.gameObject().AddComponent<HingeJoint>();
            hinge.SetAnchor(Vector3(0.0f, kLink / 2.0f, 0.0f));
            hinge.SetAxis(Vectors::right);
            // The last entry is still the link above, because this link is added only afterwards.
            // The first link finds the list empty and stays hinged to the world.
            if (!chain.empty()) hinge.SetConnectedBody(chain.back());
            chain.push_back(&link);
        }
        return chain;
    }
};

TEST_F(HingeJointTest, AChainHangsStraightAndSwings) {
    const Vector3 top(0.0f, 4.0f, 0.0f);
    const std::vector<Rigidbody*> chain = Chain(top, 5);
    Step(100);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const Vector3 at = chain[i]->transform().position();
        EXPECT_NEAR(at.x, 0.0f, 1e-3f) << i;
        EXPECT_NEAR(at.z, 0.0f, 1e-3f) << i;
        EXPECT_NEAR(at.y, top.y - kLink * (static_cast<float>(i) + 0.5f), 0.02f) << i;
        EXPECT_TRUE(chain[i]->GetComponent<HingeJoint>()->isConnected());
    }
    // A push at the bottom: it swings out along Z and back through the middle, and holds together.
    chain.back()->AddForce(Vector3(0.0f, 0.0f, 2.0f), ForceMode::VelocityChange);
    float forward = 0.0f;
    float back = 0.0f;
    for (int i = 0; i < 150; ++i) {
        Step();
        const float z = chain.back()->transform().position().z;
        forward = std::max(forward, z);
        back = std::min(back, z);
        // Hinges about X leave the links free only in the YZ plane, so any sideways drift means a
        // joint gave way.
        EXPECT_NEAR(chain.back()->transform().position().x, 0.0f, 1e-3f);
    }
    EXPECT_GT(forward, 0.3f);
    EXPECT_LT(back, -0.1f);
    for (std::size_t i = 1; i < chain.size(); ++i) {
        // The bottom end of one link and the top end of the next are the same point as long as
        // their hinge holds. Starts at 1 because the first link has no link above it.
        const Vector3 upper = chain[i - 1]->transform().TransformPoint(Vector3(0.0f, -kLink / 2.0f, 0.0f));
        const Vector3 lower = chain[i]->transform().TransformPoint(Vector3(0.0f, kLink / 2.0f, 0.0f));
        EXPECT_NEAR(Math::Distance(upper, lower), 0.0f, 0.01f) << i;
    }
}

TEST_F(HingeJointTest, ADoorTurnsAboutItsHingeUpToItsLimit) {
    // A door one metre wide hinged at its left edge about Y, left swinging by a spin.
    Rigidbody& door = DynamicBox("Door", Vector3(0.5f, 1.0f, 0.0f), Vector3(1.0f, 2.0f, 0.1f), 20.0f);
    door.SetUseGravity(false);
    HingeJoint& hinge = door.gameObject().AddComponent<HingeJoint>();
    // Half the door's width to the left of its centre, which puts the hinge line at x = 0, z = 0.
    hinge.SetAnchor(Vector3(-0.5f, 0.0f, 0.0f));
    hinge.SetAxis(Vectors::up);
    hinge.SetUseLimits(true);
    hinge.SetLimits(-10.0f, 60.0f);
    // Gives the joint a step to connect before the door is spun.
    Step();
    door.SetAngularVelocity(Vector3(0.0f, 0.5f, 0.0f));
    Step(10);
    // It turned the way Math::AngleAxis turns about +Y, its hinge edge staying put.
    const float turned = hinge.angle();
    EXPECT_GT(turned, 1.0f);
    // The door starts unrotated, so its whole rotation must equal a turn by the reported angle;
    // this checks the sign as well as the size.
    EXPECT_NEAR(Math::Angle(door.transform().rotation(), Math::AngleAxis(turned, Vectors::up)), 0.0f, 0.1f);
    const Vector3 edge = door.transform().TransformPoint(Vector3(-0.5f, 0.0f, 0.0f));
    EXPECT_NEAR(Math::Distance(edge, Vector3(0.0f, 1.0f, 0.0f)), 0.0f, 1e-3f);
    door.SetAngularVelocity(Vector3(0.0f, 3.0f, 0.0f));
    Step(100);
    // At 3 rad/s the 60 degrees (1.05 rad) take about 0.35 s, so the door reaches the limit and
    // must be held there.
    EXPECT_NEAR(hinge.angle(), 60.0f, 3.0f);
}

TEST_F(HingeJointTest, AHingeWaitsForItsBodiesAndLetsGoWithThem) {
    GameObject& lamp = Make("Lamp", Vector3(0.0f, 3.0f, 0.0f));
    lamp.AddComponent<SphereCollider>().SetRadius(0.1f);
    HingeJoint& hinge = lamp.AddComponent<HingeJoint>();
    hinge.SetAnchor(Vector3(0.0f, 1.0f, 0.0f));
    {
        // Kept in its own scope so that collecting ends before the body is added. One step without
        // a body must log exactly one error, naming the object.
        ErrorLog errors;
        Step();
        EXPECT_FALSE(hinge.isConnected());
        ASSERT_EQ(errors.lines.size(), 1u);
        EXPECT_NE(errors.lines[0].find("'Lamp'"), std::string::npos);
    }
    Rigidbody& body = lamp.AddComponent<Rigidbody>();
    Step(50);
    EXPECT_TRUE(hinge.isConnected());
    // The anchor is 1 m straight above the lamp, so it hangs in place without swinging; a hinge
    // that failed to connect would let it fall.
    EXPECT_NEAR(lamp.transform().position().y, 3.0f, 0.01f);
    // Disabling the hinge must let the body go, and gravity then pulls it down from rest.
    hinge.SetEnabled(false);
    Step(10);
    EXPECT_LT(lamp.transform().position().y, 2.9f);
    EXPECT_LT(body.velocity().y, -1.0f);
}

}  // namespace
}  // namespace compline::testing
