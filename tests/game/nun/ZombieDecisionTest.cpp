/*
 * Sets a child, walls, hiding places and goals around the Nun and checks what her decision step IA
 * makes of them, from first sight to attack, prayer and random ways. Some tests stop her routines
 * and call IA by hand, so that one step is judged alone; others let simulated time run and wait
 * for a state with Within. Unless a test moves her she stands at x 3 looking along +x, so a child
 * at x 7 is 4 away. ZombieStateProbe writes the inner fields a case needs, and recorded events
 * show what she did.
 */
#include <gtest/gtest.h>

#include "game/flow/DayCycle.h"
#include "game/interface/GameUIController.h"
#include "game/player/FastHide.h"
#include "game/player/HiddenTrigger.h"
#include "game/world/OpenCloseBehaviour.h"
#include "tests/game/nun/NunTestSupport.h"

namespace compline::nun_test {
namespace {

constexpr float kStep = 0.2f;

class Decision : public NunWorld {
protected:
    // A wall across the room at x, from the floor to above her eyes.
    void WallAt(const float x) {
        GameObject& wall = Make("wall");
        // The box is centred 1.5 up and is 3 high, so it stands on the floor. A wall at x 5 fills
        // x 4.9 to 5.1 and z 2.6 to 6.6.
        wall.transform().SetPosition(Vector3(x, 1.5f, 4.6f));
        wall.AddComponent<BoxCollider>().SetSize(Vector3(0.2f, 3.0f, 4.0f));
    }
};

// Sight and reaction are separate results: a child 2.5 behind her counts as seen, yet she stays
// idle.
struct SightCase {
    const char* name;
    Vector3 feet;
    float yaw;  // 90 faces away from her, 270 towards her
    bool hidden;
    bool wall;
    bool sees;
    NunState after;
};

TEST_F(Decision, SheSeesAStandingChildInFrontOfHerButNotAHiddenOneNorOneBehindAWall) {
    WallAt(5.0f);
    GameObject& wall = *world.Find("wall");
    StandStill();
    nun->StopAllRoutines();  // the steps are driven one by one
    // She is at x 3, so x 7 is 4 away and x 19 is 16 away, past her sight. Behind her, x 0.5 is
    // 2.5 away and x 1.5 is 1.5 away; only the nearer one starts a chase.
    const SightCase cases[] = {
        {"in view, back turned", {7, 0, 4.6f}, 90, false, false, true, NunState::FOLLOWING_PLAYER},
        {"in view, looking at her", {7, 0, 4.6f}, 270, false, false, true, NunState::SEEN_PLAYER},
        {"hidden", {7, 0, 4.6f}, 90, true, false, false, NunState::IDLE},
        {"behind a wall", {7, 0, 4.6f}, 90, false, true, false, NunState::IDLE},
        {"beyond her sight", {19, 0, 4.6f}, 90, false, false, false, NunState::IDLE},
        {"behind her, 2.5 away", {0.5f, 0, 4.6f}, 270, false, false, true, NunState::IDLE},
        {"behind her, 1.5 away", {1.5f, 0, 4.6f}, 270, false, false, true, NunState::FOLLOWING_PLAYER},
    };
    for (const SightCase& c : cases) {
        SCOPED_TRACE(c.name);
        wall.SetActive(c.wall);
        PlaceChild(c.feet, c.yaw);
        child->isHidden = c.hidden;
        // One frame passes with the new wall and child in place. Routines, state and sight are
        // cleared after it, so that IA starts from idle and nothing from the previous case decides
        // the result.
        Step(1);
        nun->StopAllRoutines();
        nun->SetState(NunState::IDLE);
        ZombieStateProbe(*nun).canSeePlayer = false;
        nun->IA();
        EXPECT_EQ(nun->canSeePlayer(), c.sees);
        EXPECT_EQ(nun->state(), c.after);
    }
}

TEST_F(Decision, SheChasesAChildSheSeesCatchesItWithinReachAndEndsTheDay) {
    GameObject& hud = Make("Hud");
    hud.AddComponent<GameUIController>();
    hud.AddComponent<DayCycle>();
    Seconds(1.5f);  // the first day's start resets her where she stands
    StandStill();
    PlaceChild(Vector3(8.0f, 0.0f, 4.6f), 90.0f);
    ASSERT_TRUE(Within(1.0f, [&] { return nun->state() == NunState::FOLLOWING_PLAYER; }));
    // Stops the test here if no sight was recorded, because the next line reads the first entry.
    ASSERT_FALSE(Events("sight").empty());
    EXPECT_EQ(Events("sight")[0]["can_see"], true);
    ASSERT_TRUE(Within(5.0f, [&] { return nun->state() == NunState::ATTACK; }));
    ASSERT_EQ(Events("attack").size(), 1u);
    EXPECT_LT(Events("attack")[0]["distance"].get<float>(), 1.2f);
    EXPECT_TRUE(child->dead);
    EXPECT_EQ(child->blocks, 1);
    EXPECT_TRUE(Events("day_end").empty());
    // the blow, then a second, then two more: the day panel
    Seconds(0.5f + 1.3f + 1.0f + 1.9f);
    // That is 4.7 s after the attack was noticed, still without a day end. The 0.3 s that follow
    // bring it to 5.0 s, by which time exactly one must be recorded.
    EXPECT_TRUE(Events("day_end").empty());
    Seconds(0.3f);
    EXPECT_EQ(Events("day_end").size(), 1u);
}

struct ReachCase {
    bool standing;
    float distance;
    bool attacked;
};

TEST_F(Decision, UnseenSheStrikesACrouchingChildWithinPointSevenButNotAStandingOne) {
    // The wall fills x 3.9 to 4.1. She is put at 3.8 and a child 0.6 away stands at 4.4, so the
    // wall is between them and only distance and posture can lead to a strike.
    WallAt(4.0f);
    const ReachCase cases[] = {{true, 0.6f, false}, {false, 0.6f, true}, {false, 0.9f, false}};
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.standing) + " " + std::to_string(c.distance));
        StandStill();
        nun->transform().SetPosition(Vector3(3.8f, 0.0f, 4.6f));
        PlaceChild(Vector3(3.8f + c.distance, 0.0f, 4.6f), 90.0f);
        child->standup = c.standing;
        // IA has to find her already chasing, since the wall keeps her from starting a chase by
        // sight.
        nun->StartFollowingPlayer();
        nun->IA();
        EXPECT_FALSE(nun->canSeePlayer());
        EXPECT_EQ(nun->state() == NunState::ATTACK, c.attacked);
        if (nun->state() == NunState::ATTACK) return;
    }
}

TEST_F(Decision, TheChaseTurnsToTheLastSeenPositionOnlyAfterTwoAndAHalfSeconds) {
    WallAt(5.0f);
    StandStill();
    PlaceChild(Vector3(7.0f, 0.0f, 4.6f), 90.0f);  // in her view, hidden from her ray
    // Starts the lost-sight count at the present moment. After 2.3 s she must still be chasing,
    // and the 0.5 s window that follows ends at 2.8 s, with the 2.5 s limit inside it.
    ZombieStateProbe(*nun).timerLostSeenPlayer = world.time().time();
    nun->StartFollowingPlayer();
    ZombieStateProbe probe(*nun);
    probe.shouldMove = probe.needMove = false;  // she stays where she stands: only the rule is under test
    Seconds(2.3f);
    EXPECT_EQ(nun->state(), NunState::FOLLOWING_PLAYER);
    EXPECT_TRUE(Within(0.5f, [&] { return nun->state() == NunState::FOLLOWING_LAST_SEEN_POSITION; }));
    EXPECT_EQ(nun->targetType(), NunTarget::LAST_SEEN_PLAYER_POSITION);
}

TEST_F(Decision, AFreshSightingFaceToFaceFreezesHerForHalfASecondARepeatedOneDoesNot) {
    Seconds(4.5f);  // the first chase of the game is a fresh one once 4 s have passed
    StandStill();
    PlaceChild(Vector3(7.0f, 0.0f, 4.6f), 270.0f);
    ASSERT_TRUE(Within(0.3f, [&] { return nun->state() == NunState::SEEN_PLAYER; }));
    const float seen = world.time().time();
    ASSERT_TRUE(Within(1.0f, [&] { return nun->state() == NunState::FOLLOWING_PLAYER; }));
    EXPECT_NEAR(world.time().time() - seen, 0.5f, 0.05f);

    // Back in idle she sights the same child again, still facing her. So soon after a chase this
    // is no fresh sighting, and the pause must stay under 0.1 s instead of lasting 0.5 s.
    nun->SetState(NunState::IDLE);
    ASSERT_TRUE(Within(0.3f, [&] { return nun->state() == NunState::SEEN_PLAYER; }));
    const float again = world.time().time();
    ASSERT_TRUE(Within(1.0f, [&] { return nun->state() == NunState::FOLLOWING_PLAYER; }));
    EXPECT_LT(world.time().time() - again, 0.1f);
}

TEST_F(Decision, WhilePrayingAttackingOrDeadTheStepDoesNothingAtAll) {
    StandStill();
    PlaceChild(Vector3(7.0f, 0.0f, 4.6f), 90.0f);
    // A marker value that a real measurement would replace with 4. If 42 is still there after IA,
    // the step returned before it measured anything.
    ZombieStateProbe(*nun).distanceToPlayer = 42.0f;
    for (const NunState state : {NunState::PRAYING, NunState::ATTACK, NunState::DEAD}) {
        SCOPED_TRACE(EnumName(state));
        nun->SetState(state);
        nun->IA();
        EXPECT_FLOAT_EQ(nun->distanceToPlayer(), 42.0f);
        EXPECT_FALSE(nun->canSeePlayer());
        EXPECT_EQ(nun->state(), state);
    }
    // The counter-check: with the same child in the same place, idle lets the step measure 7 - 3 =
    // 4 and start the chase, so it was the three states that held it back.
    nun->SetState(NunState::IDLE);
    nun->IA();
    EXPECT_NEAR(nun->distanceToPlayer(), 4.0f, 1e-4f);
    EXPECT_EQ(nun->state(), NunState::FOLLOWING_PLAYER);
}

TEST_F(Decision, NearTheLastKnownPlaceSheGoesForTheHidingPlaceSheSawTheChildGoInto) {
    StandStill();
    PlaceChild(Vector3(7.0f, 0.0f, 4.6f), 90.0f);
    // a quick hiding spot: she uncovers it from its discover point and strikes
    GameObject& bed = Make("bed");
    FastHide& spot = bed.AddComponent<FastHide>();
    GameObject& discover = Make("discover");
    discover.transform().SetPosition(Vector3(6.0f, 0.0f, 4.6f));
    spot.nunPositionDiscover = &discover.transform();
    child->isHidden = true;
    child->currentHide = &spot;
    // Knowing that the child hid is what the probe supplies here; the wall-free room alone would
    // not tell her, as a hidden child is not seen.
    ZombieStateProbe(*nun).sawPlayerHiding = true;
    nun->StartFollowingLastSeenPosition();
    nun->IA();
    EXPECT_EQ(nun->state(), NunState::GO_TO_HIDE);
    EXPECT_EQ(nun->currentHidePositionToDiscover(), &discover.transform());
    ASSERT_TRUE(Within(6.0f, [&] { return nun->state() == NunState::ATTACK; }));
    EXPECT_TRUE(nun->destroyOnAttack());

    // a locker: its door is opened like any door
    nun->ResetNun();
    StandStill();
    GameObject& locker = Make("locker");
    HiddenTrigger& inside = locker.AddComponent<HiddenTrigger>();
    OpenCloseBehaviour& lockerDoor = Make("locker door").AddComponent<OpenCloseBehaviour>();
    lockerDoor.type = objectType::LOCKER;
    inside.door = &lockerDoor;
    child->currentHide = &inside;
    // The strike at the first spot may leave the child caught, so both flags are cleared. It stays
    // hidden at x 7, now inside the locker.
    child->dead = child->blocked = false;
    nun->StartFollowingLastSeenPosition();
    nun->IA();
    EXPECT_EQ(nun->state(), NunState::GO_TO_DOOR);
    EXPECT_EQ(nun->doorTarget(), &lockerDoor);
}

TEST_F(Decision, SheWalksToThePrayPointPraysOnceWritesACodeWithoutNinesAndIdlesAfter) {
    StandStill();
    GameObject& altar = Make("pray point");
    altar.transform().SetPosition(Vector3(5.0f, 0.0f, 4.6f));
    nun->prayPosition = &altar.transform();
    GameObject& note = Make("note");
    // Inactive at first, so that finding it active later proves that the prayer switched it on.
    note.SetActive(false);
    nun->devilNote = &note;
    nun->StartGoToPray();
    EXPECT_EQ(nun->targetType(), NunTarget::PRAY);
    ASSERT_TRUE(Within(5.0f, [&] { return nun->state() == NunState::PRAYING; }));
    EXPECT_FALSE(nun->canMove);
    Seconds(1.1f);
    EXPECT_TRUE(nun->prayed());
    EXPECT_TRUE(note.activeSelf());
    ASSERT_EQ(Events("puzzle").size(), 1u);
    const std::string code = Events("puzzle")[0]["code"];
    EXPECT_EQ(code.size(), 4u);
    // No character outside 0 to 8 may occur, which rules out a nine as well as anything that is
    // not a digit.
    EXPECT_EQ(code.find_first_not_of("012345678"), std::string::npos) << code;
    // Together with the 1.1 s above this makes 20.9 s of prayer; she must be idle again by 21.4 s.
    Seconds(19.8f);
    EXPECT_EQ(nun->state(), NunState::PRAYING);
    EXPECT_TRUE(Within(0.5f, [&] { return nun->state() == NunState::IDLE; }));
    EXPECT_TRUE(nun->canMove);
}

TEST_F(Decision, AtTheEndOfARandomWaySheIdlesAndTheIdleChoosesTheNextPlace) {
    StandStill();
    GameObject& point = Make("point");
    point.transform().SetPosition(Vector3(5.0f, 0.0f, 4.6f));
    // The goal has to be in place before StartRandomWay, so that she heads for this point and not
    // for a zone of her own choice.
    ZombieStateProbe(*nun).currentRandomPoint = &point.transform();
    nun->StartRandomWay();
    ASSERT_TRUE(Within(5.0f, [&] { return nun->state() == NunState::IDLE; }));
    EXPECT_LT(ZombieBehaviour::GetDistanceBetween(nun->feet(), point.transform().position()), 0.5f);
    // after the idle clip (and any chained idles) she walks on to a common zone
    EXPECT_TRUE(Within(30.0f, [&] { return nun->state() == NunState::RANDOM_WAY; }));
    EXPECT_NE(nun->currentRandomPoint(), &point.transform());
}

}  // namespace
}  // namespace compline::nun_test
