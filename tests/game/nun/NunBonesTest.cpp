/*
 * Checks how the Nun's neck and head bones turn towards what she notices, and how events sent to
 * her model change her speed. The fixture hangs the two bones on her body, lets her day begin and
 * then stops her routines, so each test puts her in a state by hand and steps time. Turns are
 * judged both by the angle a component keeps and by where the bone really points.
 */
#include <gtest/gtest.h>

#include "game/nun/HeadBehaviour.h"
#include "game/nun/NeckBehaviour.h"
#include "game/nun/NunAnimation.h"
#include "game/nun/ZombieAnimationController.h"
#include "tests/game/nun/NunTestSupport.h"

namespace compline::nun_test {
namespace {

// The limits may be negative, but the result is given from 0 up to 360: -30 is within its limits
// and becomes 330, -120 is held at -90 and becomes 270, -50 is held at -40 and becomes 320.
TEST(BoneTurn, ClampAngleKeepsATurnWithinItsLimitsOnEitherSide) {
    struct Case {
        float angle, from, to, expected;
    };
    const Case cases[] = {
        {30, -90, 90, 30}, {-30, -90, 90, 330}, {120, -90, 90, 90}, {-120, -90, 90, 270}, {-50, -40, 60, 320},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(NeckBehaviour::ClampAngle(c.angle, c.from, c.to), c.expected) << c.angle;
}

// Her neck and head bones on her body, both turning about their own vertical (the prefab's axes).
class Bones : public NunWorld {
protected:
    void SetUp() override {
        NunWorld::SetUp();
        GameObject& neckBone = Make("Neck", &nun->transform());
        neckBone.transform().SetLocalPosition(Vector3(0.0f, 1.4f, 0.0f));
        neck = &neckBone.AddComponent<NeckBehaviour>();
        // With the axis pointing down, a positive angle is a turn to her left.
        neck->turnAxis = Vector3(0.0f, -1.0f, 0.0f);
        GameObject& headBone = Make("Head", &neckBone.transform());
        headBone.transform().SetLocalPosition(Vector3(0.0f, 0.2f, 0.0f));
        head = &headBone.AddComponent<HeadBehaviour>();
        head->turnAxis = Vector3(0.0f, -1.0f, 0.0f);
        head->minAngle = -60;
        head->maxAngle = 60;
        // The order matters: the day reset has to run first, since routines it starts would
        // otherwise outlive the stop below.
        StandStill();
        nun->StopAllRoutines();  // the states below are set by hand
    }
    // Degrees between a bone's forward and a direction on her floor.
    static float Off(const Transform& bone, const Vector3& direction) {
        const Vector3 forward = bone.forward();
        return Math::Angle(Vector3(forward.x, 0.0f, forward.z), direction);
    }

    NeckBehaviour* neck = nullptr;
    HeadBehaviour* head = nullptr;
};

TEST_F(Bones, TheNeckTurnsToANoiseOnHerLeftAndEasesBackWhenSheStopsListening) {
    ZombieStateProbe(*nun).lastNoisePosition =
        nun->transform().position() + Vector3(3.0f, 0.0f, 3.0f);  // 45 degrees left
    nun->SetState(NunState::HEAR_NOISE);
    Seconds(1.0f);
    EXPECT_NEAR(neck->rotationAngle, 45.0f, 0.5f);
    EXPECT_LT(Off(neck->transform(), Vector3(1.0f, 0.0f, 1.0f)), 2.0f);

    nun->SetState(NunState::RANDOM_WAY);
    Seconds(1.0f);
    EXPECT_LT(Off(neck->transform(), Vector3(1.0f, 0.0f, 0.0f)), 2.0f);
}

TEST_F(Bones, TheNeckLeavesTheBoneAloneForANoiseBehindHerAndWhileSheCrawls) {
    // About 162 degrees to her left, far past what the neck can follow, so it must stay at rest
    // and not stop at a limit.
    ZombieStateProbe(*nun).lastNoisePosition = nun->transform().position() + Vector3(-3.0f, 0.0f, 1.0f);
    nun->SetState(NunState::HEAR_NOISE);
    Seconds(0.5f);
    EXPECT_LT(Off(neck->transform(), Vector3(1.0f, 0.0f, 0.0f)), 0.01f);

    // The same noise that turns the neck in the test above; her crawling is now what holds it
    // still.
    ZombieStateProbe(*nun).lastNoisePosition = nun->transform().position() + Vector3(3.0f, 0.0f, 3.0f);
    ZombieStateProbe(*nun).animState = ZombieAnimation::CRAWL;
    Seconds(0.5f);
    EXPECT_LT(Off(neck->transform(), Vector3(1.0f, 0.0f, 0.0f)), 0.01f);
}

TEST_F(Bones, TheHeadFollowsThePlayersEyesWithinItsLimitsWhileChasingOrBlockedOnly) {
    PlaceChild(nun->transform().position() + Vector3(4.0f, 0.0f, -4.0f), 0.0f);  // 45 degrees right
    nun->SetState(NunState::NONE);
    Seconds(1.0f);
    EXPECT_LT(head->rotationAngle, 360.0f);
    EXPECT_GT(head->rotationAngle, 300.0f);  // a right turn, as an angle below 360
    EXPECT_LT(Off(head->transform(), Vector3(1.0f, 0.0f, 0.0f)), 55.0f);
    EXPECT_GT(Off(head->transform(), Vector3(1.0f, 0.0f, 0.0f)), 30.0f);

    // A single frame is given, so the head has to let go at once, where the neck is given a second
    // to ease back.
    nun->SetState(NunState::IDLE);
    Step(1);
    EXPECT_LT(Off(head->transform(), Vector3(1.0f, 0.0f, 0.0f)), 0.01f);

    // About 76 degrees to her right, beyond the limit of 60, and 360 - 60 gives the 300 expected
    // below.
    PlaceChild(nun->transform().position() + Vector3(1.0f, 0.0f, -4.0f), 0.0f);  // far to her right
    nun->SetState(NunState::FOLLOWING_PLAYER);
    Seconds(1.0f);
    EXPECT_NEAR(head->rotationAngle, 300.0f, 0.01f);  // clamped at -60
}

TEST_F(Bones, HerClipsEventsSoundStepsAndDipHerSpeed) {
    GameObject& model = Make("model", &nun->transform());
    model.AddComponent<NunAnimation>();
    model.AddComponent<ZombieAnimationController>();
    Step(1);
    // The model is a child of her body, so the event has to reach the behaviour above it. Her
    // speed was 0 from the set-up, so both speeds checked here come from the events.
    EXPECT_TRUE(model.SendMessage("DoStop", {}));
    EXPECT_FLOAT_EQ(nun->maxSpeed, 0.45f);
    EXPECT_TRUE(model.SendMessage("DoContinue", {}));
    EXPECT_FLOAT_EQ(nun->maxSpeed, 1.05f);
    for (const char* event : {"Step", "Smash", "CameraSmash", "HitPlayerCrawling"})
        EXPECT_TRUE(model.SendMessage(event, {})) << event;
}

}  // namespace
}  // namespace compline::nun_test
