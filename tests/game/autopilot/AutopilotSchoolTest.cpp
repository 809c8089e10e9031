// What the autopilot knows of the school and perceives in it, on the real school: where it stands to
// use things and to hide, the routes it bends round furniture the navigation graph leaves out, and
// the Nun as the screen and the speakers give her.
#include <cmath>

#include "game/audio/AudioManager.h"
#include "game/autopilot/AutopilotSenses.h"
#include "game/autopilot/Floors.h"
#include "game/autopilot/Occluders.h"
#include "game/autopilot/SchoolKnowledge.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/HiddenElement.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavigationSystem.h"
#include "tests/scenarios/SchoolScenario.h"

namespace compline {
namespace {

constexpr float kReach = 1.5f;  // of the action button, from the eyes
constexpr float kEyes = 1.25f;  // above the walkable surface

class AutopilotInTheSchool : public SchoolScenario {
protected:
    void SetUp() override {
        SchoolScenario::SetUp();
        Run(2.0);  // the day has begun
        navigation_ = NavigationSystem::Of(world());
        ASSERT_NE(navigation_, nullptr);
        occluders_.Gather(world().activeScene());
        school_.Learn(world().activeScene(), *navigation_, occluders_);
    }

    // Along a route, every 0.1 m.
    static std::vector<Vector3> Along(const std::vector<Vector3>& corners) {
        std::vector<Vector3> points;
        for (std::size_t i = 1; i < corners.size(); ++i) {
            const float leg = glm::length(corners[i] - corners[i - 1]);
            for (float at = 0.0f; at < leg; at += 0.1f)
                points.push_back(corners[i - 1] + (corners[i] - corners[i - 1]) * (at / leg));
        }
        return points;
    }

    NavigationSystem* navigation_ = nullptr;
    Occluders occluders_;
    SchoolKnowledge school_;
};

TEST_F(AutopilotInTheSchool, EveryContainerAndDoorCanBeUsedFromAWalkablePointInReachAndInSight) {
    EXPECT_EQ(school_.containers().size(), 26u);
    for (const KnownContainer& container : school_.containers()) {
        SCOPED_TRACE(container.name);
        ASSERT_TRUE(container.spot.found);
        const Vector3 eyes = container.spot.stand + Vector3(0.0f, kEyes, 0.0f);
        EXPECT_LT(glm::length(container.spot.lookAt - eyes), kReach);
        EXPECT_FALSE(occluders_.Blocked(eyes, container.spot.lookAt));
        EXPECT_TRUE(school_.furniture().Clear(container.spot.stand, 0.2f));
    }
    ASSERT_FALSE(school_.doors().empty());
    for (const KnownDoor& door : school_.doors()) {
        SCOPED_TRACE(door.name);
        // one standing point on each side of the leaf
        ASSERT_TRUE(door.sides[0].found && door.sides[1].found);
        const auto side = [&](const Vector3& p) {
            return (door.edge.x - door.hinge.x) * (p.z - door.hinge.z) -
                   (door.edge.z - door.hinge.z) * (p.x - door.hinge.x);
        };
        EXPECT_LT(side(door.sides[0].stand) * side(door.sides[1].stand), 0.0f);
    }
}

TEST_F(AutopilotInTheSchool, EveryHidingPlaceIsEnteredFromAPointClearOfItsFurniture) {
    int lockers = 0;
    int spots = 0;
    for (const KnownHidingPlace& place : school_.hidingPlaces()) {
        SCOPED_TRACE(place.name);
        EXPECT_TRUE(school_.furniture().Clear(place.entry.stand, 0.2f));
        const std::optional<NavHit> walkable = navigation_->Nearest(place.entry.stand);
        ASSERT_TRUE(walkable.has_value());
        EXPECT_LT(floors::Across(walkable->point, place.entry.stand), 0.05f);
        if (place.door) {
            ++lockers;
            // inside, under its hiding volume, and straight out to the entry through the open door
            EXPECT_LT(floors::Across(place.inside, place.place->transform().position()), 0.05f);
            EXPECT_LT(floors::Across(place.inside, place.entry.stand), 1.3f);
        } else {
            ++spots;
        }
    }
    EXPECT_EQ(lockers, 10);
    EXPECT_GE(spots, 5);
}

TEST_F(AutopilotInTheSchool, ARouteThroughABedIsBentRoundItByAWalkableWay) {
    // from beside the start room's bed in the corner to beyond its foot, across the foot: round its
    // one free corner, for its head and side stand against the walls
    const KnownHidingPlace* bed = nullptr;
    for (const KnownHidingPlace& place : school_.hidingPlaces())
        if (place.name == "Bed (5.2, 24.8)") bed = &place;
    ASSERT_NE(bed, nullptr);
    const Transform& frame = bed->place->transform().root();
    const Vector3 middle = frame.position();
    const Vector3 side = glm::normalize(Vector3(frame.right().x, 0.0f, frame.right().z));
    const Vector3 foot = glm::normalize(Vector3(frame.forward().x, 0.0f, frame.forward().z));
    std::vector<Vector3> route = {middle + side * 0.95f - foot * 0.5f, middle + foot * 1.6f - side * 0.2f};
    ASSERT_TRUE(school_.furniture().Clear(route[0], 0.2f));
    ASSERT_TRUE(school_.furniture().Clear(route[1], 0.2f));
    ASSERT_FALSE(school_.furniture().Clear(middle, 0.2f));
    school_.furniture().RouteAround(route, *navigation_);
    EXPECT_GT(route.size(), 2u);
    for (const Vector3& point : Along(route)) {
        EXPECT_TRUE(school_.furniture().Clear(point, 0.2f)) << point.x << " " << point.z;
        EXPECT_TRUE(navigation_->Nearest(point).has_value());
    }
    // a route that misses every piece stays as it is
    std::vector<Vector3> clear = {route[0], route[0] + Vector3(0.0f, 0.0f, 0.3f)};
    if (school_.furniture().Clear(clear[1], 0.4f)) {
        school_.furniture().RouteAround(clear, *navigation_);
        EXPECT_EQ(clear.size(), 2u);
    }
}

TEST_F(AutopilotInTheSchool, WallsHideWhatLiesBehindThemAndTheRoomsAirDoesNot) {
    const Vector3 spawn = child()->transform().position() + Vector3(0.0f, 0.6f, 0.0f);
    EXPECT_GT(occluders_.size(), 100u);
    // the start room's east wall, between the child and the corridor
    EXPECT_TRUE(occluders_.Blocked(spawn, Vector3(7.5f, spawn.y, spawn.z)));
    // across the room, over the beds
    EXPECT_FALSE(occluders_.Blocked(spawn, Vector3(spawn.x, spawn.y, spawn.z - 4.0f)));
    // the floor between the two storeys
    EXPECT_TRUE(occluders_.Blocked(spawn, spawn + Vector3(0.0f, 3.2f, 0.0f)));
}

TEST_F(AutopilotInTheSchool, SheIsSeenOnlyOnTheScreenAndNotBehindAWallAndHeardFromHerSide) {
    ZombieBehaviour* const nun = ZombieBehaviour::instance;
    ASSERT_NE(nun, nullptr);
    nun->BlockNun();
    AutopilotSenses senses(world(), occluders_);
    const Vector3 child = this->child()->transform().position();
    const Vector3 look = glm::normalize(Vector3(senses.viewForward().x, 0.0f, senses.viewForward().z));
    const Vector3 right(look.z, 0.0f, -look.x);
    struct Case {
        const char* where;
        Vector3 at;
        bool seen;
    };
    const Case cases[] = {
        {"ahead, across the room", child + look * 4.0f, true},
        {"behind the child", child - look * 3.0f, false},
        {"beyond the start room's wall", Vector3(child.x, child.y, 12.0f), false},
        {"far off to the side, out of the picture", child + right * 3.0f - look * 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        nun->transform().SetPosition(c.at);
        Run(0.05);
        senses.Perceive();
        EXPECT_EQ(senses.nun().seen, c.seen);
    }
    // her step to the child's right, close by
    nun->transform().SetPosition(child + right * 2.0f);
    Run(0.05);
    ASSERT_TRUE(nun->audioSource);
    nun->audioSource->PlayOneShot(AudioManager::instance->GetClip("nunstep"));
    senses.Perceive();
    const HeardSound* const step = senses.Loudest(HeardSound::From::Her);
    ASSERT_NE(step, nullptr);
    EXPECT_GT(step->side, 0.5f);
    EXPECT_GT(step->loudness, 0.5f);
}

}  // namespace
}  // namespace compline

namespace compline {
namespace {

TEST_F(AutopilotInTheSchool, TheShutShutterStandsAcrossTheWayIntoTheOpenedPartOfTheSchool) {
    ASSERT_EQ(school_.barriers().size(), 1u);
    // from the entrance hall's corridor beyond the shutter back to the toilets
    const NavPath path = navigation_->FindPath(Vector3(26.0f, 0.05f, 1.5f), Vector3(8.1f, 0.05f, 1.2f));
    ASSERT_TRUE(path.found()) << path.error;
    const KnownBarrier* const barrier = school_.BarrierOn(path.corners);
    ASSERT_NE(barrier, nullptr);
    EXPECT_EQ(barrier->name, "EntranceShutter");
    // and a way that stays on this side does not meet it
    EXPECT_EQ(school_.BarrierOn(
                  navigation_->FindPath(Vector3(20.0f, 0.05f, 1.5f), Vector3(8.1f, 0.05f, 1.2f)).corners),
              nullptr);
}

}  // namespace
}  // namespace compline
