// The last links of the chain played through the input path from the start room: the elevator, the
// explosive doll built in it and sent out of a locker, her fall and the key it drops, and the safe.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/nun/RagDollElement.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/PlayersManager.h"
#include "game/world/NunKeyBehaviour.h"
#include "game/world/StrongBoxBehaviour.h"
#include "platform/physics/Rigidbody.h"
#include "tests/scenarios/DollWalk.h"

namespace compline {
namespace {

using Terms = std::vector<std::string>;

class DollChain : public testing::Test {
protected:
    DollChain()
        : walker(kPowerWalkSeed, 0,
                 std::filesystem::path(testing::TempDir()) /
                     ("doll-chain-" +
                      std::string(testing::UnitTest::GetInstance()->current_test_info()->name()))),
          walk(walker) {}
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(walker.Start(error)) << error;
        walk.SendTheNunAway();
    }
    bool Thrown() const {
        for (const RagDollElement& element : walk.Nun().ragdollJoints)
            if (element.rb->isKinematic()) return false;
        return !walk.Nun().ragdollJoints.empty();
    }
    const nlohmann::json* Last(const std::string& event) const {
        const nlohmann::json* found = nullptr;
        for (const nlohmann::json& line : walker.traced())
            if (line["ev"] == event) found = &line;
        return found;
    }
    // Walked for, and in the child's hand: the doll sent out of a locker in the upper hall.
    void SendTheBombFromALocker() {
        const DollWalk::BombWalk bomb = walk.WalkForTheBomb();
        ASSERT_TRUE(bomb.bombTaken) << "got as far as " << bomb.reached;
        locker = walk.EmptyLocker();
        ASSERT_TRUE(walk.HideIn(locker));
        walker.Tap("doll");
        ASSERT_TRUE(PlayersManager::instance->isBaby);
    }
    const nlohmann::json* Ragdoll(const std::string& action) const {
        for (const nlohmann::json& line : walker.traced())
            if (line["ev"] == "ragdoll" && line["action"] == action) return &line;
        return nullptr;
    }
    double TimeOf(const nlohmann::json* line) const {
        return line != nullptr ? line->at("t").get<double>() : -1.0;
    }

    ChainWalker walker;
    DollWalk walk;
    std::string locker;  // where the child hides
};

TEST_F(DollChain, ItsWeightRepairsTheElevatorWhichLosesAWrongLoadAndBuildsTheBombFromThreePartsNotTwo) {
    const DollWalk::BombWalk bomb = walk.WalkForTheBomb();
    ASSERT_TRUE(bomb.bombTaken) << "got as far as " << bomb.reached;
    EXPECT_EQ(bomb.whileBroken, Terms{"elevator_broken"});
    // the hammer alone is not enough to repair it
    EXPECT_FLOAT_EQ(bomb.hammerWeighs, 1.0f);
    EXPECT_TRUE(bomb.brokenWithTheHammer);
    // with the dynamite it weighs 2: repaired, and down at once; the hammer is lost at the bottom,
    // the dynamite, a part, waits in the cage
    EXPECT_NE(std::find(bomb.repairMessages.begin(), bomb.repairMessages.end(), "elevator_fix_weight"),
              bomb.repairMessages.end());
    EXPECT_EQ(bomb.firstTrip, (Terms{"repaired", "down", "bottom", "up", "arrived"}));
    EXPECT_TRUE(bomb.hammerLost);
    EXPECT_TRUE(bomb.dynamiteWaited);
    // the doll and the dynamite are two parts of three: back as they went
    EXPECT_EQ(bomb.secondTrip, (Terms{"down", "bottom", "up", "arrived"}));
    EXPECT_TRUE(bomb.bothPartsWaited);
    EXPECT_FALSE(bomb.bombBefore);
    // with the rope the three come back as the explosive doll
    EXPECT_EQ(bomb.thirdTrip, (Terms{"down", "bottom", "bomb_built", "up", "arrived"}));
    EXPECT_TRUE(bomb.partsUsedUp);
}

TEST_F(DollChain, TheOilRepairsTheElevatorAtItsMachineryWhichThenSaysItWorks) {
    ASSERT_TRUE(walker.Fetch(itemName::OIL_BOTTLE));
    GameObject& box = walk.Named("ElevatorMechanic");
    std::size_t mark = walk.Mark();
    ASSERT_TRUE(walker.GoAndUse(box.transform().position(), box));
    EXPECT_EQ(walk.MessagesSince(mark), Terms{"elevator_fix_oil"});
    EXPECT_EQ(walker.Held(), nullptr);  // the bottle is used up
    // it goes down at once, empty; the button answers that it is in use
    ASSERT_TRUE(walk.PressTheButton());
    EXPECT_EQ(walk.MessagesSince(mark), (Terms{"elevator_fix_oil", "elevator_on_using"}));
    walk.WaitForTheTrip();
    EXPECT_EQ(walk.ElevatorStepsSince(mark), (Terms{"repaired", "down", "bottom", "up", "arrived"}));
    mark = walk.Mark();
    ASSERT_TRUE(walker.UseAt(box.transform().position()));
    EXPECT_EQ(walk.MessagesSince(mark), Terms{"elevator_works"});
}

// Sent out of a locker and steered to her: she is thrown down, her key falls free, she gets up and
// hunts again; the child, back in the locker, takes the key and opens the safe with it.
TEST_F(DollChain, SteeredFromALockerToHerItThrowsHerDownAndTheKeyItDropsOpensTheSafe) {
    SendTheBombFromALocker();
    if (HasFatalFailure()) return;
    const double sent = walker.now();
    // she is let go at the hall's east end, on her rounds; the player steers the doll to her
    walk.LetHerGoAt(Vector3(15.5f, 3.2f, 14.7f));
    walk.SteerTheDoll([this] { return walk.Nun().transform().position(); });
    const nlohmann::json* blast = Last("explosion");
    ASSERT_NE(blast, nullptr);
    // she saw it coming and stared at it, and never went for it
    Terms states;
    for (const nlohmann::json& line : walker.traced())
        if (line["ev"] == "nun_state" && line["t"].get<double>() > sent && line["t"] < (*blast)["t"])
            states.push_back(line["to"]);
    EXPECT_EQ(states, Terms{"LOOKING_DOLL"});
    EXPECT_EQ(walker.Traced("attack"), 0);
    EXPECT_NEAR(TimeOf(blast) - sent, 60.0, 1.0);
    EXPECT_EQ((*blast)["thrown"], true) << (*blast)["nun_distance"];
    EXPECT_TRUE(Thrown());
    EXPECT_EQ(walk.Nun().state(), NunState::DEAD);
    // the child is back in the locker 1.5 s after the blast
    walker.Run(2.0);
    EXPECT_NEAR(TimeOf(Last("control")) - TimeOf(blast), 1.5, 0.05);
    EXPECT_FALSE(PlayersManager::instance->isBaby);
    EXPECT_TRUE(walker.child()->isHidden);
    // the key falls free; the child steps out and takes it
    walker.Run(1.5);
    NunKeyBehaviour& key = *dynamic_cast<NunKeyBehaviour*>(walk.Nun().strongboxKey.get());
    ASSERT_FALSE(key.hasNun);
    walker.Run(2.0);  // where it lands
    ASSERT_TRUE(walk.OutOf(locker));
    ASSERT_TRUE(walker.Take(key.gameObject()));
    ASSERT_TRUE(walk.HideIn(locker));
    // a minute after the blast the glow rises from her; two seconds later she gets up, and then
    // walks her rounds again
    ASSERT_TRUE([&] {
        for (int i = 0; i < 70 * 60 && !(walk.Nun().state() != NunState::DEAD && !Thrown()); ++i)
            walker.Run(ChainWalker::kFrame);
        return walk.Nun().state() != NunState::DEAD;
    }());
    EXPECT_NEAR(TimeOf(Ragdoll("getting_up")) - TimeOf(blast), 62.0, 0.1);
    EXPECT_EQ((*Last("ragdoll"))["action"], "recovered");
    const Vector3 up = walk.Nun().transform().position();
    walker.Run(8.0);
    EXPECT_GT(Math::Distance(walk.Nun().transform().position(), up), 1.0f);
    // the safe, with the key and the crank
    walk.SendTheNunAway();
    ASSERT_TRUE(walk.OutOf(locker));
    ASSERT_TRUE(walk.OpenTheSafe());
    EXPECT_TRUE(walk.Named("StrongBoxDoor").GetComponent<StrongBoxBehaviour>()->opened);
    EXPECT_TRUE(walker.Take(walk.Named("SkeletonBone (id 70)")));
}

// Far from her, the blast hurts no one; the child is back in the locker.
TEST_F(DollChain, FarFromHerTheDollBlowsUpAndNothingHappensToHer) {
    SendTheBombFromALocker();
    if (HasFatalFailure()) return;
    walk.SteerTheDoll([] { return Vector3(7.5f, 3.2f, 13.3f); });
    const nlohmann::json* blast = Last("explosion");
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ((*blast)["thrown"], false);
    walker.Run(2.0);
    EXPECT_FALSE(Thrown());
    EXPECT_EQ(Last("ragdoll"), nullptr);
    EXPECT_FALSE(PlayersManager::instance->isBaby);
    EXPECT_TRUE(walker.child()->isHidden);
    EXPECT_EQ(walker.child()->currentHide->gameObject().transform().root().gameObject().name(), locker);
}

}  // namespace
}  // namespace compline
