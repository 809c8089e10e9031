/*
 * Most cases here run against one school world, built once before the first of them and shared by
 * all, so what a case moves or switches on stays that way for the cases after it. They read
 * places, navigation, physics, lamps and rendered pictures from that live world and compare them
 * with fixed numbers. If loading failed, each of those cases stops before its body with the stored
 * load error. The last case stands apart: it parses the scene file itself and needs no world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "game/GameComponents.h"
#include "game/flow/ProgressManager.h"
#include "game/nun/NunComponents.h"
#include "game/nun/PositionPlace.h"
#include "game/nun/PositionsController.h"
#include "game/world/LampFlicker.h"
#include "platform/anim/Animation.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/LayerTable.h"
#include "platform/core/World.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavigationSystem.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Image.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/render/Viewpoint.h"
#include "tests/scenarios/SchoolContent.h"

namespace compline {
namespace {

// The school as the game loads it, with its physics, navigation and place registry, drawn into a
// small offscreen picture.
class School : public ::testing::Test {
protected:
    // Runs once for the whole suite. Physics, navigation and the renderer go in before the
    // content, because the loading helper expects a world already put together and runs a frame at
    // its end. The outcome is only stored here, and SetUp turns it into a failure for each case.
    static void SetUpTestSuite() {
        // one folder per process: the test cases may run side by side
        cacheDirectory_ = std::filesystem::temp_directory_path() /
                          ("compline_school_test_nav_" + std::to_string(::getpid()));
        std::filesystem::create_directories(cacheDirectory_);
        RegisterAllComponents(components_);
        world_ = std::make_unique<World>(7);
        InstallPhysics(*world_);
        InstallNavigation(*world_, cacheDirectory_);
        RenderSettings render;
        render.mode = RenderMode::Offscreen;
        render.width = 320;
        render.height = 180;
        render.contentDir = COMPLINE_CONTENT_DIR;
        // A plain pointer to what the installer returned; the fixture never deletes it.
        renderer_ = &InstallRenderer(*world_, render);
        loaded_ = LoadSchoolContent(*world_, components_, loadError_);
    }
    // The world goes first, so its navigation is gone before the cache folder it was given is
    // deleted.
    static void TearDownTestSuite() {
        world_.reset();
        std::filesystem::remove_all(cacheDirectory_);
    }
    // A fatal failure in SetUp makes the framework skip the test body, so no case works on a half
    // loaded world.
    void SetUp() override { ASSERT_TRUE(loaded_) << loadError_; }

    // The picture seen from a viewpoint, after one frame.
    static Image PictureFrom(const std::string& viewpoint) {
        std::string error;
        EXPECT_TRUE(Viewpoint::PlaceMainCamera(*world_, viewpoint, error)) << error;
        Image picture;
        // The callback writes into a local by reference, so the capture has to happen within the
        // Step below, before this function returns. If no frame is delivered, the caller gets a
        // default Image, which is why it checks the width.
        renderer_->CaptureNextFrame([&picture](const Image& image) { picture = image; });
        world_->Step(1.0 / 60.0);
        return picture;
    }

    static inline ComponentRegistry components_;
    static inline std::unique_ptr<World> world_;
    static inline Renderer* renderer_ = nullptr;
    static inline std::filesystem::path cacheDirectory_;
    static inline bool loaded_ = false;
    static inline std::string loadError_;
};

TEST_F(School, EveryPlaceHasOneCentreMarkerAndTheReportCountsThem) {
    const PositionsController* registry = PositionsController::instance;
    ASSERT_NE(registry, nullptr);
    ASSERT_EQ(registry->positions().size(), 26u);
    // With exactly 26 entries, each value in 0 to 25 and none seen twice, every value must occur
    // once. The range checks are fatal because the value then indexes this vector.
    std::vector<bool> seen(26, false);
    for (const PositionData& place : registry->positions()) {
        const int value = static_cast<int>(place.place);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 26);
        EXPECT_FALSE(seen[value]) << "place " << value << " registered twice";
        seen[value] = true;
        EXPECT_TRUE(place.centerPosition) << "place " << value << " has no centre";
        EXPECT_GE(place.points.size(), 3u);
    }
    // beyond the entrance shutter: the last corridor, the gym and the entrance hall
    const std::vector<PositionPlace> gated = {PositionPlace::FLOOR1_PASS4, PositionPlace::GYM,
                                              PositionPlace::MAIN_ENTRANCE_ROOM};
    for (const PositionData& place : registry->positions()) {
        const bool shouldBeGated = std::find(gated.begin(), gated.end(), place.place) != gated.end();
        // Equality checks both directions: a gated place without the flag fails, and so does an
        // open place that has it.
        EXPECT_EQ(place.needSchoolOpened, shouldBeGated) << static_cast<int>(place.place);
    }
    nlohmann::json report = nlohmann::json::object();
    world_->WriteReport(report);
    EXPECT_EQ(report["places"], 26);
}

TEST_F(School, EveryPairOfPlaceCentresIsJoinedOnceTheSchoolIsOpen) {
    const NavigationSystem* nav = NavigationSystem::Of(*world_);
    ASSERT_NE(nav, nullptr);
    ASSERT_TRUE(nav->hasGraph());
    // Opens the way to the gated places before reachability is asked. Nothing here sets it back.
    if (ProgressManager::instance != nullptr) ProgressManager::instance->schoolOpened = true;
    struct Centre {
        int place;
        NavNode node;
    };
    std::vector<Centre> centres;
    for (const PositionData& place : PositionsController::instance->positions()) {
        const Vector3 at = place.centerPosition->position();
        // Snaps the centre to the graph. The hit is dereferenced below, so a miss ends the test,
        // while a hit 0.6 m or more away only records a failure and the grouping goes on.
        const std::optional<NavHit> hit = nav->Nearest(at);
        ASSERT_TRUE(hit.has_value()) << "place " << static_cast<int>(place.place) << " is off the graph";
        EXPECT_LT(Math::Distance(hit->point, at), 0.6f) << "place " << static_cast<int>(place.place);
        centres.push_back({static_cast<int>(place.place), hit->node});
    }
    // The centres fall into groups that reach one another; one group means every pair is joined.
    std::vector<std::vector<Centre>> groups;
    for (const Centre& centre : centres) {
        // Each centre is tried against the first member of each group only, which is enough as
        // long as reachability is mutual and carries over from one place to the next. The first
        // centre finds no group and starts one. If three places were cut off together from the
        // other 23, two groups would result and the listing would show which places are in which.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const std::vector<Centre>& g) {
            return nav->IsPathPossible(g.front().node, centre.node);
        });
        if (group == groups.end())
            groups.push_back({centre});
        else
            group->push_back(centre);
    }
    std::string listing;
    for (const std::vector<Centre>& group : groups) {
        listing += "\n  group:";
        for (const Centre& centre : group)
            listing += " " + std::to_string(centre.place);
    }
    EXPECT_EQ(groups.size(), 1u) << "places that do not reach one another:" << listing;
}

TEST_F(School, TheChildWakesFacingSevenMetresOfFreeFloor) {
    const GameObject* start = world_->Find("PlayerStart");
    ASSERT_NE(start, nullptr);
    const Vector3 forward = start->transform().forward();
    EXPECT_NEAR(start->transform().eulerAngles().y, 185.0f, 0.5f);
    PhysicsWorld& physics = PhysicsWorld::Of(*world_);
    // what stands in the room, not the child standing there
    LayerMask room = PhysicsWorld::kDefaultRaycastLayers;
    // Clears the bit of the child's layer, so for layer 3 the mask loses the value 8. Everything
    // else on that layer is ignored by the cast too. Without a child the mask stays as it was.
    if (const GameObject* child = world_->FindWithTag("Player")) room.value &= ~(1u << child->layer());
    // With a radius of 0.3 the three sweeps cover 0.1 to 0.7, 0.7 to 1.3 and 1.3 to 1.9 m above
    // the start. Together they leave no gap over a standing figure's height, and the lowest stays
    // 0.1 m clear of the floor.
    for (const float height : {0.4f, 1.0f, 1.6f}) {
        RaycastHit hit;
        const Vector3 origin = start->transform().position() + Vector3(0, height, 0);
        EXPECT_FALSE(
            physics.SphereCast(origin, 0.3f, forward, hit, 7.0f, room, QueryTriggerInteraction::Ignore))
            << (hit.transform != nullptr ? hit.transform->gameObject().name() : std::string("something"))
            << " stands " << hit.distance << " m ahead at height " << height;
    }
}

TEST_F(School, TheNunStandsWithHerRagdollAndEveryClip) {
    GameObject* nun = Instantiate(*world_, "nun", Vector3(18.8f, 0.86f, 17), Quaternion(1, 0, 0, 0));
    ASSERT_NE(nun, nullptr);
    EXPECT_EQ(nun->tag(), "Nun");
    // Eleven bodies linked into one figure without loops need ten joints, hence the two minimums.
    EXPECT_GE(nun->GetComponentsInChildren<Rigidbody>().size(), 11u);
    EXPECT_GE(nun->GetComponentsInChildren<HingeJoint>().size(), 10u);
    const Animation* anim = nun->GetComponentInChildren<Animation>();
    ASSERT_NE(anim, nullptr);
    for (const char* clip :
         {"idle1", "idle2", "idle3", "walk", "run", "crawl", "crawl_idle", "attack", "crawl_attack",
          "look_around", "open", "open_inside", "start_pray", "idle_pray", "final1"}) {
        EXPECT_NE(anim->GetClip(clip), nullptr) << clip;
    }
    // One frame runs with her in the world and one after she is destroyed, so trouble in either
    // shows up here. She must not stay, since the next cases use the same world.
    world_->Step(1.0 / 60.0);
    world_->Destroy(*nun);
    world_->Step(1.0 / 60.0);
}

TEST_F(School, TheMannequinHangsByItsRopeFromTheHoleRoomCeiling) {
    GameObject* mannequin = world_->Find("Mannequin");
    ASSERT_NE(mannequin, nullptr);
    ASSERT_NE(mannequin->transform().parent(), nullptr) << "cutting the rope detaches it from what holds it";
    const Rigidbody* body = mannequin->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic()) << "it hangs still until the rope is cut";
    const Transform* rope = mannequin->transform().Find("ManequinRope");
    ASSERT_NE(rope, nullptr);
    // World heights of the room, which the positions below are compared with directly.
    const float floor = 3.2f, ceiling = 6.2f;
    // Starts above any real height so the first part replaces it. It takes each part's position,
    // not its lower edge, and leaves out the rope. With no parts at all it would stay huge and
    // pass, which the count of eight below rules out.
    float lowest = 1e9f;
    for (const MeshRenderer* part : mannequin->GetComponentsInChildren<MeshRenderer>())
        if (&part->transform() != rope) lowest = std::min(lowest, part->transform().position().y);
    EXPECT_GT(lowest, floor + 0.05f) << "its feet hang clear of the floor";
    EXPECT_GE(mannequin->GetComponentsInChildren<MeshRenderer>().size(), 8u) << "a figure, not a box";
    const MeshRenderer* cord = rope->gameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(cord, nullptr);
    // The position is taken as the middle of the cord, so half its length up is the top. A cord 1
    // m long centred at 5.7 ends at 6.2; anything from 6.05 to 6.35 is accepted.
    const float ropeTop = rope->position().y + cord->size.y / 2;
    EXPECT_NEAR(ropeTop, ceiling, 0.15f) << "the rope reaches the ceiling";
    EXPECT_LT(rope->position().y - cord->size.y / 2, mannequin->transform().position().y + 0.85f)
        << "and comes down to the neck";
}

// The blood decals turn about their own z axis when their group is enabled; whatever the turn,
// they must stay flat on the floor.
TEST_F(School, BloodStainsStayFlatOnTheFloorWhateverTheirTurn) {
    Transform* group = nullptr;
    // Finds the group from below: a mesh's parent is the stain, and the stain's parent must be
    // called BloodDecals.
    for (const MeshRenderer* renderer : world_->FindObjectsOfType<MeshRenderer>()) {
        const Transform* stain = renderer->transform().parent();
        if (stain != nullptr && stain->parent() != nullptr &&
            stain->parent()->gameObject().name() == "BloodDecals")
            group = stain->parent();
    }
    ASSERT_NE(group, nullptr);
    ASSERT_GE(group->children().size(), 4u);
    for (Transform* stain : group->children()) {
        const std::vector<MeshRenderer*> pieces = stain->gameObject().GetComponentsInChildren<MeshRenderer>();
        ASSERT_FALSE(pieces.empty());
        for (const float turn : {0.0f, 77.0f, 301.0f}) {
            // This replaces all three local angles, so x and y become zero and the flatness has to
            // come from the group above or the piece below. The stains are left at the last turn.
            stain->SetLocalEulerAngles(Vector3(0, 0, turn));
            for (const MeshRenderer* piece : pieces) {
                // the piece's thin side must face up
                const Vector3 size = piece->size;
                const Transform& t = piece->transform();
                // Picks the axis along the smallest side, with ties going to y, then x. A size of
                // (1.2, 1.0, 0.01) gives forward, and (1, 0.01, 1) gives up.
                const Vector3 thin = size.y <= size.x && size.y <= size.z ? t.up()
                                     : size.x <= size.z                   ? t.right()
                                                                          : t.forward();
                // The absolute value accepts either face upwards. 0.999 allows a tilt of about 2.5
                // degrees.
                EXPECT_GT(std::fabs(thin.y), 0.999f) << stain->gameObject().name() << " turned by " << turn;
            }
        }
    }
}

TEST_F(School, AFewLampsFailAndTheRestBurnSteady) {
    int failing = 0, lamps = 0;
    for (const Light* light : world_->FindObjectsOfType<Light>()) {
        const Transform* lamp = light->transform().parent();
        if (lamp == nullptr || !lamp->gameObject().name().starts_with("Lamp")) continue;  // the ceiling lamps
        ++lamps;
        failing += lamp->gameObject().GetComponent<LampFlicker>() != nullptr ? 1 : 0;
    }
    EXPECT_GE(failing, 3);
    // At most a quarter may fail, written as a product to avoid integer division. With the minimum
    // of three failing lamps there must be at least 12 lamps.
    EXPECT_LE(failing * 4, lamps) << "most lamps burn steady";
}

// Mean luminance and its spread over the picture: a dark school, but one where a player can read
// the room (neither a black frame nor a washed-out one).
TEST_F(School, ViewpointsShowADarkButReadableSchool) {
    // The mode is read back from the renderer, not from what was asked for, and the case is
    // skipped where it differs.
    if (renderer_->mode() != RenderMode::Offscreen) GTEST_SKIP() << "no offscreen rendering here";
    const char* const viewpoints[] = {"start_room",    "kitchen_big", "stairs_zone_floor1", "gym",
                                      "skeleton_zone", "classroom1",  "ritual_room",        "floor1_pass2"};
    for (const char* viewpoint : viewpoints) {
        const Image picture = PictureFrom(viewpoint);
        // Fatal, because an empty picture would give a pixel count of zero to divide by.
        ASSERT_GT(picture.width, 0) << viewpoint;
        double sum = 0, sumSquares = 0;
        const int count = picture.width * picture.height;
        for (int i = 0; i < count; ++i) {
            // Four bytes per pixel, of which the fourth is not read. The index is widened before
            // the multiplication so that it cannot overflow an int.
            const std::uint8_t* p = &picture.rgba[static_cast<std::size_t>(i) * 4];
            // The weights add up to 1, so y runs from 0 for black to 1 for white; a grey of 50,
            // 50, 50 gives about 0.196.
            const double y = (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0;
            sum += y;
            sumSquares += y * y;
        }
        const double mean = sum / count;
        // Standard deviation as the mean of the squares minus the square of the mean. Half the
        // pixels at 0.1 and half at 0.2 give 0.025 - 0.0225 = 0.0025, so a spread of 0.05.
        // Rounding can push a flat picture slightly below zero, and the max keeps the root from
        // becoming NaN.
        const double spread = std::sqrt(std::max(0.0, sumSquares / count - mean * mean));
        EXPECT_GT(mean, 0.04) << viewpoint << " is too dark";
        EXPECT_LT(mean, 0.45) << viewpoint << " is too bright for a school at night";
        // An even grey of 0.2 passes both brightness limits and is caught only here.
        EXPECT_GT(spread, 0.02) << viewpoint << " shows nothing to read";
    }
}

// The dealing draws a free container with a slot for each item in turn, so it can never run dry
// when every item fits at least as many containers as there are items to deal.
TEST(SchoolFile, EveryDealtItemFitsMoreContainersThanThereAreItems) {
    std::ifstream in(std::filesystem::path(COMPLINE_CONTENT_DIR) / "scenes" / "school.json");
    ASSERT_TRUE(in.good());
    const nlohmann::json scene = nlohmann::json::parse(in);
    std::map<std::string, std::set<std::string>> containersOf;  // item name -> containers with a slot for it
    std::set<std::string> containers;
    for (const nlohmann::json& object : scene["objects"]) {
        const std::string name = object.value("name", "");
        if (!name.starts_with("slot_")) continue;
        // The search starts after the five characters of "slot_", so the item is all that follows
        // the next underscore: "slot_3_GOAT_HEAD" gives "GOAT_HEAD", with its own underscore kept.
        const std::string item = name.substr(name.find('_', 5) + 1);
        // Sets, so two slots for the same item in one container count once. Each slot object must
        // have a parent given as a string.
        containersOf[item].insert(object["parent"].get<std::string>());
        containers.insert(object["parent"].get<std::string>());
    }
    EXPECT_EQ(containers.size(), 26u);
    // The length of this list is also the minimum checked below, so adding an item raises the bar
    // for all of them. With ten items, at most nine containers are taken when the last is dealt,
    // leaving one of its ten free. An item with no slot gets an empty set and fails.
    const char* const items[] = {"CABLE",    "LOCKER_CODE", "GOAT_HEAD", "MANTA", "CROWBAR",
                                 "SCISSORS", "BIBLE",       "DOLL",      "CRANK", "OIL_BOTTLE"};
    for (const char* item : items)
        EXPECT_GE(containersOf[item].size(), std::size(items)) << item;
    // what opens the school never lies behind its shutter, nor the code sheet in the locker it opens
    for (const char* gated : {"LOCKER_5", "LOCKER_6", "LOCKER_7", "POTRO"}) {
        // Whole names are compared, so a container renamed in the scene has to be renamed here as
        // well.
        EXPECT_FALSE(containersOf["CABLE"].contains(gated)) << gated;
        EXPECT_FALSE(containersOf["CROWBAR"].contains(gated)) << gated;
    }
    EXPECT_FALSE(containersOf["LOCKER_CODE"].contains("LOCKER_10"));
}

}  // namespace
}  // namespace compline
