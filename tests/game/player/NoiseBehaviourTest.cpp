/*
 * Checks that a hanging pot drops with a single noise when the child passes, and that a new day
 * arms it again on a coin toss. The fixture builds the pot and the child in a stepped physics
 * world and collects the noise events from the trace. Fire carries the child into the pot's volume
 * and out again, after which the tests read the trap, its body and the collected noises.
 * NextTossRearms has to be asked right before Reset, because a draw in between would shift the
 * toss.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/player/NoiseBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace compline {
namespace {

// A pot on nothing, held by its kinematic body until the child passes through its volume.
class Trap : public ::testing::Test {
protected:
    void SetUp() override {
        InstallPhysics(world);
        world.trace().SetSink([this](const nlohmann::json& event) {
            if (event["ev"] == "noise") noises.push_back(event);
        });
        GameObject& pot = world.activeScene().CreateGameObject("pot");
        pot.transform().SetPosition(Vector3(0.0f, 1.5f, 0.0f));
        pot.AddComponent<BoxCollider>().SetSize(Vector3(0.2f));
        BoxCollider& volume = pot.AddComponent<BoxCollider>();
        volume.SetTrigger(true);
        // The trigger reaches from x = -1 to x = 1 around the pot, so Fire's two positions, 0.5
        // and 5, lie inside and outside it.
        volume.SetSize(Vector3(2.0f, 4.0f, 2.0f));
        body = &pot.AddComponent<Rigidbody>();
        body->SetKinematic(true);
        trap = &pot.AddComponent<NoiseBehaviour>();
        trap->noiseDistance = 10;
        GameObject& child = world.activeScene().CreateGameObject("child");
        child.SetTag("Player");
        child.transform().SetPosition(Vector3(5.0f, 0.7f, 0.0f));
        childVolume = &child.AddComponent<BoxCollider>();
        Step(0.1f);
    }
    void Step(const float seconds) {
        // Adding a half rounds to the nearest frame instead of cutting off: 0.1 s gives 6 frames
        // and 1 s gives 60.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f + 0.5f); ++frame)
            world.Step(1.0 / 60.0);
    }
    void Fire() {
        childVolume->transform().SetPosition(Vector3(0.5f, 0.7f, 0.0f));
        Step(1.0f);
        childVolume->transform().SetPosition(Vector3(5.0f, 0.7f, 0.0f));
        Step(0.1f);
    }
    // What the coin toss of the next Reset will show, read from a copy of the world's engine.
    bool NextTossRearms() {
        // Drawing from the copy leaves the world's own engine where it was, so Reset draws this
        // same value.
        Random copy = world.random();
        return copy.Value() > 0.5f;
    }

    World world{3};
    Rigidbody* body = nullptr;
    NoiseBehaviour* trap = nullptr;
    BoxCollider* childVolume = nullptr;
    std::vector<nlohmann::json> noises;
};

TEST_F(Trap, TheChildPassingByMakesItFallOnceAndBeHeard) {
    Fire();
    EXPECT_TRUE(trap->used);
    EXPECT_FALSE(body->isKinematic());
    ASSERT_EQ(noises.size(), 1u);
    EXPECT_EQ(noises[0]["loudness"], 10.0f);
    EXPECT_LT(trap->transform().position().y, 1.5f);  // on its way down
    Fire();
    EXPECT_EQ(noises.size(), 1u);
}

TEST_F(Trap, ANewDayRearmsAFiredTrapOnlyWhenTheCoinSaysSo) {
    int rearmed = 0, kept = 0;
    for (int day = 0; day < 12; ++day) {
        const std::size_t heard = noises.size();
        Fire();
        ASSERT_EQ(noises.size(), heard + 1);
        const Vector3 fallen = trap->transform().position();
        const bool rearms = NextTossRearms();
        trap->Reset();
        if (rearms) {
            ++rearmed;
            EXPECT_FALSE(trap->used);
            EXPECT_TRUE(body->isKinematic());
            EXPECT_EQ(trap->transform().position(), trap->startPos);
            continue;
        }
        ++kept;
        EXPECT_TRUE(trap->used);
        EXPECT_EQ(trap->transform().position(), fallen);
        Fire();  // it stays fallen and silent
        EXPECT_EQ(noises.size(), heard + 1);
        // Without this the next round's Fire would be silent and the assertion on one new noise
        // would stop the test.
        trap->used = false;  // armed again by hand for the next round
        body->SetKinematic(true);
        trap->transform().SetPosition(trap->startPos);
    }
    // Both outcomes must turn up in the twelve days, or one of the branches above went unchecked.
    EXPECT_GT(rearmed, 0);
    EXPECT_GT(kept, 0);
}

}  // namespace
}  // namespace compline
