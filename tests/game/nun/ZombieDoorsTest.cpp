#include <gtest/gtest.h>

#include <tuple>

#include "game/world/OpenCloseBehaviour.h"
#include "tests/game/nun/NunTestSupport.h"

namespace compline::nun_test {
namespace {

using DoorState = OpenCloseBehaviour::openState;

// nav_test's doorway (x = 10) with a door across it and her two standing points, one in each room,
// `apart` from each other.
class Doors : public NunWorld {
protected:
    OpenCloseBehaviour& DoorInTheDoorway(const DoorState start, const float apart = 1.6f) {
        GameObject& hinge = Make("doorway door");
        hinge.transform().SetPosition(Vector3(10.0f, 0.0f, 4.1f));
        BoxCollider& leaf = hinge.AddComponent<BoxCollider>();
        leaf.SetCenter(Vector3(0.5f, 1.0f, 0.0f));
        leaf.SetSize(Vector3(1.0f, 2.0f, 0.05f));
        OpenCloseBehaviour& door = hinge.AddComponent<OpenCloseBehaviour>();
        door.type = objectType::DOOR;
        door.startingState = start;
        door.rotationClosed = Vector3(0.0f, 270.0f, 0.0f);  // the leaf along +z, across the gap
        door.rotationOpened = Vector3(0.0f, 0.0f, 0.0f);    // swung into room B
        door.minHearDistance = 4.0f;
        door.maxHearDistance = 9.0f;
        for (const auto& [name, x, yaw] : {std::tuple{"door_a", 10.0f - apart / 2, 90.0f},
                                           std::tuple{"door_b", 10.0f + apart / 2, 270.0f}}) {
            GameObject& point = Make(name);
            point.transform().SetPosition(Vector3(x, 0.0f, 4.6f));
            point.transform().SetEulerAngles(Vector3(0.0f, yaw, 0.0f));
            door.openPositionForEnemie.emplace_back(&point.transform());
        }
        Step(1);
        return door;
    }
    std::vector<nlohmann::json> DoorEvents() const { return Events("door"); }
    float X() const { return nun->transform().position().x; }
};

TEST_F(Doors, ADoorThePlayerClosesNextToHerBringsHerThroughItAfterThePlayer) {
    OpenCloseBehaviour& door = DoorInTheDoorway(DoorState::CLOSED);
    StandStill();
    // 2 short of the door, which makes its use a lead to the child; from 7 away the same call is a
    // noise.
    nun->transform().SetPosition(Vector3(8.0f, 0.0f, 4.6f));
    PlaceChild(Vector3(15.0f, 0.0f, 4.6f), 90.0f);
    child->isHidden = true;  // she follows where the child went, not what she sees
    nun->OnUsedDoor(door);
    EXPECT_EQ(nun->state(), NunState::GO_TO_DOOR);
    EXPECT_EQ(nun->targetType(), NunTarget::LAST_SEEN_PLAYER_POSITION);
    EXPECT_TRUE(Events("noise").empty());
    ASSERT_TRUE(Within(6.0f, [&] { return door.state == DoorState::OPENED; }));
    EXPECT_LT(X(), 10.0f);
    EXPECT_TRUE(WentThrough("OPEN_DOOR"));
    EXPECT_TRUE(WentThrough("OPENING_DOOR"));
    ASSERT_TRUE(Within(2.0f, [&] { return nun->state() == NunState::FOLLOWING_LAST_SEEN_POSITION; }));
    EXPECT_TRUE(Within(8.0f, [&] { return X() > 13.0f; })) << "she stayed at x " << X();
}

TEST_F(Doors, ADoorClosedFartherAwayIsANoiseAtOneOfItsStandingPoints) {
    OpenCloseBehaviour& door = DoorInTheDoorway(DoorState::CLOSED);
    StandStill();
    nun->OnUsedDoor(door);  // 7 away
    ASSERT_EQ(Events("noise").size(), 1u);
    const nlohmann::json noise = Events("noise")[0];
    EXPECT_GE(noise["loudness"].get<float>(), 4.0f);
    EXPECT_LE(noise["loudness"].get<float>(), 9.0f);
    const float x = noise["pos"][0];
    EXPECT_TRUE(x == 9.2f || x == 10.8f) << x;
    EXPECT_EQ(nun->lastNoiseType(), objectType::DOOR);
}

TEST_F(Doors, ALockedDoorOnHerWayIsRattledUnlocksASecondAndAHalfLaterAndIsThenOpened) {
    OpenCloseBehaviour& door = DoorInTheDoorway(DoorState::CLOSED_BY_KEY);
    ASSERT_EQ(door.state, DoorState::CLOSED_BY_KEY);
    StandStill();
    nun->transform().SetPosition(Vector3(8.2f, 0.0f, 4.6f));
    GameObject& point = Make("room B");
    point.transform().SetPosition(Vector3(14.0f, 0.0f, 4.6f));
    ZombieStateProbe(*nun).currentRandomPoint = &point.transform();
    nun->StartRandomWay();
    ASSERT_TRUE(Within(2.0f, [&] { return nun->state() == NunState::GO_TO_DOOR; }));
    EXPECT_EQ(nun->doorTarget(), &door);
    ASSERT_TRUE(Within(4.0f, [&] { return nun->animState() == ZombieAnimation::OPENING; }));
    const float rattle = world.time().time() + 0.5f;  // half of "open_inside"
    ASSERT_TRUE(Within(3.0f, [&] { return door.state == DoorState::CLOSED; }));
    EXPECT_NEAR(world.time().time() - rattle, 1.5f, 0.05f);
    EXPECT_LT(X(), 10.0f) << "she went through a locked door";
    // found again on her way, now only closed
    ASSERT_TRUE(Within(8.0f, [&] { return door.state == DoorState::OPENED; }));
    // on a random way she walks through the door she opened (or walks on to the room beyond)
    EXPECT_TRUE(Within(5.0f, [&] { return X() > 10.5f; })) << "she stayed at x " << X();
}

TEST_F(Doors, OnARandomWaySheMostlyWalksThroughTheDoorSheOpenedAndShutsItBehindHer) {
    // a quick pull and standing points near the door: the whole visit fits before the stuck-door call
    AnimationClip pull("open");
    pull.SetLength(0.5f);
    animation->AddClip(std::move(pull), "open");
    OpenCloseBehaviour& door = DoorInTheDoorway(DoorState::CLOSED, 0.8f);
    StandStill();
    GameObject& point = Make("room B");
    point.transform().SetPosition(Vector3(14.0f, 0.0f, 4.6f));
    int through = 0;
    for (int visit = 0; visit < 6; ++visit) {
        SCOPED_TRACE(visit);
        nun->ClearDestination();  // a new way from where she is put
        nun->transform().SetPosition(Vector3(8.2f, 0.0f, 4.6f));
        door.Reset();
        ZombieStateProbe(*nun).currentRandomPoint = &point.transform();
        nun->StartRandomWay();
        ASSERT_TRUE(Within(4.0f, [&] { return nun->state() == NunState::OPENING_DOOR; }));
        const float started = world.time().time();
        ASSERT_TRUE(Within(5.5f, [&] { return nun->state() != NunState::OPENING_DOOR; }));
        EXPECT_LT(world.time().time() - started, 5.0f) << "the stuck-door call ended her visit";
        EXPECT_EQ(nun->state(), NunState::RANDOM_WAY);
        // through it, she stands beyond and the door shuts behind her; else it stays open
        const bool beyond = X() > 10.2f;
        through += beyond ? 1 : 0;
        EXPECT_EQ(beyond, door.state == DoorState::CLOSING || door.state == DoorState::CLOSED) << X();
        ASSERT_TRUE(
            Within(1.0f, [&] { return door.state == DoorState::CLOSED || door.state == DoorState::OPENED; }));
    }
    EXPECT_GT(through, 0);
}

}  // namespace
}  // namespace compline::nun_test
