/*
 * Exercises a navigation system on a loaded test level: the tiled graph it builds, nearest-point
 * and path queries, cuts that close ground at run time, and the cache file that spares a second
 * build. Each fixture test begins with a load into an empty temporary folder, so its graph is
 * freshly built and a cache file is left behind. Positions become nodes through a nearest query,
 * and nodes feed the reachability checks. A cut can make earlier nodes stale, and its changes show
 * only after a forced update or a run frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/nav/NavCache.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavmeshCut.h"
#include "tests/platform/nav/NavTestSupport.h"

namespace compline {
namespace {
using namespace testing_nav;

// Records a failure without stopping the test when nothing is near, then hands back a default
// node. Queries treat that node as neither walkable nor connected, so a missed lookup can't pass
// for a route.
NavNode NodeAt(const NavigationSystem& navigation, const Vector3& position) {
    const std::optional<NavHit> hit = navigation.Nearest(position);
    EXPECT_TRUE(hit.has_value()) << position.x << ", " << position.y << ", " << position.z;
    return hit ? hit->node : NavNode{};
}

class NavTestScene : public ::testing::Test {
protected:
    void SetUp() override { nav.LoadNavTest(); }

    // Looks both nodes up on every call instead of keeping them: a cut makes earlier nodes stale,
    // and a stored one would answer for a mesh that is gone.
    bool Connected(const Vector3& a, const Vector3& b) const {
        return nav.navigation->IsPathPossible(NodeAt(*nav.navigation, a), NodeAt(*nav.navigation, b));
    }
    NavmeshCut& DoorwayCut() { return *nav.Object("Doorway cut").GetComponent<NavmeshCut>(); }

    // Declared before nav, whose initialiser reads this path; members are destroyed in reverse, so
    // the folder also outlasts the world that uses it.
    TemporaryFolder cache;
    NavWorld nav{cache.path()};
};

TEST_F(NavTestScene, BuildsATiledGraphAndReportsIt) {
    const NavigationSystem& navigation = *nav.navigation;
    ASSERT_TRUE(navigation.hasGraph());
    EXPECT_GT(navigation.tileCount(), 4);
    EXPECT_GT(navigation.polygonCount(), navigation.tileCount());
    EXPECT_FALSE(navigation.fromCache());

    nlohmann::json report = nlohmann::json::object();
    nav.world.WriteReport(report);
    ASSERT_TRUE(report.contains("nav"));
    EXPECT_EQ(report["nav"]["tiles"], navigation.tileCount());
    EXPECT_EQ(report["nav"]["polys"], navigation.polygonCount());
    EXPECT_EQ(report["nav"]["from_cache"], false);
    EXPECT_GE(report["nav"]["build_ms"].get<double>(), 0.0);
}

TEST_F(NavTestScene, PathsClimbTheStairsButNeverReachTheIsland) {
    const NavigationSystem& navigation = *nav.navigation;
    EXPECT_TRUE(Connected(NavTest::kRoomA, NavTest::kUpperFloor));
    EXPECT_TRUE(Connected(NavTest::kRoomA, NavTest::kRoomB));
    EXPECT_FALSE(Connected(NavTest::kRoomA, NavTest::kIsland));
    EXPECT_FALSE(Connected(NavTest::kUpperFloor, NavTest::kIsland));

    const NavPath up = navigation.FindPath(NavTest::kRoomA, NavTest::kUpperFloor);
    ASSERT_EQ(up.status, NavPathStatus::Complete) << up.error;
    ASSERT_GE(up.corners.size(), 2u);
    EXPECT_NEAR(up.corners.front().y, 0.0f, 0.1f);
    EXPECT_NEAR(up.corners.back().x, NavTest::kUpperFloor.x, 0.05f);
    EXPECT_NEAR(up.corners.back().y, 3.0f, 0.1f);
    // The way up is the stairs, which start at x = 2 along the north wall of room A.
    bool climbsTheStairs = false;
    // One corner on the strip along the north wall is enough: a corner at (3, 1, 8.5) would count,
    // one at (3, 0, 5) would not.
    for (const Vector3& corner : up.corners)
        climbsTheStairs |= corner.z > 7.9f && corner.x < 7.5f;
    EXPECT_TRUE(climbsTheStairs);
    EXPECT_GT(up.Length(), Math::Distance(NavTest::kRoomA, NavTest::kUpperFloor));

    // Towards the island a path only gets as near as the ground floor's edge.
    const NavPath across = navigation.FindPath(NavTest::kRoomA, NavTest::kIsland);
    // Partial is not Failed: the goal lies on the mesh but can't be reached, so the corners lead
    // as near as they can. A goal with no mesh near it gives Failed and no corners.
    EXPECT_EQ(across.status, NavPathStatus::Partial);
    ASSERT_FALSE(across.corners.empty());
    EXPECT_LT(across.corners.back().x, 18.0f);
}

TEST_F(NavTestScene, AnEnabledCutClosesTheDoorwayButKeepsItsPolygons) {
    NavigationSystem& navigation = *nav.navigation;
    // NodeFilter::All also finds polygons that are closed to walking. The node is kept, to be
    // asked about again once the cut has changed the mesh under it.
    const std::optional<NavHit> open = navigation.Nearest(NavTest::kDoorway, NodeFilter::All);
    ASSERT_TRUE(open);
    EXPECT_TRUE(navigation.IsWalkable(open->node));
    const std::uint64_t versionBefore = navigation.version();

    NavmeshCut& cut = DoorwayCut();
    cut.SetEnabled(true);
    // Applies the cut at once; enabling it alone would leave the mesh as it was until a frame
    // runs.
    cut.ForceUpdate();
    EXPECT_GT(navigation.version(), versionBefore);
    EXPECT_FALSE(Connected(NavTest::kRoomA, NavTest::kRoomB));
    EXPECT_EQ(navigation.FindPath(NavTest::kRoomA, NavTest::kRoomB).status, NavPathStatus::Partial);
    // The polygon under the cut is still found, not walkable; the node from before went stale.
    const std::optional<NavHit> cutHit = navigation.Nearest(NavTest::kDoorway, NodeFilter::All);
    ASSERT_TRUE(cutHit);
    EXPECT_FALSE(navigation.IsWalkable(cutHit->node));
    EXPECT_LT(Math::Distance(cutHit->point, NavTest::kDoorway), 0.05f);
    EXPECT_FALSE(navigation.IsWalkable(open->node));
    // A node that is not walkable has no path even to itself, so equal ends are no shortcut to
    // true.
    EXPECT_FALSE(navigation.IsPathPossible(cutHit->node, cutHit->node));
    // Among walkable nodes only, the nearest lies outside the cut's rectangle (1 m across), and an
    // agent's radius (0.3) further off, as it would from a wall.
    const std::optional<NavHit> walkableHit = navigation.Nearest(NavTest::kDoorway, NodeFilter::Walkable);
    ASSERT_TRUE(walkableHit);
    EXPECT_TRUE(navigation.IsWalkable(walkableHit->node));
    // Half the 1 m rectangle plus the radius puts the edge 0.8 m away along x; with 0.1 m of slack
    // for the mesh's resolution, anything over 0.7 m passes.
    EXPECT_GT(std::fabs(walkableHit->point.x - NavTest::kDoorway.x), 0.5f + 0.3f - 0.1f);

    // A cut of no size cuts nothing, and its ground comes back as it was built.
    const int polygonsCut = navigation.polygonCount();
    cut.rectangleSize = Vector2(0.0f);
    cut.ForceUpdate();
    EXPECT_TRUE(Connected(NavTest::kRoomA, NavTest::kRoomB));
    EXPECT_NE(navigation.polygonCount(), polygonsCut);

    // Changes without a forced update land after the frame's updates; so does a destroyed cut.
    cut.rectangleSize = Vector2(1.0f, 1.2f);
    // The new size is set but no frame has run, so the mesh without the cut still answers.
    EXPECT_TRUE(Connected(NavTest::kRoomA, NavTest::kRoomB));
    nav.Run(1.0f / 60.0f);
    EXPECT_FALSE(Connected(NavTest::kRoomA, NavTest::kRoomB));
    Destroy(cut.gameObject());
    nav.Run(2.0f / 60.0f);
    EXPECT_TRUE(Connected(NavTest::kRoomA, NavTest::kRoomB));
}

TEST_F(NavTestScene, ACutThatSwingsBackAndForthClosesAndOpensTheDoorwayEveryTime) {
    // A door's cut comes back to the same places: each time the doorway closes and opens as the
    // first time, whether the tiles are built anew or were built before.
    NavigationSystem& navigation = *nav.navigation;
    NavmeshCut& cut = DoorwayCut();
    // A copy, so every swing returns to exactly the same centre; adding and subtracting offsets
    // would let rounding errors creep in.
    const Vector3 inTheDoorway = cut.center;
    for (int swing = 0; swing < 3; ++swing) {
        cut.center = inTheDoorway;
        cut.SetEnabled(true);
        cut.ForceUpdate();
        EXPECT_FALSE(Connected(NavTest::kRoomA, NavTest::kRoomB)) << swing;
        // Half the way from the doorway to room A, with the cut still enabled: the doorway opens
        // because the cut moved, not because it was switched off.
        cut.center = inTheDoorway + (NavTest::kRoomA - NavTest::kDoorway) * 0.5f;  // swung into a room
        cut.ForceUpdate();
        EXPECT_TRUE(Connected(NavTest::kRoomA, NavTest::kRoomB)) << swing;
        cut.SetEnabled(false);
        cut.ForceUpdate();
        EXPECT_TRUE(Connected(NavTest::kRoomA, NavTest::kRoomB)) << swing;
        EXPECT_TRUE(navigation.IsWalkable(navigation.Nearest(NavTest::kDoorway, NodeFilter::All)->node))
            << swing;
    }
}

TEST_F(NavTestScene, AForcedUpdateAppliesItsOwnCutAndLeavesTheOthersToTheFrame) {
    GameObject& blocker = nav.world.activeScene().CreateGameObject("Stairs blocker");
    blocker.transform().SetPosition(Vector3(4.5f, 1.5f, 8.75f));
    NavmeshCut& stairs = blocker.AddComponent<NavmeshCut>();
    stairs.rectangleSize = Vector2(1.0f, 2.0f);
    stairs.height = 4.0f;
    NavmeshCut& doorway = DoorwayCut();
    stairs.SetEnabled(true);
    doorway.SetEnabled(true);
    doorway.ForceUpdate();
    EXPECT_FALSE(Connected(NavTest::kRoomA, NavTest::kRoomB));
    // The stairs' cut is enabled by now and still has no effect: forcing one cut must not apply
    // another's pending change.
    EXPECT_TRUE(Connected(NavTest::kRoomA, NavTest::kUpperFloor));
    nav.Run(1.0f / 60.0f);
    EXPECT_FALSE(Connected(NavTest::kRoomA, NavTest::kUpperFloor));
}

TEST_F(NavTestScene, TheFloorUnderASolidIsNotARoomOfItsOwn) {
    // Under the top of the stairs and inside a tall cupboard the floor has head room, but it lies
    // inside a solid: the nearest walkable ground is outside it, or on its top.
    GameObject& cupboard = nav.world.activeScene().CreateGameObject("Cupboard");
    cupboard.transform().SetPosition(Vector3(15.0f, 1.25f, 6.0f));
    cupboard.transform().SetEulerAngles(Vector3(0.0f, 30.0f, 0.0f));
    cupboard.AddComponent<NavMeshSource>().size = Vector3(2.5f, 2.5f, 2.5f);
    ASSERT_TRUE(nav.navigation->Build(nav.world.activeScene()));
    struct Inside {
        Vector3 floor;
        float top;
    };
    for (const Inside& inside : {Inside{{15.0f, 0.0f, 6.0f}, 2.5f}, Inside{{6.0f, 0.0f, 8.75f}, 2.4f}}) {
        const std::optional<NavHit> hit = nav.navigation->Nearest(inside.floor);
        ASSERT_TRUE(hit);
        const float across = std::hypot(hit->point.x - inside.floor.x, hit->point.z - inside.floor.z);
        // Either outcome is good: on top, no more than 0.3 m below the given height, or over 0.8 m
        // to the side. For the cupboard that means above 2.2, or away from its centre, whose
        // nearest side is 1.25 m off.
        EXPECT_TRUE(hit->point.y > inside.top - 0.3f || across > 0.8f)
            << hit->point.x << ", " << hit->point.y << ", " << hit->point.z;
    }
}

TEST_F(NavTestScene, QueriesRefuseNonFiniteAndFarAwayPositions) {
    const NavigationSystem& navigation = *nav.navigation;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    for (const Vector3& bad : {Vector3(nan, 0.0f, 3.0f), Vector3(3.0f, infinity, 3.0f),
                               Vector3(100.0f, 0.0f, 100.0f), Vector3(3.0f, -20.0f, 3.0f)}) {
        SCOPED_TRACE(testing::Message() << bad.x << ", " << bad.y << ", " << bad.z);
        EXPECT_FALSE(navigation.Nearest(bad, NodeFilter::All));
        const NavPath path = navigation.FindPath(NavTest::kRoomA, bad);
        EXPECT_EQ(path.status, NavPathStatus::Failed);
        EXPECT_FALSE(path.error.empty());
        EXPECT_TRUE(path.corners.empty());
    }
    EXPECT_FALSE(navigation.IsWalkable(NavNode{}));
    EXPECT_FALSE(navigation.IsPathPossible(NavNode{}, NavNode{}));
    EXPECT_FALSE(navigation.IsWalkable(NavNode{0xFFFFFFFFu}));
}

TEST_F(NavTestScene, ASecondLoadOfTheSameLevelComesFromTheCache) {
    const NavPath built = nav.navigation->FindPath(NavTest::kRoomA, NavTest::kUpperFloor);
    const int polygons = nav.navigation->polygonCount();

    NavWorld again(cache.path());
    again.LoadNavTest();
    EXPECT_TRUE(again.navigation->fromCache());
    EXPECT_EQ(again.navigation->polygonCount(), polygons);
    // Compared exactly, without a tolerance: a graph read from the cache has to give the same
    // corners as the built one.
    EXPECT_EQ(again.navigation->FindPath(NavTest::kRoomA, NavTest::kUpperFloor).corners, built.corners);

    // A moved island is another level: it builds again, and the new one is reachable... not.
    again.Object("Island").transform().SetPosition(Vector3(30.0f, -0.1f, 5.0f));
    // The folder still holds the file for the old geometry, which no longer matches, so this call
    // has to build instead of read.
    ASSERT_TRUE(again.navigation->Build(again.world.activeScene()));
    EXPECT_FALSE(again.navigation->fromCache());
    EXPECT_TRUE(again.navigation->Nearest(Vector3(30.0f, 0.0f, 5.0f)));
    EXPECT_FALSE(again.navigation->Nearest(NavTest::kIsland));
}

// One way to spoil a cache file; apply edits the bytes in place. A plain function pointer will do
// because the lambdas capture nothing.
struct Damage {
    const char* name;
    void (*apply)(std::vector<char>& bytes);
};

TEST_F(NavTestScene, ADamagedCacheFileIsBuiltAgainAndReplaced) {
    std::filesystem::path file;
    // The loop keeps the last entry it sees, so the test counts on the fixture's one load having
    // left a single file here.
    for (const auto& entry : std::filesystem::directory_iterator(cache.path()))
        file = entry.path();
    ASSERT_FALSE(file.empty());
    std::vector<char> good;
    {
        std::ifstream in(file, std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Keeps the damages below distinct: with more than 200 bytes the half mark lies past 48, and
    // offsets 0, 16 and 40 all exist.
    ASSERT_GT(good.size(), 200u);
    const int polygons = nav.navigation->polygonCount();

    const Damage damages[] = {
        {"empty", [](std::vector<char>& bytes) { bytes.clear(); }},
        {"cut short", [](std::vector<char>& bytes) { bytes.resize(bytes.size() / 2); }},
        {"header only", [](std::vector<char>& bytes) { bytes.resize(48); }},
        {"one byte changed", [](std::vector<char>& bytes) { bytes[bytes.size() / 2] ^= 0x40; }},
        {"another magic", [](std::vector<char>& bytes) { bytes[0] = 'X'; }},
        {"another key", [](std::vector<char>& bytes) { bytes[16] ^= 0x01; }},
        {"longer", [](std::vector<char>& bytes) { bytes.insert(bytes.end(), 64, '\0'); }},
        {"tile count raised", [](std::vector<char>& bytes) { bytes[40] = static_cast<char>(bytes[40] + 1); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        std::vector<char> bytes = good;
        damage.apply(bytes);
        {
            // The old contents are dropped first, so the shortened cases keep no tail, and leaving
            // the block flushes and closes the file before the next load reads it.
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        // Capturing starts before the load so that its message about the cache is caught; the
        // count is taken before the third world loads.
        LogCapture log;
        NavWorld again(cache.path());
        again.LoadNavTest();
        EXPECT_FALSE(again.navigation->fromCache());
        EXPECT_EQ(again.navigation->polygonCount(), polygons);
        EXPECT_EQ(log.CountContaining("navigation cache"), 1);
        // The build wrote a good file again.
        NavWorld third(cache.path());
        third.LoadNavTest();
        EXPECT_TRUE(third.navigation->fromCache());
    }
}

TEST(NavGraph, ASceneWithoutWalkableGeometryHasNoGraph) {
    TemporaryFolder cache;
    NavWorld nav(cache.path());
    GameObject& agent = nav.world.activeScene().CreateGameObject("Agent");
    EXPECT_FALSE(nav.navigation->Build(nav.world.activeScene()));
    EXPECT_FALSE(nav.navigation->hasGraph());
    EXPECT_FALSE(nav.navigation->Nearest(agent.transform().position(), NodeFilter::All));
    const NavPath path = nav.navigation->FindPath(Vector3(0.0f), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(path.status, NavPathStatus::Failed);
    EXPECT_NE(path.error.find("no navigation graph"), std::string::npos);
    nlohmann::json report = nlohmann::json::object();
    nav.world.WriteReport(report);
    EXPECT_FALSE(report.contains("nav"));
    // A build that yields no graph writes no file, so a later load can't pick up an empty result
    // from the cache.
    EXPECT_TRUE(std::filesystem::is_empty(cache.path()));
}

struct SettingsCase {
    const char* section;
    const char* error;  // empty when the section is good
};

TEST(NavGraph, TheNavigationSettingsSectionIsReadAndChecked) {
    const SettingsCase cases[] = {
        {R"({"agentRadius": 0.5, "tileSize": 32, "queryExtents": [1, 2, 1]})", ""},
        {R"({"agentRadius": -1})", "agentRadius"},
        {R"({"agentSlope": "steep"})", "agentSlope"},
        {R"({"tileSize": 32.5})", "tileSize"},
        {R"({"queryExtents": [1, 2]})", "queryExtents"},
        {R"({"agentRaduis": 0.3})", "unknown key 'agentRaduis'"},
        {R"([0.3])", "expected an object"},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.section);
        NavSettings settings;
        std::string error;
        // Each section is valid JSON, so parse does not throw and a refusal comes from ReadJson
        // itself.
        const bool read = settings.ReadJson(nlohmann::json::parse(c.section), error);
        if (*c.error == '\0') {
            ASSERT_TRUE(read) << error;
            EXPECT_EQ(settings.agentRadius, 0.5f);
            EXPECT_EQ(settings.tileSize, 32);
            EXPECT_EQ(settings.cellHeight, settings.cellSize * 0.5f);
            EXPECT_EQ(settings.queryExtents, Vector3(1.0f, 2.0f, 1.0f));
        } else {
            EXPECT_FALSE(read);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            // A refused section leaves the settings at their defaults, so a caller is not left
            // with a half-read set.
            EXPECT_EQ(settings, NavSettings{});
        }
    }
}

TEST_F(NavTestScene, TheScenesSettingsBuildItsGraph) {
    const NavSettings& settings = nav.navigation->settings();
    EXPECT_EQ(settings.tileSize, 48);
    EXPECT_EQ(settings.agentRadius, 0.3f);
    // Eroded by the agent's radius: the ground floor ends 0.3 inside its 18 m edge.
    const std::optional<NavHit> edge = nav.navigation->Nearest(Vector3(18.5f, 0.0f, 2.0f));
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge->point.x, 17.7f, 0.11f);
}

}  // namespace
}  // namespace compline
