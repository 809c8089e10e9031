/*
 * Checks how bodies move and how they are tied to their objects: falling, forces, explosions,
 * kinematic switching, sleeping, compound shapes and mesh colliders. Each test builds its own
 * small scene through the fixture and steps it, or reads the result directly where a change has to
 * be visible at once. Gravity is switched off where a single push is measured, so that the
 * expected speed can be worked out by hand. Resting heights are half the height of the object
 * above whatever it stands on.
 */
#include <gmock/gmock.h>

#include "tests/platform/physics/PhysicsFixture.h"

namespace compline::testing {
namespace {

using ::testing::FloatNear;

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, FallsUnderGravityAndComesToRestOnTheFloor) {
    Floor();
    Rigidbody& box = DynamicBox("Crate", Vector3(0.0f, 3.0f, 0.0f), Vector3(0.5f));
    Step(10);
    // After n steps of semi-implicit Euler: v = g t, y = y0 + g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(box.velocity().y, -9.81f * 10 * kStep, 1e-3f);
    // The factor 55 is 10 * 11 / 2, the sum of 1 to 10. The velocity is updated before the
    // position in each step; the other order would give 45 and fail the tolerance.
    EXPECT_NEAR(box.transform().position().y, 3.0f - 9.81f * kStep * kStep * 55.0f, 1e-3f);
    Step(150);
    EXPECT_NEAR(box.transform().position().y, 0.25f, 0.01f);
    EXPECT_NEAR(Math::Magnitude(box.velocity()), 0.0f, 0.01f);
}

TEST_F(RigidbodyTest, ARotatedBoxColliderLiesWhereItsTransformSays) {
    // A 2 x 1 x 0.5 box turned 30 degrees about Y and 20 about X, off the origin.
    GameObject& box =
        StaticBox("Slab", Vector3(1.0f, 2.0f, 3.0f), Vector3(2.0f, 1.0f, 0.5f), Vector3(20.0f, 30.0f, 0.0f));
    // The shifted centre puts the side faces at 0.25 + 1 = 1.25 and 0.25 - 1 = -0.75. With the box
    // off its origin, a centre that is dropped or not rotated along with the object gives wrong
    // distances.
    box.GetComponent<BoxCollider>()->SetCenter(Vector3(0.25f, 0.0f, 0.0f));
    const Transform& t = box.transform();
    struct Case {
        Vector3 localFace;    // a point in the middle of a face, in the box's space
        Vector3 localNormal;  // that face's normal
    };
    for (const Case& c :
         {Case{{1.25f, 0.0f, 0.0f}, Vectors::right}, Case{{-0.75f, 0.0f, 0.0f}, Vectors::left},
          Case{{0.25f, 0.5f, 0.0f}, Vectors::up}, Case{{0.25f, 0.0f, -0.25f}, Vectors::back}}) {
        const Vector3 face = t.TransformPoint(c.localFace);
        const Vector3 normal = t.TransformDirection(c.localNormal);
        RaycastHit hit;
        // The ray starts 3 m outside the face and runs straight against its normal, so a collider
        // in the right place is hit after exactly 3 m, at the middle of the face.
        ASSERT_TRUE(physics.Raycast(face + normal * 3.0f, -normal, hit, 10.0f)) << c.localNormal.x;
        EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
        EXPECT_NEAR(Math::Distance(hit.point, face), 0.0f, 1e-3f);
        EXPECT_NEAR(Math::Dot(hit.normal, normal), 1.0f, 1e-4f);
    }
}

TEST_F(RigidbodyTest, SettingAnObjectsPositionMovesItsBodyAtOnce) {
    Rigidbody& box = DynamicBox("Crate", Vector3(0.0f, 5.0f, 0.0f), Vector3(1.0f));
    box.SetUseGravity(false);
    box.SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    Step();
    box.transform().SetPosition(Vector3(10.0f, 5.0f, 0.0f));
    RaycastHit hit;
    // No step has run since the position was set, so the query itself has to pick up the move. The
    // top of the 1 m box is at 5 + 0.5 = 5.5.
    ASSERT_TRUE(physics.Raycast(Vector3(10.0f, 10.0f, 0.0f), Vectors::down, hit));
    EXPECT_EQ(hit.rigidbody, &box);
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-4f);
    // The old place must be empty, otherwise the body would have been left behind or doubled.
    EXPECT_FALSE(physics.Raycast(Vector3(0.0f, 10.0f, 0.0f), Vectors::down));
    Step();
    // The body carried on from where it was put, with its velocity.
    EXPECT_NEAR(box.transform().position().x, 10.0f + kStep, 1e-4f);
    EXPECT_NEAR(box.velocity().x, 1.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ACarriedItemMovesWithItsCarrier) {
    Floor();
    GameObject& hand = Make("Hand", Vector3(0.0f, 1.5f, 0.0f));
    Rigidbody& item = DynamicBox("Book", Vector3(0.0f, 1.5f, 0.0f), Vector3(0.2f, 0.05f, 0.3f));
    // Kinematic while held, so gravity does not pull the item away from the hand and it follows
    // its parent.
    item.SetKinematic(true);  // held
    item.transform().SetParent(&hand.transform());
    item.transform().SetLocalPosition(Vector3(0.0f, 0.0f, 0.4f));
    for (int i = 0; i < 20; ++i) {
        // Moving the hand before each step lets the body follow in that same step. Twenty moves of
        // 0.1 bring it to x = 2.0.
        hand.transform().Translate(Vector3(0.1f, 0.0f, 0.0f), Space::World);
        Step();
    }
    EXPECT_NEAR(Math::Distance(item.worldCenterOfMass(), Vector3(2.0f, 1.5f, 0.4f)), 0.0f, 1e-4f);
    // A kinematic body moved by its object pushes what is in the way.
    Rigidbody& ball = Ball("Ball", Vector3(2.3f, 1.5f, 0.4f), 0.1f);
    ball.SetUseGravity(false);
    for (int i = 0; i < 5; ++i) {
        hand.transform().Translate(Vector3(0.1f, 0.0f, 0.0f), Space::World);
        Step();
    }
    // The item has to push with the speed of its movement, 0.1 m per step. If it were merely
    // placed anew each time, the ball would gain no such speed.
    EXPECT_GT(ball.velocity().x, 1.0f);
    // Dropped: it falls on its own again.
    item.transform().SetParent(nullptr);
    item.SetKinematic(false);
    Step(100);
    EXPECT_NEAR(item.transform().position().y, 0.025f, 0.01f);
}

TEST_F(RigidbodyTest, ABodySwitchedKinematicInFlightStopsAndSwitchedBackFalls) {
    Rigidbody& box = DynamicBox("Crate", Vector3(0.0f, 10.0f, 0.0f), Vector3(0.5f));
    box.SetVelocity(Vector3(2.0f, 0.0f, 0.0f));
    Step(20);
    box.SetKinematic(true);
    // The velocity has to be gone as soon as the switch is made, before any step.
    EXPECT_EQ(box.velocity(), Vector3(0.0f));
    const Vector3 stopped = box.transform().position();
    Step(20);
    EXPECT_EQ(box.transform().position(), stopped);
    box.SetKinematic(false);
    Step(10);
    // Ten steps from rest again give the factor 55. Any fall speed kept from before the switch
    // would make the drop larger.
    EXPECT_NEAR(box.transform().position().y, stopped.y - 9.81f * kStep * kStep * 55.0f, 1e-3f);
    // The sideways 2 m/s must not come back either, so x stays where the box was stopped.
    EXPECT_NEAR(box.transform().position().x, stopped.x, 1e-5f);
}

TEST_F(RigidbodyTest, SleepingBodiesFallWhenWhatHoldsThemUpGoes) {
    Floor();
    GameObject& shelf = StaticBox("Shelf", Vector3(3.0f, 1.0f, 0.0f), Vector3(1.0f, 0.1f, 1.0f));
    // The shelf's top is at 1.05 and the book is 0.2 high, so it starts exactly at rest at 1.15.
    // The two crates are likewise stacked without a gap, at 0.25 and 0.75.
    Rigidbody& book = DynamicBox("Book", Vector3(3.0f, 1.15f, 0.0f), Vector3(0.3f, 0.2f, 0.3f));
    Rigidbody& lower = DynamicBox("Lower crate", Vector3(0.0f, 0.25f, 0.0f), Vector3(0.5f));
    Rigidbody& upper = DynamicBox("Upper crate", Vector3(0.0f, 0.75f, 0.0f), Vector3(0.5f));
    Step(200);
    // The test means something only if both bodies really sleep, since an awake body would fall
    // anyway.
    ASSERT_TRUE(book.IsSleeping() && upper.IsSleeping());
    // Switching off the support has to wake what rests on it. Otherwise the book and the upper
    // crate would stay asleep in mid-air, at 1.15 and 0.75.
    shelf.SetActive(false);
    lower.gameObject().SetActive(false);
    Step(30);
    EXPECT_LT(book.transform().position().y, 0.5f);
    EXPECT_LT(upper.transform().position().y, 0.5f);
}

TEST_F(RigidbodyTest, ForceModesChangeTheVelocityAsTheyShould) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step of pushing a 2 kg body with 4 units
    };
    float x = 0.0f;
    // Force and Impulse are divided by the 2 kg mass, the other two are not. Force and
    // Acceleration act over one step, so they carry the factor kStep. Impulse therefore gives 2
    // m/s and VelocityChange gives 4.
    for (const Case c :
         {Case{ForceMode::Force, 4.0f / 2.0f * kStep}, Case{ForceMode::Acceleration, 4.0f * kStep},
          Case{ForceMode::Impulse, 4.0f / 2.0f}, Case{ForceMode::VelocityChange, 4.0f}}) {
        // The position advances by 10 within the argument, so the bodies from earlier cases, still
        // drifting, stay well clear of the new one.
        Rigidbody& body = DynamicBox("Pushed", Vector3(x += 10.0f, 5.0f, 0.0f), Vector3(1.0f), 2.0f);
        body.SetUseGravity(false);
        body.AddForce(Vector3(4.0f, 0.0f, 0.0f), c.mode);
        Step();
        EXPECT_NEAR(body.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        body.AddTorque(Vector3(0.0f, 1.0f, 0.0f), c.mode);
        Step();
        // Only the direction of the spin is checked, because its size depends on the inertia of
        // the box as well as on the mode.
        EXPECT_GT(body.angularVelocity().y, 0.0f) << static_cast<int>(c.mode);
    }
}

TEST_F(RigidbodyTest, AForceAtAPointOffTheCentreAlsoTurnsTheBody) {
    Rigidbody& body = DynamicBox("Plank", Vector3(0.0f, 5.0f, 0.0f), Vector3(2.0f, 0.2f, 0.2f));
    body.SetUseGravity(false);
    body.AddForceAtPosition(Vector3(0.0f, 0.0f, 1.0f), Vector3(1.0f, 5.0f, 0.0f), ForceMode::Impulse);
    Step();
    // The linear speed is the same as for a push through the centre: the offset adds spin but
    // takes nothing from it.
    EXPECT_NEAR(body.velocity().z, 1.0f, 1e-4f);
    // r x F = (1, 0, 0) x (0, 0, 1) = (0, -1, 0)
    EXPECT_LT(body.angularVelocity().y, -0.1f);
}

TEST_F(RigidbodyTest, ExplosionsPushAwayWithLinearFalloffAndNothingBeyondTheRadius) {
    const Vector3 blast(0.0f, 5.0f, 0.0f);
    struct Case {
        Vector3 position;
        float expectedSpeed;  // impulse 10 on 1 kg, radius 4: 10 * (1 - d / 4)
    };
    // The distances are 1, 2, 3 and 4.5, each in a different direction. They count to the ball's
    // centre: measured to its surface, 2.9 instead of 3 would give 2.75 rather than 2.5.
    const Case cases[] = {{blast + Vector3(1.0f, 0.0f, 0.0f), 7.5f},
                          {blast + Vector3(0.0f, 0.0f, -2.0f), 5.0f},
                          {blast + Vector3(0.0f, 3.0f, 0.0f), 2.5f},
                          {blast + Vector3(4.5f, 0.0f, 0.0f), 0.0f}};
    std::vector<Rigidbody*> bodies;
    for (const Case& c : cases) {
        Rigidbody& body = Ball("Debris", c.position, 0.1f);
        body.SetUseGravity(false);
        bodies.push_back(&body);
    }
    for (Rigidbody* body : bodies)
        body->AddExplosionForce(10.0f, blast, 4.0f, 0.0f, ForceMode::Impulse);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const Vector3 velocity = bodies[i]->velocity();
        EXPECT_NEAR(Math::Magnitude(velocity), cases[i].expectedSpeed, 1e-4f) << i;
        // The body beyond the radius has no velocity and so no direction to compare.
        if (cases[i].expectedSpeed > 0.0f) {
            EXPECT_NEAR(Math::Dot(Math::Normalized(velocity), Math::Normalized(cases[i].position - blast)),
                        1.0f, 1e-5f);
        }
    }
}

TEST_F(RigidbodyTest, TheUpwardModifierLiftsTheExplosionsPushFromBelow) {
    Rigidbody& body = Ball("Debris", Vector3(2.0f, 0.0f, 0.0f), 0.1f);
    body.SetUseGravity(false);
    body.AddExplosionForce(10.0f, Vector3(0.0f), 4.0f, 2.0f, ForceMode::Impulse);
    // Pushed from (0, -2, 0): along (2, 2, 0), with the falloff of the true distance 2.
    const Vector3 velocity = body.velocity();
    // The falloff uses the real distance, 10 * (1 - 2 / 4) = 5. With the distance from the lowered
    // point, 2.83, it would be about 2.93.
    EXPECT_NEAR(Math::Magnitude(velocity), 5.0f, 1e-4f);
    EXPECT_NEAR(velocity.x, velocity.y, 1e-4f);
}

TEST_F(RigidbodyTest, CollidersOfTheObjectAndItsChildrenMakeOneBody) {
    Floor();
    // A dumbbell: two balls on children, the body on the parent.
    GameObject& bell = Make("Dumbbell", Vector3(0.0f, 2.0f, 0.0f));
    // Positions are relative to the parent, so the balls sit at x = -0.5 and 1.5. The uneven
    // offsets put the centre of mass at 0.5, away from the parent's origin.
    GameObject& left = Make("Left", Vector3(-0.5f, 0.0f, 0.0f), Vector3(0.0f), &bell.transform());
    GameObject& right = Make("Right", Vector3(1.5f, 0.0f, 0.0f), Vector3(0.0f), &bell.transform());
    left.AddComponent<SphereCollider>().SetRadius(0.2f);
    right.AddComponent<SphereCollider>().SetRadius(0.2f);
    Rigidbody& body = bell.AddComponent<Rigidbody>();
    // Brings the new colliders and the body into the physics world without stepping, so the checks
    // below see the body before it starts to fall.
    physics.SyncTransforms();
    EXPECT_EQ(left.GetComponent<Collider>()->attachedRigidbody(), &body);
    EXPECT_EQ(right.GetComponent<Collider>()->attachedRigidbody(), &body);
    EXPECT_NEAR(Math::Distance(body.worldCenterOfMass(), Vector3(0.5f, 2.0f, 0.0f)), 0.0f, 1e-5f);
    Step(120);
    // It lands on both balls, level, with its children where the body put them.
    EXPECT_NEAR(left.transform().position().y, 0.2f, 0.01f);
    EXPECT_NEAR(right.transform().position().y, 0.2f, 0.01f);
    EXPECT_NEAR(Math::Distance(left.transform().position(), right.transform().position()), 2.0f, 1e-4f);
    // The children have no bodies of their own, and the floor is not counted either.
    EXPECT_EQ(physics.bodyCount(), 1u);
}

TEST_F(RigidbodyTest, AColliderAddedOrRemovedLaterReshapesTheBody) {
    Rigidbody& body = DynamicBox("Crate", Vector3(0.0f, 5.0f, 0.0f), Vector3(1.0f));
    body.SetUseGravity(false);
    Step();
    GameObject& handle = Make("Handle", Vector3(0.0f, 0.0f, 2.0f), Vector3(0.0f), &body.transform());
    BoxCollider& part = handle.AddComponent<BoxCollider>();
    // The new collider has to be found without a step in between, and the centre of mass has to
    // move with it.
    EXPECT_TRUE(physics.Raycast(Vector3(0.0f, 10.0f, 2.0f), Vectors::down));
    EXPECT_NEAR(body.worldCenterOfMass().z, 1.0f, 1e-4f);  // two equal boxes
    part.SetEnabled(false);
    EXPECT_FALSE(physics.Raycast(Vector3(0.0f, 10.0f, 2.0f), Vectors::down));
    // Disabling the part undoes both effects: its shape is gone and the centre of mass returns to
    // the crate.
    EXPECT_NEAR(body.worldCenterOfMass().z, 0.0f, 1e-4f);
    // Its own body now: it stands alone when the parent's body goes.
    part.SetEnabled(true);
    body.SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Vector3(0.0f, 10.0f, 2.0f), Vectors::down, hit));
    // The collider is still hit after the parent's body is disabled, but no longer reports a body.
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(RigidbodyTest, DragSlowsAndGravityCanBeSwitchedOff) {
    Rigidbody& body = Ball("Balloon", Vector3(0.0f, 5.0f, 0.0f), 0.2f);
    body.SetUseGravity(false);
    body.SetDrag(1.0f);
    body.SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
    Step(50);
    // Each step divides the velocity by 1 + drag * dt.
    EXPECT_NEAR(body.velocity().x, std::pow(1.0f / (1.0f + kStep), 50.0f), 1e-3f);
    EXPECT_NEAR(body.transform().position().y, 5.0f, 1e-6f);
}

TEST_F(RigidbodyTest, MeshCollidersAreStaticTrianglesAloneAndHullsOnBodies) {
    // A ground of two triangles, with a crate dropped on it.
    GameObject& ground = Make("Ground", Vector3(0.0f, 1.0f, 0.0f));
    // Two triangles make a 10 by 10 square, and both are wound so that their normals point up,
    // towards the crate.
    ground.AddComponent<MeshCollider>().SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                                                {0, 2, 1, 0, 3, 2});
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(Vector3(1.0f, 3.0f, 2.0f), Vectors::down, hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    EXPECT_EQ(hit.collider, ground.GetComponent<MeshCollider>());
    // Only a valid index is required, since which of the two triangles is hit is not the point.
    EXPECT_GE(hit.triangleIndex, 0);
    Rigidbody& crate = DynamicBox("Crate", Vector3(0.0f, 1.6f, 0.0f), Vector3(0.5f));
    Step(100);
    EXPECT_NEAR(crate.transform().position().y, 1.25f, 0.01f);

    // A tetrahedron on a body: the hull of its corners, its mass about their middle.
    Floor();
    // At x = 8 the rock is clear of the ground mesh, which ends at x = 5, so it falls to the
    // floor.
    GameObject& rock = Make("Rock", Vector3(8.0f, 0.3f, 0.0f));
    rock.AddComponent<MeshCollider>().SetMesh({{0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}},
                                              {0, 1, 2, 0, 3, 1, 0, 2, 3, 1, 3, 2});
    Rigidbody& body = rock.AddComponent<Rigidbody>();
    physics.SyncTransforms();
    // The corners run from 0 to 0.5 on each axis, and 0.25 is the middle of that range. Their
    // average would be 0.125 instead.
    EXPECT_NEAR(Math::Distance(body.worldCenterOfMass(), Vector3(8.25f, 0.55f, 0.25f)), 0.0f, 1e-5f);
    Step(150);
    EXPECT_LT(Math::Magnitude(body.velocity()), 0.01f);
    // At rest with its lowest corner on the floor.
    float lowest = 1.0f;
    // The rock may settle on any side, so the corners are taken to world space and the lowest one
    // is searched for rather than assumed.
    for (const Vector3& corner : rock.GetComponent<MeshCollider>()->vertices()) {
        lowest = std::min(lowest, rock.transform().TransformPoint(corner).y);
    }
    EXPECT_NEAR(lowest, 0.0f, 0.02f);
}

}  // namespace
}  // namespace compline::testing
