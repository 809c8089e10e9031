/*
 * Tests the passages that are opened by hand: a ceiling trap door that swings down on a hinge, and
 * boards held across a way by nails. The fixtures build them from real components and run one
 * frame before a test touches anything. The tests call Touched or OnTriggerStay directly, step the
 * world, then read the components and the trace kept by PuzzleWorld. The trap door and the board
 * over it share one outcome: the Nun's entrance object becomes active and the blocker's collider
 * is switched off.
 */
#include <string>
#include <vector>

#include "game/flow/EasyModeColliderBehaviour.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/world/ClavoBehaviour.h"
#include "game/world/ElevatorBlockerBehaviour.h"
#include "game/world/PersianaElevatorBehaviour.h"
#include "game/world/TrapDoorBehaviour.h"
#include "game/world/TrapDoorBlockerBehaviour.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/HingeJoint.h"
#include "tests/game/nun/ZombieStateProbe.h"
#include "tests/game/world/PuzzleWorld.h"

namespace compline {
namespace {

// A trap door in a ceiling 3 m up, hinged along its north edge, with its volume below, the Nun's
// way in and the blocker of the passage.
class TrapDoor : public PuzzleWorld {
protected:
    // The door's references are set before the single step, so its first frame finds them in
    // place. The volume and the entrance are left switched on here, which lets the first test show
    // that the door itself shuts them.
    void SetUp() override {
        PuzzleWorld::SetUp();
        GameObject& object = Make("TrapDoor");
        object.transform().SetPosition(Vector3(0.0f, 3.0f, 0.0f));
        object.AddComponent<BoxCollider>().SetSize(Vector3(1.2f, 0.06f, 1.6f));
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetMass(8.0f);
        body.SetKinematic(true);
        HingeJoint& hinge = object.AddComponent<HingeJoint>();
        // Half of the box's 1.6 m depth, so the door turns about its edge and not its middle.
        // Hanging straight down, its centre has moved from (0, 3, 0) to (0, 2.2, 0.8).
        hinge.SetAnchor(Vector3(0.0f, 0.0f, 0.8f));
        hinge.SetAxis(Vector3(1.0f, 0.0f, 0.0f));
        door = &object.AddComponent<TrapDoorBehaviour>();
        door->state = OpenCloseBehaviour::openState::CLOSED;
        GameObject& volume = Make("TrapDoorTrigger", &object.transform());
        BoxCollider& box = volume.AddComponent<BoxCollider>();
        box.SetTrigger(true);
        door->trigger = &box;
        entrance = &Make("NunEntranceTrigger");
        door->nunEntranceTrigger = entrance;
        GameObject& blocker = Make("blocker");
        blocker.AddComponent<BoxCollider>();
        blocked = &blocker.AddComponent<EasyModeColliderBehaviour>();
        door->seeCollider = blocked;
        Step(1);
    }
    // Cosine of the angle swung: 1 when the door lies shut, 0 when it hangs straight down. The
    // limit of 0.3 is about 73 degrees of swing, and 0.02 about 89.
    float Tilt() const { return Math::Dot(Vectors::up, door->transform().up()); }
    bool PassageOpen() const { return !blocked->GetComponent<BoxCollider>()->enabled(); }

    TrapDoorBehaviour* door = nullptr;
    GameObject* entrance = nullptr;
    EasyModeColliderBehaviour* blocked = nullptr;
};

TEST_F(TrapDoor, ShutItHoldsTheNunsWayClosed) {
    EXPECT_TRUE(door->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(door->interactuable);
    EXPECT_FALSE(door->trigger->enabled());
    EXPECT_FALSE(entrance->activeSelf());
    EXPECT_FALSE(PassageOpen());
}

TEST_F(TrapDoor, TouchedItSwingsDownOpensTheWayWhenTiltedAndIsHeardOnlyWhenItHangs) {
    door->Touched(true, false);
    bool sawUsedBeforeLanding = false;
    // Runs for at most 180 frames, 3 seconds, and stops at the frame that reports the noise, so
    // the checks after the loop see the door as it lands.
    for (int frame = 0; frame < 180 && Noises(25.0) == 0; ++frame) {
        Step(1);
        // The lower limit of 0.05 leaves out a door that already hangs, so the flag proves that
        // used was set during the swing.
        if (Tilt() < 0.3f && Tilt() > 0.05f && door->used) sawUsedBeforeLanding = true;
        if (Tilt() >= 0.3f) {
            EXPECT_FALSE(door->used);
        }
    }
    EXPECT_TRUE(sawUsedBeforeLanding);
    ASSERT_EQ(Noises(25.0), 1);
    EXPECT_LT(Tilt(), 0.02f);
    EXPECT_FALSE(door->interactuable);
    EXPECT_TRUE(entrance->activeSelf());
    EXPECT_TRUE(PassageOpen());
    EXPECT_TRUE(door->trigger->enabled());
    EXPECT_TRUE(door->GetComponent<Rigidbody>()->isKinematic());
    Seconds(1.0f);
    EXPECT_EQ(Noises(25.0), 1);

    door->Touched(true, false);  // fallen open, it only says so
    // The list covers the whole test, so this also shows that the first touch put up no message.
    EXPECT_EQ(Messages(), std::vector<std::string>{"blocked"});
}

TEST_F(TrapDoor, ALockedOneOnlySaysItIsBlocked) {
    door->state = OpenCloseBehaviour::openState::CLOSED_BY_KEY;
    door->Touched(true, false);
    Seconds(1.0f);
    EXPECT_EQ(Messages(), std::vector<std::string>{"blocked"});
    EXPECT_NEAR(Tilt(), 1.0f, 1e-4f);
}

// Whether the Nun standing under the open trap door sets it back.
TEST_F(TrapDoor, TheNunSetsItBackUnlessEasyOrAfterTheChild) {
    GameObject& nunObject = Make("Nun");
    nunObject.SetTag("Nun");
    // About 70 m from the door, so that only the direct OnTriggerStay calls below bring her to it.
    nunObject.transform().SetPosition(Vector3(50.0f, 0.0f, 50.0f));
    ZombieBehaviour& nun = nunObject.AddComponent<ZombieBehaviour>();
    CapsuleCollider& body = nunObject.AddComponent<CapsuleCollider>();
    GameObject& loose = Make("bottle");
    BoxCollider& bottle = loose.AddComponent<BoxCollider>();
    Step(1);
    struct Case {
        int difficulty;
        NunState state;
        bool seesChild, crawls;
        bool setBack;
    };
    // The first two rows set the door back. Each later row has something that must prevent it:
    // difficulty 0, seeing the child, crawling, or one of the two following states. Row four, for
    // example, differs from row one only in seesChild.
    const Case cases[] = {
        {1, NunState::RANDOM_WAY, false, false, true},
        {2, NunState::IDLE, false, false, true},
        {0, NunState::RANDOM_WAY, false, false, false},
        {1, NunState::RANDOM_WAY, true, false, false},
        {1, NunState::RANDOM_WAY, false, true, false},
        {2, NunState::FOLLOWING_PLAYER, false, false, false},
        {1, NunState::FOLLOWING_LAST_SEEN_POSITION, false, false, false},
    };
    const Vector3 shut = door->transform().position();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.difficulty) + " " + std::string(EnumName(c.state)));
        // Some rows leave the door open, so each one resets it and opens it afresh. The two
        // seconds let it swing past the tilt at which used turns true.
        door->Reset();
        door->Touched(true, false);
        Seconds(2.0f);
        ASSERT_TRUE(door->used);
        VariablesGlobales::difficultyMode = c.difficulty;
        nun.SetState(c.state);
        ZombieStateProbe probe(nun);
        probe.canSeePlayer = c.seesChild;
        probe.animState = c.crawls ? ZombieAnimation::CRAWL : ZombieAnimation::WALK;
        door->OnTriggerStay(bottle);  // only she counts
        EXPECT_TRUE(door->used);
        door->OnTriggerStay(body);
        EXPECT_EQ(!door->used, c.setBack);
        // No step is run after OnTriggerStay, so the return to the shut state must be complete
        // within that call.
        if (c.setBack) {
            EXPECT_LT(Math::Distance(door->transform().position(), shut), 1e-4f);
            EXPECT_NEAR(Tilt(), 1.0f, 1e-4f);
            EXPECT_TRUE(door->interactuable);
            EXPECT_FALSE(door->trigger->enabled());
            EXPECT_FALSE(entrance->activeSelf());
            EXPECT_FALSE(PassageOpen());
        }
    }
}

// A board across a passage with two nails; the hammer is id 30.
class Board : public PuzzleWorld {
protected:
    // Builds a board with two nails as its children, linked both ways: the nail points to its
    // board, and the board lists the nail's transform in clavos. Each call appends to nails, so
    // after a second call the first two entries still belong to the first board.
    template <typename B>
    B& Nailed(const std::string& name) {
        GameObject& object = Make(name);
        object.transform().SetPosition(Vector3(0.0f, 2.0f, 0.0f));
        object.AddComponent<BoxCollider>().SetSize(Vector3(1.5f, 0.2f, 0.04f));
        object.AddComponent<Rigidbody>().SetKinematic(true);
        B& board = object.AddComponent<B>();
        for (int i = 0; i < 2; ++i) {
            GameObject& nail = Make(name + " nail", &object.transform());
            nail.AddComponent<BoxCollider>().SetSize(Vector3(0.03f));
            ClavoBehaviour& clavo = nail.AddComponent<ClavoBehaviour>();
            // Each board type has its own member on the nail. With a plain if, both assignments
            // would have to compile for either type.
            if constexpr (std::is_same_v<B, TrapDoorBlockerBehaviour>)
                clavo.blocker = &board;
            else
                clavo.persianaBlocker = &board;
            board.clavos.emplace_back(&nail.transform());
            nails.push_back(&clavo);
        }
        Step(1);
        return board;
    }
    bool Falls(const NailedBoard& board) const { return !board.GetComponent<Rigidbody>()->isKinematic(); }

    std::vector<ClavoBehaviour*> nails;
};

TEST_F(Board, OnlyTheHammerPullsANailAndOnlyTheLastNailDropsTheBoard) {
    TrapDoorBlockerBehaviour& board = Nailed<TrapDoorBlockerBehaviour>("TrapDoorBlocker");
    board.torque = Vector3(1.0f, 0.0f, 0.0f);
    GameObject& entrance = Make("NunEntranceTrigger");
    entrance.SetActive(false);
    board.nunEntranceTrigger = &entrance;
    GameObject& blocker = Make("blocker");
    BoxCollider& wall = blocker.AddComponent<BoxCollider>();
    board.seeCollider = &blocker.AddComponent<EasyModeColliderBehaviour>();

    nails[0]->Touched(true, false);
    EXPECT_EQ(Messages(), std::vector<std::string>{"need_hammer"});
    EXPECT_TRUE(nails[0]->gameObject().activeSelf());
    board.Touched(true, false);
    // Only the newest message is compared, because the nail's need_hammer is still in the list
    // before it.
    EXPECT_EQ(Messages().back(), "cant_remove");

    Hold(30);
    nails[0]->Touched(true, false);
    EXPECT_FALSE(nails[0]->gameObject().activeSelf());
    // A pulled nail is deactivated and also leaves clavos. Going from two to one keeps the board
    // up; pulling the last one drops it.
    EXPECT_EQ(board.clavos.size(), 1u);
    EXPECT_FALSE(Falls(board));
    EXPECT_TRUE(wall.enabled());
    nails[1]->Touched(true, false);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"remove_nail", "remove_nail"}));
    EXPECT_TRUE(Falls(board));
    EXPECT_TRUE(entrance.activeSelf());
    EXPECT_FALSE(wall.enabled());
    // Copied before stepping. Seconds(0.5f) runs 31 frames, in which a free fall under earth
    // gravity covers about 1.3 m, well over the 0.5 m required.
    const Vector3 nailed = board.transform().position();
    Seconds(0.5f);
    EXPECT_LT(board.transform().position().y, nailed.y - 0.5f);
}

TEST_F(Board, TheElevatorBoardFreesItsShutterAndALooseBoardCanBePushedOff) {
    ElevatorBlockerBehaviour& board = Nailed<ElevatorBlockerBehaviour>("ElevatorBlocker");
    PersianaElevatorBehaviour& shutter = Make("ElevatorShutter").AddComponent<PersianaElevatorBehaviour>();
    shutter.startInteractuable = false;
    board.persiana = &shutter;
    Step(1);
    Hold(30);
    for (ClavoBehaviour* nail : nails)
        nail->Touched(true, false);
    EXPECT_TRUE(shutter.interactuable);
    EXPECT_TRUE(Falls(board));

    ElevatorBlockerBehaviour& loose = Nailed<ElevatorBlockerBehaviour>("loose board");
    // The nail objects stay attached as children, yet the board now counts as loose: it goes by
    // clavos, so one touch frees it.
    loose.clavos.clear();
    loose.Touched(true, false);
    EXPECT_TRUE(Falls(loose));
    EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace compline
