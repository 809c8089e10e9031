#include <gtest/gtest.h>

#include <array>
#include <string>

#include "game/flow/ProgressManager.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/world/ElevatorBlockerBehaviour.h"
#include "game/world/NunKeyBehaviour.h"
#include "game/world/PersianaElevatorBehaviour.h"
#include "game/world/SkeletonBehaviour.h"
#include "game/world/WorldLabelBehaviour.h"
#include "platform/ui/Text.h"
#include "tests/scenarios/ChainWalker.h"
#include "tests/scenarios/FirstNightWalk.h"
#include "tests/scenarios/PowerWalk.h"

namespace compline {
namespace {

// The whole chain walked link after link from the start room to the escape, by a player that knows
// it. The explosive doll is not in the school yet: the Nun's key, which its explosion drops, is put
// into the child's hand at the safe. The Nun is kept away while the child walks (she is fetched for
// her prayer), so that a capture does not end the walk.
class WholeChain : public testing::TestWithParam<std::uint32_t> {
protected:
    WholeChain()
        : walker(GetParam(), 0,
                 std::filesystem::path(testing::TempDir()) / ("walk-chain-" + std::to_string(GetParam()))) {}
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(walker.Start(error)) << error;
    }
    ZombieBehaviour& Nun() { return *ZombieBehaviour::instance; }
    void SendTheNunAway() {
        Nun().BlockNun();
        Nun().transform().SetPosition(Vector3(42.0f, 0.86f, 8.0f));
    }
    GameObject& Named(const std::string& name) { return *walker.Object(name); }
    // A dealt item fetched, through LOCKER_10's code sheet when it lies there.
    bool FetchDealt(const itemName item) {
        GameObject* const object = walker.ItemObject(item);
        if (object->transform().parent() != nullptr &&
            object->transform().parent()->gameObject().name() == "LOCKER_10") {
            GameObject& locker = Named("LOCKER_10 door");
            const Vector3 door = locker.transform().position() + locker.transform().right() * 0.33f;
            if (!walker.Fetch(itemName::LOCKER_CODE) || !walker.GoAndUse(door, locker)) return false;
        }
        return walker.Fetch(item);
    }
    // ... and used on `thing`.
    bool Bring(const itemName item, const Vector3& at, const GameObject& thing) {
        return FetchDealt(item) && walker.GoAndUse(at, thing);
    }

    ChainWalker walker;
    // west of the pedestal, north of the bookcase's foot, and in front of the entrance
    static inline const std::array<Vector3, 3> kRoundTheBookcase = {
        Vector3(15.6f, 3.2f, 8.7f), Vector3(16.65f, 3.2f, 8.6f), Vector3(16.65f, 3.2f, 7.2f)};
};

TEST_P(WholeChain, FromTheStartRoomToTheEscapeEachLinkIsReachedByWalkingFromTheOneBefore) {
    // the power and the school opened
    SendTheNunAway();
    const PowerWalk power = WalkToThePowerAndTheShutter(walker);
    ASSERT_TRUE(power.buttonPressed);
    walker.Run(2.5);
    ASSERT_TRUE(ProgressManager::instance->schoolOpened);

    // the hammer, the elevator's board, and the board over the trap door in the loft
    ASSERT_TRUE(walker.Take(Named("Hammer")));
    GameObject& liftBoard = Named("ElevatorBlocker");
    ASSERT_TRUE(walker.PullNails(liftBoard));
    walker.Run(1.5);
    EXPECT_TRUE(liftBoard.GetComponent<ElevatorBlockerBehaviour>()->persiana->interactuable);
    ASSERT_TRUE(walks::OpenTheLoftsTrapDoor(walker));
    // out again by the crawl gap
    ASSERT_TRUE(walker.WalkStraightTo(Vector3(6.8f, 3.2f, 24.0f)));
    walker.Tap("standup");
    ASSERT_TRUE(walker.child()->standup);

    // the skeleton: its head and cloak, and its bone from the safe
    GameObject& skeleton = Named("Skeleton");
    const Vector3 chest = skeleton.transform().position() + Vector3(0.0f, 0.3f, 0.0f);
    ASSERT_TRUE(Bring(itemName::GOAT_HEAD, chest, skeleton));
    ASSERT_TRUE(Bring(itemName::MANTA, chest, skeleton));
    GameObject& safeDoor = Named("StrongBoxDoor");
    const Vector3 safeFront = safeDoor.transform().position() + safeDoor.transform().right() * 0.35f;
    const std::optional<Vector3> beforeTheSafe = walker.SpotToReach(safeFront, safeDoor);
    ASSERT_TRUE(beforeTheSafe && walker.WalkTo(*beforeTheSafe, 0.25f));
    NunKeyBehaviour& key = *Nun().strongboxKey->GetComponent<NunKeyBehaviour>();
    key.transform().SetParent(nullptr);  // as the explosion leaves it
    key.KeyReleased();
    key.Touched(true, false);
    ASSERT_TRUE(walker.UseAt(safeFront));  // the key goes in
    ASSERT_TRUE(walker.UseAt(safeFront));  // the crank
    walker.Run(1.5);
    ASSERT_TRUE(walker.Take(Named("SkeletonBone (id 70)")));
    ASSERT_TRUE(walker.GoAndUse(chest, skeleton));
    ASSERT_TRUE(skeleton.GetComponent<SkeletonBehaviour>()->CanPray());

    // her prayer: she comes along her corridor, prays and leaves the code on her note
    Nun().transform().SetPosition(Vector3(23.5f, 3.2f + 0.86f, 17.0f));
    Nun().RecoverNun();
    for (int i = 0; i < 60 * 120 && !Nun().prayed(); ++i) {
        if (Nun().state() == NunState::RANDOM_WAY || Nun().state() == NunState::IDLE)
            Nun().TryToSetTargetPosition(Vector3(23.2f, 3.2f, 7.0f));
        walker.Run(ChainWalker::kFrame);
    }
    ASSERT_TRUE(Nun().prayed());
    GameObject& note = Named("DevilNote");
    ASSERT_TRUE(walker.WalkTo(note.transform().position() + Vector3(-1.2f, 0.0f, 0.0f), 0.3f));
    walker.LookAt(note.transform().position());
    const GameObject& written = Named("DevilNoteText");
    ASSERT_TRUE(written.GetComponent<WorldLabelBehaviour>()->shown());  // the child reads it
    const std::string code = written.GetComponent<Text>()->text();
    SendTheNunAway();  // still at her prayer

    // the code on the keypad, the pedestal, the mannequin and the exit
    const Vector3 keypad = Named("Keypad").transform().position();
    ASSERT_TRUE(walker.WalkTo(Vector3(keypad.x, 3.2f, keypad.z + 0.55f), 0.2f));
    for (const char digit : code + "A") {
        GameObject& key = Named(digit == 'A' ? "key -1" : std::string("key ") + digit);
        walker.LookAt(key.transform().position());
        ASSERT_EQ(walker.InFront(), key.GetComponent<TouchableElement>()) << digit;
        walker.Tap("action");
    }
    walker.Run(1.0);
    ASSERT_EQ(Named("CodeDoor (id 100)").GetComponent<OpenCloseBehaviour>()->state,
              OpenCloseBehaviour::openState::OPENED);
    ASSERT_TRUE(walker.Take(Named("BlockingBook")));
    GameObject& pedestal = Named("MagicLibrary");
    ASSERT_TRUE(FetchDealt(itemName::BIBLE));
    // back into the head's room by the code door: the hole room's stays locked to the child
    for (const Vector3& through : {Vector3(15.1f, 3.2f, 12.7f), Vector3(15.1f, 3.2f, 11.2f)})
        ASSERT_TRUE(walker.WalkTo(through, 0.3f));
    ASSERT_TRUE(walker.GoAndUse(pedestal.transform().position() + Vector3(0.0f, 0.4f, 0.0f), pedestal));
    walker.Run(6.0);
    ASSERT_TRUE(FetchDealt(itemName::SCISSORS));
    for (const Vector3& through : {Vector3(15.1f, 3.2f, 12.7f), Vector3(15.1f, 3.2f, 11.2f)})
        ASSERT_TRUE(walker.WalkTo(through, 0.3f));
    // round the fallen bookcase, by the gap its foot leaves before the hidden entrance
    for (const Vector3& through : kRoundTheBookcase)
        ASSERT_TRUE(walker.WalkStraightTo(through));
    GameObject& rope = Named("ManequinRope");
    ASSERT_TRUE(walker.GoAndUse(rope.transform().position() + Vector3(0.0f, -0.3f, 0.0f), rope));
    walker.Run(3.0);
    ASSERT_TRUE(walker.Take(Named("MasterKey (id 50)")));
    // back the way it came: the Nun's paths keep wider of the head's desk than the child needs
    for (auto through = kRoundTheBookcase.rbegin(); through != kRoundTheBookcase.rend(); ++through)
        ASSERT_TRUE(walker.WalkStraightTo(*through));
    ASSERT_TRUE(walker.WalkStraightTo(Vector3(15.1f, 3.2f, 11.2f)));
    ASSERT_TRUE(walker.WalkTo(Vector3(15.1f, 3.2f, 12.7f), 0.3f));
    GameObject& lock = Named("ExitLock");
    ASSERT_TRUE(walker.GoAndUse(lock.transform().position(), lock));
    EXPECT_EQ(walker.Traced("escape"), 1);
}

// Three dealings: on the second the crowbar, and on the third the bible, lie behind LOCKER_10's code.
INSTANTIATE_TEST_SUITE_P(Nights, WholeChain, testing::Values(14u, 12u, 33u));

}  // namespace
}  // namespace compline
