/*
 * Runs agents through the nav_test scene in frames of 1/60 s and checks where they stand, which
 * paths they were given and what was logged. The fixture loads the scene with a fresh cache folder
 * for each test, and CountingAgent counts the callbacks that NavAgent makes. Most tests place an
 * agent by its feet, set a destination, run some seconds and then compare. The last test does
 * without the fixture, since it needs a world with no scene loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Transform.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavmeshCut.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/nav/NavTestSupport.h"

namespace compline {
namespace {
using namespace testing_nav;

// Where an agent stands, seen from above: its feet follow the graph's surface, which Recast puts
// within a cell's height of the floor.
Vector2 Across(const Vector3& position) {
    return Vector2(position.x, position.z);
}

// An agent that counts what it hears of its paths.
class CountingAgent final : public NavAgent {
public:
    int pathsComputed = 0;
    int pathsFound = 0;
    int arrivals = 0;

protected:
    // Called for failed results as well as found ones, which is why the two counts are kept apart.
    void OnPathComplete(const NavPath& computed) override {
        ++pathsComputed;
        if (computed.found()) ++pathsFound;
        // The agent's own handling has run: the path is the one in use.
        EXPECT_EQ(&computed, &path());
    }
    void OnTargetReached() override { ++arrivals; }
};

class NavAgentTest : public ::testing::Test {
protected:
    void SetUp() override { nav.LoadNavTest(); }

    // Takes the position of the feet. The object's own position is its pivot, 0.9 above them, so
    // the lift below and pivotHeight have to agree or feet() would be off by the difference.
    CountingAgent& AddAgent(const Vector3& feet) {
        GameObject& body = nav.world.activeScene().CreateGameObject("Walker");
        body.transform().SetPosition(feet + Vector3(0.0f, 0.9f, 0.0f));
        CountingAgent& agent = body.AddComponent<CountingAgent>();
        agent.pivotHeight = 0.9f;
        agent.maxSpeed = 2.0f;
        return agent;
    }

    TemporaryFolder cache;
    NavWorld nav{cache.path()};
};

TEST_F(NavAgentTest, WalksUpTheStairsAndArrivesOnce) {
    CountingAgent& agent = AddAgent(NavTest::kRoomA);
    agent.SetDestination(NavTest::kUpperFloor);
    EXPECT_TRUE(agent.pathPending());
    // At 2 m/s this allows up to 30 m of walking. The time left over after arriving shows that
    // arrival is reported once and not on every frame spent at the end.
    nav.Run(15.0f);
    EXPECT_TRUE(agent.reachedEndOfPath());
    EXPECT_EQ(agent.arrivals, 1);
    const Vector3 feet = agent.feet();
    EXPECT_LT(Math::Distance(feet, NavTest::kUpperFloor), agent.endReachedDistance + 0.05f);
    EXPECT_NEAR(feet.y, 3.0f, 0.1f);
    EXPECT_TRUE(agent.isGrounded());
    // Paths came at the repath interval of 0.5 s while it walked, and every one was found.
    EXPECT_GE(agent.pathsComputed, 6);
    EXPECT_EQ(agent.pathsFound, agent.pathsComputed);
    EXPECT_FALSE(agent.pathPending());
}

TEST_F(NavAgentTest, WalksAtItsMaximumSpeedAndTurnsAtItsTurningSpeed) {
    // Facing +Z, sent along +X across the room: a quarter turn at 90 degrees per second.
    CountingAgent& agent = AddAgent(Vector3(1.0f, 0.0f, 2.0f));
    agent.rotationSpeed = 90.0f;
    agent.maxSpeed = 1.5f;
    agent.SetDestination(Vector3(8.0f, 0.0f, 2.0f));
    // One frame to get the path and start turning, so that the distance below is measured from an
    // agent already under way.
    nav.Run(1.0f / 60.0f);
    const Vector3 start = agent.feet();
    nav.Run(0.5f);
    // 31 frames have passed, each turning 90 / 60 = 1.5 degrees: 46.5 in all.
    EXPECT_NEAR(Math::Angle(agent.transform().forward(), Vectors::forward), 45.0f + 1.5f, 2.0f);
    nav.Run(1.5f);
    EXPECT_NEAR(agent.transform().eulerAngles().y, 90.0f, 0.5f);
    // 0.5 s and 1.5 s at 1.5 m/s make 3 m. The agent does not slow down while it is still turning.
    EXPECT_NEAR(agent.feet().x - start.x, 1.5f * (2.0f), 0.05f);
    EXPECT_NEAR(Math::Magnitude(agent.velocity()), 1.5f, 1e-4f);
}

TEST_F(NavAgentTest, WithMovementOffItPlansButStaysAndResumesWhenOn) {
    CountingAgent& agent = AddAgent(NavTest::kRoomA);
    agent.canMove = false;
    agent.SetDestination(NavTest::kRoomB);
    const Vector3 start = agent.feet();
    nav.Run(1.0f);
    // Planning goes on at the repath interval even though nothing moves.
    EXPECT_GE(agent.pathsFound, 2);
    EXPECT_EQ(Across(agent.feet()), Across(start));
    agent.canMove = true;
    // Allowed to move but with no speed, it must stand just as still.
    agent.maxSpeed = 0.0f;
    nav.Run(0.5f);
    EXPECT_EQ(Across(agent.feet()), Across(start));
    agent.maxSpeed = 3.0f;
    nav.Run(0.5f);
    // At most 1.5 m can be covered in this time, so more than 1 m means it set off almost at once.
    EXPECT_GT(Math::Distance(agent.feet(), start), 1.0f);
}

TEST_F(NavAgentTest, AClosedCutSendsItAroundNothingAndItStopsShort) {
    CountingAgent& agent = AddAgent(NavTest::kRoomA);
    agent.SetDestination(NavTest::kRoomB);
    // Long enough for the first path, but short of the 0.5 s after which the next would come
    // anyway. The one extra path counted below is therefore due to the cut.
    nav.Run(0.2f);
    const int pathsBefore = agent.pathsComputed;
    NavmeshCut& cut = *nav.Object("Doorway cut").GetComponent<NavmeshCut>();
    cut.SetEnabled(true);
    // The cut is applied after the first frame's updates, so the agent can only react in the
    // second.
    nav.Run(2.0f / 60.0f);
    // The graph changed: a new path at once, which now ends before the doorway.
    EXPECT_EQ(agent.pathsComputed, pathsBefore + 1);
    EXPECT_EQ(agent.path().status, NavPathStatus::Partial);
    nav.Run(10.0f);
    // The cut is 1 m across and centred on x = 10, so its near side lies at 9.5.
    EXPECT_LT(agent.feet().x, 9.6f);
    // The end of a partial path counts as its end, although room B was not reached.
    EXPECT_TRUE(agent.reachedEndOfPath());
}

struct BadDestination {
    const char* name;
    Vector3 destination;
    const char* logged;
};

TEST_F(NavAgentTest, WithoutAPathItStaysPutAndSaysWhyOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const BadDestination cases[] = {
        {"far off the graph", Vector3(60.0f, 0.0f, 60.0f), "off the navigation graph"},
        {"not finite", Vector3(nan, 0.0f, 1.0f), "not finite"},
        {"under the floor", Vector3(3.0f, -30.0f, 3.0f), "off the navigation graph"},
    };
    for (const BadDestination& c : cases) {
        SCOPED_TRACE(c.name);
        CountingAgent& agent = AddAgent(NavTest::kRoomA);
        LogCapture log;
        agent.SetDestination(c.destination);
        const Vector3 start = agent.feet();
        // Long enough for several attempts at 0.5 s apart, which together may log a single line.
        nav.Run(3.0f);
        EXPECT_EQ(Across(agent.feet()), Across(start));
        EXPECT_EQ(agent.pathsFound, 0);
        EXPECT_EQ(log.CountContaining(c.logged), 1);
        EXPECT_EQ(log.lines.size(), 1u);
        // Gone before the next case, so that it does not go on seeking paths while that case
        // counts its lines.
        Destroy(agent.gameObject());
    }
}

TEST_F(NavAgentTest, WithACapsuleItFallsToTheFloorAndWalksOnIt) {
    InstallPhysics(nav.world);
    nav.Object("Ground floor").AddComponent<BoxCollider>().SetSize(Vector3(18.0f, 0.2f, 10.0f));
    // The feet start 0.6 above the floor, so there is a fall to observe before the walk.
    CountingAgent& agent = AddAgent(NavTest::kRoomA + Vector3(0.0f, 0.6f, 0.0f));
    CharacterController& capsule = agent.gameObject().AddComponent<CharacterController>();
    capsule.SetHeight(1.8f);
    capsule.SetRadius(0.3f);
    const Vector3 destination = NavTest::kRoomA + Vector3(4.0f, 0.0f, 0.0f);
    agent.SetDestination(destination);
    // Six frames are too few to fall that far.
    nav.Run(0.1f);
    EXPECT_FALSE(agent.isGrounded());
    nav.Run(4.0f);
    EXPECT_TRUE(agent.isGrounded());
    EXPECT_NEAR(agent.feet().y, 0.0f, capsule.skinWidth + 0.02f);
    // Compared from above only, because the capsule may rest up to its skin width off the floor.
    EXPECT_LT(glm::distance(Across(agent.feet()), Across(destination)), agent.endReachedDistance + 0.05f);
    EXPECT_EQ(agent.arrivals, 1);
}

TEST(NavAgentWithoutGraph, StaysPutInASceneWithoutWalkableGeometry) {
    TemporaryFolder cache;
    NavWorld nav(cache.path());
    GameObject& body = nav.world.activeScene().CreateGameObject("Walker");
    CountingAgent& agent = body.AddComponent<CountingAgent>();
    LogCapture log;
    agent.SetDestination(Vector3(5.0f, 0.0f, 5.0f));
    nav.Run(2.0f);
    EXPECT_EQ(body.transform().position(), Vector3(0.0f));
    // Attempts are repeated without a graph too, but the reason is logged only once.
    EXPECT_GE(agent.pathsComputed, 3);
    EXPECT_EQ(log.CountContaining("no navigation graph"), 1);
}

}  // namespace
}  // namespace compline
