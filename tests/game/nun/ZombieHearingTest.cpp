/*
 * Checks how the Nun takes in noises. AddNoise scales the loudness by the difficulty, adds it to
 * her hearing range and compares the range with the distance to the noise; a noise within it makes
 * her turn and go there. Time lowers the range again, and some states refuse noises altogether. An
 * accepted noise is therefore not the same as a heard one, and the recorded events keep the two
 * apart.
 */
#include <gtest/gtest.h>

#include "tests/game/nun/NunTestSupport.h"

namespace compline::nun_test {
namespace {

class Hearing : public NunWorld {
protected:
    // A point on her floor, `distance` ahead of her.
    Vector3 Ahead(const float distance) const {
        // The offset runs along world x whatever her rotation, so it lies ahead only while she
        // faces +x. It is taken from where she is now and moves with her from call to call.
        return nun->transform().position() + Vector3(distance, 0, 0);
    }
};

struct LoudnessCase {
    int difficulty;
    float range;  // after one noise of loudness 10
    bool heard;   // 8 m away
};

TEST_F(Hearing, ANoiseOfTenEightMetresAwayRaisesTheRangeByTheDifficultyAndIsHeardWhenWithinIt) {
    // Loudness 10 counts as 5, 10 and 20 on the three difficulties. At 8 m the first falls short
    // and the other two reach.
    const LoudnessCase cases[] = {{0, 5.0f, false}, {1, 10.0f, true}, {2, 20.0f, true}};
    for (const LoudnessCase& c : cases) {
        SCOPED_TRACE(c.difficulty);
        StandStill();
        VariablesGlobales::difficultyMode = c.difficulty;
        // Range, target and state are put back for each case, because noises add up and a target
        // already set to NOISE would keep her from reacting.
        ZombieStateProbe(*nun).currentNoiseDistance = 0.0f;
        nun->SetTargetType(NunTarget::RANDOM);
        nun->SetState(NunState::IDLE);
        events.clear();
        nun->AddNoise(Ahead(8.0f), 10.0f, "test");
        EXPECT_FLOAT_EQ(nun->currentNoiseDistance(), c.range);
        EXPECT_FLOAT_EQ(nun->noiseDistanceToNunAtNoiseMoment(), 8.0f);
        ASSERT_EQ(Events("noise").size(), 1u);
        EXPECT_EQ(Events("noise")[0]["accepted"], true);
        EXPECT_FLOAT_EQ(Events("noise")[0]["range"].get<float>(), c.range);
        EXPECT_EQ(Events("heard").size(), c.heard ? 1u : 0u);
        EXPECT_EQ(nun->state(), c.heard ? NunState::HEAR_NOISE : NunState::IDLE);
        EXPECT_EQ(nun->targetType(), c.heard ? NunTarget::NOISE : NunTarget::RANDOM);
    }
}

TEST_F(Hearing, OnNormalSheGoesToTheNoiseSheHeard) {
    StandStill();
    // Kept as a fixed point before she sets off, since Ahead would give another place once she has
    // moved.
    const Vector3 noise = Ahead(8.0f);
    nun->AddNoise(noise, 10.0f, "bottle");
    ASSERT_EQ(nun->state(), NunState::HEAR_NOISE);
    // far noises skip the pause: a turn of 0.3 s, then off she goes
    EXPECT_TRUE(Within(0.5f, [&] { return nun->state() == NunState::FOLLOWING_LAST_HEARD_POSITION; }));
    EXPECT_EQ(nun->lastNoisePosition(), noise);
    EXPECT_TRUE(Within(8.0f, [&] { return ZombieBehaviour::GetDistanceBetween(nun->feet(), noise) < 1.5f; }))
        << "she stayed " << ZombieBehaviour::GetDistanceBetween(nun->feet(), noise) << " from the noise";
}

TEST_F(Hearing, OnEasyASecondNoiseWhileTheRangeLastsIsHeard) {
    VariablesGlobales::difficultyMode = 0;
    StandStill();
    nun->AddNoise(Ahead(8.0f), 10.0f, "first");
    EXPECT_EQ(nun->state(), NunState::IDLE);
    Seconds(1.5f);  // one lowering, to 4.5
    EXPECT_FLOAT_EQ(nun->currentNoiseDistance(), 4.5f);
    nun->AddNoise(Ahead(8.0f), 10.0f, "second");
    // Noises add up: 4.5 is left of the first and the second adds 10 x 0.5 = 5. The 9.5 now
    // reaches 8 m, which neither noise could do alone.
    EXPECT_FLOAT_EQ(nun->currentNoiseDistance(), 9.5f);
    EXPECT_EQ(nun->state(), NunState::HEAR_NOISE);
}

TEST_F(Hearing, TheRangeFallsByHalfAMetreEachSecondBetweenZeroAndFifty) {
    StandStill();
    // One second takes 1.2 to 0.7. Two more would give -0.3, so the range stops at 0.
    ZombieStateProbe(*nun).currentNoiseDistance = 1.2f;
    Seconds(1.0f);
    EXPECT_NEAR(nun->currentNoiseDistance(), 0.7f, 1e-5f);
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(nun->currentNoiseDistance(), 0.0f);
    // The upper limit is applied along with the lowering: 80 - 0.5 is still above 50, so 50 is
    // what remains.
    ZombieStateProbe(*nun).currentNoiseDistance = 80.0f;
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(nun->currentNoiseDistance(), 50.0f);
}

TEST_F(Hearing, ASecondResetWithoutACaptureLowersTheRangeTwiceAsFastUntilHerRoutinesStop) {
    StandStill();
    nun->ResetNun();  // the HUD's first day text, after her own reset
    ZombieStateProbe(*nun).currentNoiseDistance = 10.0f;
    // Two seconds at twice 0.5 per second take 10 down to 8.
    Seconds(2.0f);
    EXPECT_NEAR(nun->currentNoiseDistance(), 8.0f, 1e-4f);
    nun->BlockNun();  // stops every routine: the range stays where it is
    Seconds(2.0f);
    EXPECT_NEAR(nun->currentNoiseDistance(), 8.0f, 1e-4f);
    nun->ResetNun();
    EXPECT_FLOAT_EQ(nun->currentNoiseDistance(), 0.0f);
}

TEST_F(Hearing, AnObjectLandingWithinPointEightOfHerIsNotHeard) {
    StandStill();
    // At 0.7 the landing adds no range and records no noise, yet the type of the last noise is
    // still updated.
    nun->OnDidNoiseWithObject(Ahead(0.7f), 4.0f);
    EXPECT_TRUE(Events("noise").empty());
    EXPECT_FLOAT_EQ(nun->currentNoiseDistance(), 0.0f);
    EXPECT_EQ(nun->lastNoiseType(), objectType::TAKEABLE);
    nun->OnDidNoiseWithObject(Ahead(1.0f), 4.0f);
    EXPECT_FLOAT_EQ(nun->currentNoiseDistance(), 4.0f);
    EXPECT_EQ(nun->state(), NunState::HEAR_NOISE);
}

struct StateCase {
    NunState state;
    float secondsSinceChase;  // for the last-seen chase
    bool accepted;
};

TEST_F(Hearing, OnlyStatesThatListenTakeANoise) {
    StandStill();
    // The seconds matter only for the two last-seen rows, where 0.5 s after the chase is refused
    // and 1.5 s is accepted. The 9 in the other rows has no effect on them.
    const StateCase cases[] = {
        {NunState::FOLLOWING_PLAYER, 9, false},
        {NunState::SEEN_PLAYER, 9, false},
        {NunState::GO_TO_HIDE, 9, false},
        {NunState::PRAYING, 9, false},
        {NunState::LOOKING_DOLL, 9, false},
        {NunState::NONE, 9, false},
        {NunState::FOLLOWING_LAST_SEEN_POSITION, 0.5f, false},
        {NunState::FOLLOWING_LAST_SEEN_POSITION, 1.5f, true},
        {NunState::RANDOM_WAY, 9, true},
        {NunState::OPENING_DOOR, 9, true},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.state)) + " " + std::to_string(c.secondsSinceChase));
        nun->SetState(c.state);
        nun->SetTargetType(NunTarget::NOISE);  // no reaction: only the intake is under test
        ZombieStateProbe(*nun).timerLostSeenPlayer = world.time().time() - c.secondsSinceChase;
        ZombieStateProbe(*nun).currentNoiseDistance = 0.0f;
        events.clear();
        nun->AddNoise(Ahead(3.0f), 6.0f, "test");
        // A refused noise is recorded too, with accepted false and the range left at 0. Accepted,
        // it gives 6, enough for its 3 m, so only the NOISE target keeps her state unchanged.
        ASSERT_EQ(Events("noise").size(), 1u);
        EXPECT_EQ(Events("noise")[0]["accepted"], c.accepted);
        EXPECT_FLOAT_EQ(nun->currentNoiseDistance(), c.accepted ? 6.0f : 0.0f);
        EXPECT_EQ(nun->state(), c.state);
    }
}

TEST_F(Hearing, WhileGoingToANoiseAnotherOnlyMovesHerTarget) {
    StandStill();
    nun->AddNoise(Ahead(8.0f), 10.0f, "first");
    ASSERT_TRUE(Within(0.5f, [&] { return nun->state() == NunState::FOLLOWING_LAST_HEARD_POSITION; }));
    const Vector3 second(4.0f, 0.0f, 2.5f);
    // Drops the first noise's events, so that an empty "heard" list speaks of the second one
    // alone.
    events.clear();
    nun->AddNoise(second, 5.0f, "second");
    EXPECT_TRUE(Events("heard").empty());
    EXPECT_EQ(nun->state(), NunState::FOLLOWING_LAST_HEARD_POSITION);
    EXPECT_EQ(nun->lastNoisePosition(), second);
}

}  // namespace
}  // namespace compline::nun_test
