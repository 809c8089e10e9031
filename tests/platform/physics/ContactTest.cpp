#include <gmock/gmock.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "platform/physics/ContactTracker.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace compline::testing {
namespace {

using ::testing::ElementsAre;

class ContactTest : public PhysicsFixture {
protected:
    // A 2 m cube standing on y = 0, reaching 1 m from the origin in x and z. It comes without a
    // recorder, so a test can choose when listening starts.
    GameObject& TriggerZone() {
        GameObject& zone = StaticBox("Zone", Vector3(0.0f, 1.0f, 0.0f), Vector3(2.0f));
        zone.GetComponent<BoxCollider>()->SetTrigger(true);
        return zone;
    }
};

// Runs a callback on the first contact it gets.
class OnFirstContact final : public Behaviour {
public:
    std::function<void(const Collision&)> action;
    void OnCollisionEnter(const Collision& collision) override {
        // The exchange empties the member before the call, so a second contact finds nothing to
        // run. The callable then lives in a temporary, independent of this component while the
        // callback changes or destroys its object.
        if (action) std::exchange(action, nullptr)(collision);
    }
};

TEST_F(ContactTest, DynamicAndKinematicBodiesPairUpWithATriggerAndBodilessCollidersDoNot) {
    GameObject& zone = StaticBox("Zone", Vector3(0.0f, 1.0f, 0.0f), Vector3(8.0f, 2.0f, 8.0f));
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    ContactLog& zoneLog = Listen(zone);
    // A ball thrown through it, and a kinematic box and a plain static box moved through it, apart.
    Rigidbody& ball = Ball("Ball", Vector3(-6.0f, 1.0f, 0.0f), 0.2f);
    ball.SetUseGravity(false);
    ball.SetVelocity(Vector3(5.0f, 0.0f, 0.0f));
    Rigidbody& cart = DynamicBox("Cart", Vector3(2.5f, 1.0f, -6.0f), Vector3(0.5f));
    cart.SetKinematic(true);
    GameObject& slab = StaticBox("Slab", Vector3(-2.5f, 4.0f, -2.5f), Vector3(0.5f));
    // and a desk that stands in it all along, out of their ways
    GameObject& desk = StaticBox("Desk", Vector3(-1.0f, 0.5f, 2.5f), Vector3(1.0f));
    ContactLog& ballLog = Listen(ball.gameObject());
    ContactLog& slabLog = Listen(slab);
    ContactLog& deskLog = Listen(desk);
    for (int i = 0; i < 120; ++i) {
        cart.transform().Translate(Vector3(0.0f, 0.0f, 0.1f), Space::World);
        slab.transform().Translate(Vector3(0.0f, -0.05f, 0.0f), Space::World);
        Step();
    }
    for (const char* other : {"Ball", "Cart"}) {
        EXPECT_EQ(zoneLog.Count("trigger enter", other), 1) << other;
        EXPECT_EQ(zoneLog.Count("trigger exit", other), 1) << other;
        EXPECT_GT(zoneLog.Count("trigger stay", other), 5) << other;
    }
    EXPECT_THAT(ballLog.Kinds(), ElementsAre("trigger enter", "trigger exit"));
    // Once per fixed step while inside.
    const int enter = ballLog.events.front().step;
    const int exit = ballLog.events.back().step;
    EXPECT_EQ(ballLog.Count("trigger stay"), exit - enter - 1);
    // Triggers do not push.
    EXPECT_NEAR(ball.velocity().x, 5.0f, 1e-5f);
    // Neither the moved slab nor the desk has a body.
    for (const char* other : {"Slab", "Desk"})
        EXPECT_EQ(zoneLog.Count("trigger enter", other), 0) << other;
    EXPECT_TRUE(slabLog.events.empty());
    EXPECT_TRUE(deskLog.events.empty());
}

TEST_F(ContactTest, ATriggerNobodyListensToIsHeardOnceAListenerComes) {
    GameObject& zone = TriggerZone();
    Rigidbody& cart = DynamicBox("Cart", Vector3(0.0f, 1.0f, 0.0f), Vector3(0.5f));
    cart.SetKinematic(true);
    Step(5);
    // Nothing heard the cart come in; the first listener hears it enter, then stay.
    ContactLog& zoneLog = Listen(zone);
    Step(3);
    EXPECT_EQ(zoneLog.Count("trigger enter", "Cart"), 1);
    EXPECT_GE(zoneLog.Count("trigger stay", "Cart"), 1);
    // Puts the cart's near side at 4.75, well past the zone's edge at 1, in a single jump.
    cart.transform().Translate(Vector3(5.0f, 0.0f, 0.0f), Space::World);
    Step(2);
    EXPECT_EQ(zoneLog.Count("trigger exit", "Cart"), 1);
}

TEST_F(ContactTest, KinematicBodiesAtRestSleepWithoutLosingWhatTheyTouch) {
    Floor();
    GameObject& zone = TriggerZone();
    ContactLog& zoneLog = Listen(zone);
    // Its right face is at -0.25 and the crate's left face at -0.05, so the two start 0.2 apart
    // and the crate is not touched while both settle.
    Rigidbody& pusher = DynamicBox("Pusher", Vector3(-0.5f, 0.25f, 0.0f), Vector3(0.5f));
    pusher.SetKinematic(true);
    Rigidbody& crate = DynamicBox("Crate", Vector3(0.2f, 0.25f, 0.0f), Vector3(0.5f));
    Step(30);
    // standing still: asleep, and still inside the zone every step
    EXPECT_TRUE(pusher.IsSleeping());
    const int stays = zoneLog.Count("trigger stay", "Pusher");
    Step(10);
    // One stay for each of the ten steps although the body sleeps, so trigger overlaps cannot be
    // tied to awake bodies alone.
    EXPECT_EQ(zoneLog.Count("trigger stay", "Pusher"), stays + 10);
    // moved, it pushes the crate; stopped, the crate is not pushed on by a velocity it no longer has
    for (int i = 0; i < 10; ++i) {
        // Ten moves of 0.05 bring the pusher's right face to 0.25, which puts the centre of a
        // crate 0.5 wide at 0.5 or beyond. The pusher itself stops at x = 0, still inside the
        // zone, so no exit may follow.
        pusher.transform().Translate(Vector3(0.05f, 0.0f, 0.0f), Space::World);
        Step();
    }
    EXPECT_GT(crate.transform().position().x, 0.4f);
    // Gives the crate time to slide to a halt before its resting place is noted.
    Step(60);
    EXPECT_TRUE(pusher.IsSleeping());
    EXPECT_NEAR(Math::Magnitude(pusher.velocity()), 0.0f, 1e-4f);
    const float rested = crate.transform().position().x;
    Step(30);
    EXPECT_NEAR(crate.transform().position().x, rested, 1e-3f);
    EXPECT_EQ(zoneLog.Count("trigger exit", "Pusher"), 0);
}

TEST_F(ContactTest, ACollisionCarriesPointsNormalImpulseAndRelativeVelocity) {
    GameObject& floor = Floor();
    Rigidbody& ball = Ball("Ball", Vector3(0.0f, 1.0f, 0.0f), 0.25f, 2.0f);
    ContactLog& ballLog = Listen(ball.gameObject());
    ContactLog& floorLog = Listen(floor);
    Step(60);
    ASSERT_GE(ballLog.Count("enter"), 1);
    // Refers into the recorder's vector, which grows with each event. It stays valid because no
    // step runs after this point; the same goes for the floor's entry below.
    const Collision& hit = ballLog.events.front().collision;
    EXPECT_EQ(ballLog.events.front().kind, "enter");
    EXPECT_EQ(hit.gameObject, &floor);
    EXPECT_EQ(hit.collider, floor.GetComponent<BoxCollider>());
    // The floor has a collider but no body, so only the floor's side of the contact can name one.
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_GE(hit.contactCount(), 1);
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3f);  // from the floor towards the ball
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.1f);
    EXPECT_EQ(hit.contacts[0].thisCollider, ball.GetComponent<SphereCollider>());
    // It fell 0.75 m: about 3.8 m/s, stopped by an upward impulse of about its momentum.
    EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 0.75f), 0.3f);
    // Mass 2 times about 3.84 m/s gives roughly 7.7; the wide tolerance leaves room for how the
    // solver spreads the stop over steps.
    EXPECT_NEAR(hit.impulse.y, 2.0f * hit.relativeVelocity.y, 1.0f);
    // The floor hears of it too, the other way round.
    ASSERT_GE(floorLog.Count("enter", "Ball"), 1);
    const Collision& seen = floorLog.events.front().collision;
    EXPECT_EQ(seen.rigidbody, &ball);
    EXPECT_NEAR(seen.contacts[0].normal.y, -1.0f, 1e-3f);
    EXPECT_NEAR(seen.relativeVelocity.y, -hit.relativeVelocity.y, 1e-4f);
    EXPECT_GT(ballLog.Count("stay"), 10);
    EXPECT_EQ(ballLog.Count("exit"), 0);
}

TEST_F(ContactTest, CallbacksReachTheBodysObjectFromAChildCollider) {
    Floor();
    GameObject& crate = Make("Crate", Vector3(0.0f, 1.0f, 0.0f));
    // The only collider sits on the child while the body is on the parent. The contact must reach
    // both objects, once each.
    GameObject& lid = Make("Lid", Vector3(0.0f, -0.2f, 0.0f), Vector3(0.0f), &crate.transform());
    lid.AddComponent<BoxCollider>().SetSize(Vector3(0.6f, 0.2f, 0.6f));
    crate.AddComponent<Rigidbody>();
    ContactLog& crateLog = Listen(crate);
    ContactLog& lidLog = Listen(lid);
    Step(60);
    EXPECT_EQ(crateLog.Count("enter", "Floor"), 1);
    EXPECT_EQ(lidLog.Count("enter", "Floor"), 1);
}

TEST_F(ContactTest, ATriggerOnABodyRidesWithItAndReportsToIt) {
    Floor();
    GameObject& marker = StaticBox("Marker", Vector3(0.0f, 0.05f, 0.0f), Vector3(0.2f, 0.1f, 0.2f));
    Rigidbody& crate = DynamicBox("Crate", Vector3(0.0f, 2.0f, 0.0f), Vector3(0.4f));
    GameObject& reach = Make("Reach", Vector3(0.0f, -0.3f, 0.0f), Vector3(0.0f), &crate.transform());
    // The sphere's centre is 0.3 below the crate's and its underside 0.4 below, so it reaches past
    // the crate's bottom face at 0.2 and meets the marker first.
    reach.AddComponent<SphereCollider>().SetRadius(0.1f);
    reach.GetComponent<SphereCollider>()->SetTrigger(true);
    ContactLog& crateLog = Listen(crate.gameObject());
    ContactLog& markerLog = Listen(marker);
    Step(80);
    EXPECT_EQ(reach.GetComponent<Collider>()->attachedRigidbody(), &crate);
    EXPECT_EQ(crateLog.Count("trigger enter", "Marker"), 1);
    // The trigger callback hands over the collider, so the marker hears the name of the child that
    // carries it, not of the crate.
    EXPECT_EQ(markerLog.Count("trigger enter", "Reach"), 1);
    // The marker's top is at 0.1 and the crate's half size 0.2, giving 0.3. Resting on the sphere
    // instead would hold it at 0.5.
    EXPECT_NEAR(crate.worldCenterOfMass().y, 0.3f, 0.01f);  // the trigger adds no mass and holds nothing up
}

TEST_F(ContactTest, RestingBodiesStayInContactWhileAsleepWithoutStayCallbacks) {
    Floor();
    Rigidbody& box = DynamicBox("Crate", Vector3(0.0f, 0.26f, 0.0f), Vector3(0.5f));
    ContactLog& log = Listen(box.gameObject());
    Step(200);
    ASSERT_TRUE(box.IsSleeping());
    const int stays = log.Count("stay");
    Step(20);
    // Unlike the trigger case above, sleep silences the stays, yet the contact is not ended: no
    // exit arrives and no second contact begins.
    EXPECT_EQ(log.Count("stay"), stays);
    EXPECT_THAT(log.Kinds(), ElementsAre("enter"));
    EXPECT_EQ(physics.contactsBegun(), 1);
}

// A body knocked over or shoved along the floor rocks on its edges and corners, lifting off by a
// hair for a step or two between touches: that contact never ended, and is begun once. Apart for
// longer, as a bounce is, it ends, and the next touch is a contact of its own.
TEST_F(ContactTest, ABodyApartFromTheFloorForAMomentKeepsItsContactWithIt) {
    Floor();
    const int kept = ContactTracker::kPartingSteps;
    const int apartFor[] = {1, kept, kept + 1, 10};
    std::vector<Rigidbody*> bodies;
    std::vector<ContactLog*> bodyLogs;
    for (std::size_t i = 0; i < std::size(apartFor); ++i) {
        Rigidbody& box = DynamicBox("Box " + std::to_string(apartFor[i]), Vector3(i * 2.0f, 0.25f, 0.0f),
                                    Vector3(0.5f), 0.4f);
        box.SetUseGravity(false);
        bodies.push_back(&box);
        bodyLogs.push_back(&Listen(box.gameObject()));
    }
    Step(5);
    for (std::size_t i = 0; i < bodies.size(); ++i)
        ASSERT_EQ(bodyLogs[i]->Count("enter", "Floor"), 1) << "resting on the floor";
    for (std::size_t i = 0; i < bodies.size(); ++i)
        bodies[i]->transform().SetPosition(Vector3(i * 2.0f, 0.4f, 0.0f));  // lifted clear of the floor
    for (int step = 1; step <= 10; ++step) {
        Step();
        for (std::size_t i = 0; i < bodies.size(); ++i)
            if (step == apartFor[i]) bodies[i]->transform().SetPosition(Vector3(i * 2.0f, 0.25f, 0.0f));
    }
    Step(10);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(bodies[i]->gameObject().name());
        const bool lasted = apartFor[i] <= kept;
        EXPECT_EQ(bodyLogs[i]->Count("enter", "Floor"), lasted ? 1 : 2);
        EXPECT_EQ(bodyLogs[i]->Count("exit", "Floor"), lasted ? 0 : 1);
    }
}

TEST_F(ContactTest, CallbacksMayDeactivateDestroyAndFlipWhatTheyTouch) {
    Floor();
    Rigidbody& first = Ball("Deactivates its target", Vector3(0.0f, 0.5f, 0.0f), 0.2f);
    // Lies right under the first ball, with its top at 0.2, so that ball's one action is spent on
    // the target and not on the floor.
    Rigidbody& target = DynamicBox("Target", Vector3(0.0f, 0.1f, 0.0f), Vector3(0.2f));
    first.gameObject().AddComponent<OnFirstContact>().action = [](const Collision& collision) {
        collision.gameObject->SetActive(false);
    };
    Rigidbody& second = Ball("Destroys itself", Vector3(3.0f, 0.5f, 0.0f), 0.2f);
    second.gameObject().AddComponent<OnFirstContact>().action = [&](const Collision&) {
        // The object is still used after asking for its destruction, so it has to last at least
        // until the callback returns. It must be gone from the world by the end of the steps.
        Destroy(second.gameObject());
        second.transform().SetParent(nullptr);
    };
    Rigidbody& third = Ball("Turns kinematic", Vector3(6.0f, 0.5f, 0.0f), 0.2f);
    Vector3 stopped(0.0f);
    third.gameObject().AddComponent<OnFirstContact>().action = [&](const Collision&) {
        third.SetKinematic(true);
        stopped = third.transform().position();
    };
    ContactLog& firstLog = Listen(first.gameObject());
    ContactLog& targetLog = Listen(target.gameObject());
    Step(80);
    // The deactivated target heard nothing after its contact; the ball heard it leave.
    EXPECT_FALSE(target.gameObject().activeSelf());
    // An inactive object gets no callbacks, so the end of the contact is told to the ball's side
    // alone.
    EXPECT_EQ(targetLog.Count("exit"), 0);
    EXPECT_EQ(firstLog.Count("enter", "Target"), 1);
    EXPECT_EQ(firstLog.Count("exit", "Target"), 1);
    EXPECT_EQ(world.Find("Destroys itself"), nullptr);
    EXPECT_TRUE(third.isKinematic());
    EXPECT_NEAR(stopped.y, 0.2f, 0.02f);
    // Compared exactly: once kinematic, the ball must not be moved by the rest of that step or by
    // later ones.
    EXPECT_EQ(third.transform().position(), stopped);
}

TEST_F(ContactTest, TheReportCountsBodiesAndContactsBegun) {
    Floor();
    Ball("A", Vector3(0.0f, 0.5f, 0.0f), 0.2f);
    Ball("B", Vector3(2.0f, 0.5f, 0.0f), 0.2f);
    Step(60);
    nlohmann::json report;
    world.WriteReport(report);
    // The floor has no body, so only the balls count. Comparing the whole object means an added
    // key in the physics report fails this test too.
    EXPECT_EQ(report["physics"], (nlohmann::json{{"bodies", 2}, {"contacts_begun", 2}}));
}

}  // namespace
}  // namespace compline::testing
