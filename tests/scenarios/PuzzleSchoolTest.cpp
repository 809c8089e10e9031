#include <string>
#include <vector>

#include "game/flow/ProgressManager.h"
#include "game/world/ElevatorBlockerBehaviour.h"
#include "game/world/ItemPositionBehaviour.h"
#include "game/world/ItemsContainerBehaviour.h"
#include "game/world/ItemsManager.h"
#include "game/world/LightSwitchBehaviour.h"
#include "game/world/MagicLibraryBehaviour.h"
#include "game/world/NunKeyBehaviour.h"
#include "game/world/OpenCloseBehaviour.h"
#include "game/world/PersianaElevatorBehaviour.h"
#include "game/world/RoomCodeBehaviour.h"
#include "game/world/SkeletonBehaviour.h"
#include "game/world/StrongBoxBehaviour.h"
#include "game/world/TrapDoorBehaviour.h"
#include "game/world/WorldLabelBehaviour.h"
#include "platform/nav/NavmeshCut.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/ui/Text.h"
#include "tests/scenarios/PuzzleSchool.h"

namespace compline {
namespace {

using State = OpenCloseBehaviour::openState;

class Puzzles : public PuzzleSchool {
protected:
    void SetUp() override {
        PuzzleSchool::SetUp();
        SendTheNunAway();
    }
    // Tries the eight sides of `target`, near and a little farther; whether one offers `wanted`.
    bool ReachesFromSomeSide(const Vector3& target, const TouchableElement& wanted) {
        for (const float distance : {0.6f, 0.9f})
            for (int side = 0; side < 8; ++side) {
                const float angle = static_cast<float>(side) * 45.0f * static_cast<float>(M_PI) / 180.0f;
                Approach(target, Vector3(std::sin(angle), 0.0f, std::cos(angle)), distance);
                if (InFront() == &wanted) return true;
            }
        return false;
    }
};

// Each container holds what the dealing put into it where the child can see and take it, once it
// is open.
TEST_F(Puzzles, EveryContainerOffersTheItemDealtIntoItOnceOpen) {
    ItemsManager* const items = ItemsManager::instance;
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->containers.size(), 26u);
    for (const ItemPositionData& item : items->reorderableItems) {  // one item in a container at a time
        item.item->transform().SetParent(nullptr);
        item.item->transform().SetPosition(Vector3(0.0f, -10.0f, 0.0f));
    }
    for (const Ref<ItemsContainerBehaviour>& container : items->containers) {
        SCOPED_TRACE(container->name());
        // the first item, in the dealing's order, that this container takes
        const ItemPositionData* chosen = nullptr;
        for (const ItemPositionData& item : items->reorderableItems)
            if (chosen == nullptr && container->ContainsItem(item)) chosen = &item;
        ASSERT_NE(chosen, nullptr);
        Transform& item = chosen->item->transform();
        item.SetParent(&container->transform());
        item.SetPosition(container->GetPositionForItem(*chosen)->position());
        for (OpenCloseBehaviour* opening :
             container->gameObject().GetComponentsInChildren<OpenCloseBehaviour>()) {
            opening->state = State::CLOSED;
            opening->Touched(true, false);
        }
        Run(1.0);
        const TakeableObject* const takeable = chosen->item->GetComponent<TakeableObject>();
        EXPECT_TRUE(ReachesFromSomeSide(item.position(), *takeable));
        item.SetParent(nullptr);
        item.SetPosition(Vector3(0.0f, -10.0f, 0.0f));
    }
}

}  // namespace
}  // namespace compline

namespace compline {
namespace {

// the generator and the power

TEST_F(Puzzles, TheLeverRefusesAWrongThingAndTakesTheCableForPower) {
    const Vector3 lever = At("GeneratorLever");
    Light* const flicker = Object("SkeletonLight")->GetComponent<Light>();
    Give("Crank (id 61)");
    Approach(lever, Vector3(-1.0f, 0.0f, 0.0f));
    Mark();
    ASSERT_TRUE(Act());
    Run(2.5);
    EXPECT_EQ(Messages(), std::vector<std::string>{"lever_try"});
    ASSERT_NE(Held(), nullptr);
    EXPECT_EQ(Held()->id, 61);
    EXPECT_FALSE(ProgressManager::instance->lightState);
    EXPECT_FALSE(flicker->enabled());

    Give("Cable (id 10)");
    AimAt(lever);
    Mark();
    ASSERT_TRUE(Act());
    Run(0.5);
    EXPECT_EQ(Messages(), std::vector<std::string>{"lever_success"});
    EXPECT_EQ(Steps("GeneratorLever"), std::vector<std::string>{"power_on"});
    EXPECT_TRUE(ProgressManager::instance->lightState);
    EXPECT_EQ(Held(), nullptr);
    EXPECT_TRUE(Object("GeneratorCable")->activeSelf());
    EXPECT_TRUE(Object("GeneratorLamp")->GetComponent<Light>()->enabled());
    int switches = 0;  // the lamp over the skeleton flickers from now on
    bool lit = flicker->enabled();
    for (int frame = 0; frame < 60 * 10; ++frame) {
        Run(kFrame);
        switches += flicker->enabled() != lit ? 1 : 0;
        lit = flicker->enabled();
    }
    EXPECT_GE(switches, 8);
    EXPECT_EQ(InFront(), nullptr);  // the lever is done with
}

TEST_F(Puzzles, TheEntranceButtonWaitsForThePowerThenOpensTheSchool) {
    const Vector3 button = At("EntranceShutterButton");
    Approach(button, Vector3(-1.0f, 0.0f, 0.0f));
    Mark();
    ASSERT_TRUE(Act());
    EXPECT_EQ(Messages(), std::vector<std::string>{"entrance_button_description"});

    Give("Crowbar (id 31)");
    const Vector3 lever = At("GeneratorLever");
    Approach(lever, Vector3(-1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(Act());
    Run(0.5);
    ASSERT_TRUE(ProgressManager::instance->lightState);

    Approach(button, Vector3(-1.0f, 0.0f, 0.0f));
    ASSERT_TRUE(Act());
    EXPECT_FALSE(ProgressManager::instance->schoolOpened);
    Run(2.0);
    EXPECT_TRUE(ProgressManager::instance->schoolOpened);
    Run(2.0);
    EXPECT_GT(At("EntranceShutter").y, 2.5f);  // up, out of the way
}

}  // namespace
}  // namespace compline

namespace compline {
namespace {

// the keypad, the code sheet and the safe

class Keypad : public Puzzles {
protected:
    void Enter(const std::string& keys) {  // digits, 'A' accept, 'D' delete
        for (const char key : keys) {
            const std::string name = key == 'A'   ? "key -1"
                                     : key == 'D' ? "key -2"
                                                  : std::string("key ") + key;
            Approach(At(name), Vector3(0.0f, 0.0f, 1.0f), 0.6f);
            ASSERT_EQ(InFront(), Object(name)->GetComponent<TouchableElement>()) << name;
            ASSERT_TRUE(Act());
        }
    }
    OpenCloseBehaviour& CodeDoor() {
        return *Object("CodeDoor (id 100)")->GetComponent<OpenCloseBehaviour>();
    }
    RoomCodeBehaviour& Pad() { return *Object("Keypad")->GetComponent<RoomCodeBehaviour>(); }
    std::vector<std::string> Display() {
        std::vector<std::string> cells;
        for (const Ref<Text>& cell : Pad().text)
            cells.push_back(cell->text());
        return cells;
    }
};

TEST_F(Keypad, AShortCodeStaysAWrongOneIsClearedAndBothBuzzForTheNun) {
    Mark();
    Enter("123A");
    EXPECT_EQ(Display(), (std::vector<std::string>{"", "1", "2", "3"}));
    Enter("4A");
    EXPECT_EQ(Display(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"incomplete_code", "incorrect_code"}));
    int buzzes = 0;
    for (std::size_t i = mark_; i < traced_.size(); ++i)
        buzzes += traced_[i]["ev"] == "noise" && traced_[i]["loudness"] == 80.0 ? 1 : 0;
    EXPECT_EQ(buzzes, 2);
    EXPECT_EQ(CodeDoor().state, State::CLOSED_BY_KEY);
    // touched, the locked door says it wants its code
    Approach(At("CodeDoor (id 100)") + Vector3(0.6f, 1.1f, 0.0f), Vector3(0.0f, 0.0f, 1.0f), 0.8f);
    ASSERT_TRUE(Act());
    EXPECT_EQ(Messages().back(), "need_code_door");
}

TEST_F(Keypad, TheCodeThePrayerWroteOpensTheCodeDoor) {
    Pad().SetCode("8015");  // as her prayer gives it
    Mark();
    Enter("8015A");
    EXPECT_EQ(Messages(), std::vector<std::string>{"correct_code"});
    Run(1.0);
    EXPECT_EQ(CodeDoor().state, State::OPENED);
}

TEST_F(Puzzles, TheCodeSheetUnlocksLockerTenAndIsUsedUp) {
    OpenCloseBehaviour& locker = *Object("LOCKER_10 door")->GetComponent<OpenCloseBehaviour>();
    ASSERT_EQ(locker.state, State::CLOSED_BY_KEY);
    const Vector3 door = locker.transform().position() + locker.transform().right() * 0.33f;
    Approach(door, locker.transform().forward(), 0.7f);
    ASSERT_EQ(InFront(), &locker);
    Mark();
    ASSERT_TRUE(Act());
    EXPECT_EQ(Messages().back(), "need_locker_code");  // after the rattle's own "key_closed"
    Give("LockerCode (id 45)");
    AimAt(door);
    ASSERT_TRUE(Act());
    EXPECT_EQ(Messages().back(), "use_locker_code");
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(locker.state, State::CLOSED);
    ASSERT_TRUE(Act());
    Run(0.5);
    EXPECT_EQ(locker.state, State::OPENED);
    EXPECT_EQ(ItemsManager::instance->Whereabouts()["LOCKER_CODE"], "used");
}

class Safe : public Puzzles {
protected:
    StrongBoxBehaviour& Door() { return *Object("StrongBoxDoor")->GetComponent<StrongBoxBehaviour>(); }
    void FaceTheSafe() {
        const Transform& door = Door().transform();
        const Vector3 front = door.position() + door.right() * 0.35f;
        Approach(front, door.forward(), 0.8f);
        ASSERT_EQ(InFront(), &Door());
    }
};

TEST_F(Safe, WithoutTheNunsKeyItRattlesAndWithItTheCrankOpensItOnTheBone) {
    FaceTheSafe();
    Mark();
    ASSERT_TRUE(Act());
    EXPECT_EQ(Messages(), std::vector<std::string>{"need_safe_key"});
    Run(1.0);
    EXPECT_EQ(Door().state, State::CLOSED_BY_KEY);

    // the key as it lies once the explosion has thrown her down: free of her, to be taken
    NunKeyBehaviour& key = *ZombieBehaviour::instance->strongboxKey->GetComponent<NunKeyBehaviour>();
    key.transform().SetParent(nullptr);
    key.KeyReleased();
    Give(key.name());
    ASSERT_EQ(Held(), &key);
    FaceTheSafe();
    ASSERT_TRUE(Act());
    EXPECT_EQ(Messages().back(), "enter_safe_key");
    EXPECT_TRUE(Object("Key in the keyhole")->activeSelf());
    EXPECT_EQ(Door().state, State::CLOSED);
    FaceTheSafe();
    ASSERT_TRUE(Act());  // the crank
    Run(1.5);
    EXPECT_EQ(Door().state, State::OPENED);
    EXPECT_TRUE(Door().opened);
    EXPECT_EQ(Steps("StrongBoxDoor"), (std::vector<std::string>{"key_inserted", "opened"}));
    const TakeableObject& bone = *Object("SkeletonBone (id 70)")->GetComponent<TakeableObject>();
    EXPECT_TRUE(ReachesFromSomeSide(bone.transform().position(), bone));
}

}  // namespace
}  // namespace compline

namespace compline {
namespace {

// the ritual and the library

TEST_F(Puzzles, TheSkeletonTakesItsThreePiecesAndRefusesAnythingElse) {
    SkeletonBehaviour& skeleton = *Object("Skeleton")->GetComponent<SkeletonBehaviour>();
    const Vector3 chest = At("Skeleton") + Vector3(0.0f, 0.3f, 0.0f);
    Give("Hammer");
    Approach(chest, Vector3(1.0f, 0.0f, 0.0f), 0.8f);
    ASSERT_EQ(InFront(), &skeleton);
    Mark();
    ASSERT_TRUE(Act());
    EXPECT_EQ(Messages(), std::vector<std::string>{"skeleton_set_object_fail"});
    EXPECT_NE(Held(), nullptr);
    for (const char* piece : {"GoatHead (id 71)", "SkeletonBone (id 70)", "Cloak (id 72)"}) {
        Give(piece);
        AimAt(chest);
        ASSERT_TRUE(Act()) << piece;
        EXPECT_EQ(Held(), nullptr) << piece;
    }
    EXPECT_EQ(skeleton.items, 3);
    EXPECT_TRUE(skeleton.CanPray());
    for (const char* shown : {"skeleton_piece_head", "skeleton_piece_bone", "skeleton_piece_cloak"})
        EXPECT_TRUE(Object(shown)->activeSelf()) << shown;
    ASSERT_TRUE(Act());
    EXPECT_EQ(Messages().back(), "skeleton_completed");
}

// With the skeleton complete, the Nun passing along her corridor goes to kneel before the ritual
// room, and the code she prays onto her note is the keypad's; the child reads it off the note.
TEST_F(Puzzles, SheMeetsThePrayZoneWithTheSkeletonCompletePraysAndTheNoteShowsTheKeypadsCode) {
    SkeletonBehaviour& skeleton = *Object("Skeleton")->GetComponent<SkeletonBehaviour>();
    for (SkeletonPiece& piece : skeleton.pieces)
        piece.isSet = true;
    skeleton.items = 3;
    ZombieBehaviour& nun = *ZombieBehaviour::instance;
    nun.transform().SetPosition(Vector3(23.5f, 3.2f + 0.86f, 17.0f));  // in the corridor, north of the zone
    nun.ResetNun();
    nun.cantAttack = true;
    // she is sent south along the corridor, into the zone
    ASSERT_TRUE([&] {
        for (int i = 0; i < 60 * 120 && !nun.prayed(); ++i) {
            if (nun.state() == NunState::RANDOM_WAY || nun.state() == NunState::IDLE)
                nun.TryToSetTargetPosition(Vector3(23.2f, 3.2f, 7.0f));
            Run(kFrame);
        }
        return nun.prayed();
    }());
    const std::string code = Object("Keypad")->GetComponent<RoomCodeBehaviour>()->currentCode;
    EXPECT_EQ(code.size(), 4u);
    GameObject& note = *Object("DevilNote");
    EXPECT_TRUE(note.activeSelf());
    Text& written = *Object("DevilNoteText")->GetComponent<Text>();
    EXPECT_EQ(written.text(), code);
    Approach(note.transform().position(), Vector3(-1.0f, 0.0f, 0.0f), 1.0f);
    EXPECT_TRUE(Object("DevilNoteText")->GetComponent<WorldLabelBehaviour>()->shown());
}

TEST_F(Puzzles, TheBibleOnThePedestalKnocksTheBookcaseOverTheHiddenEntrance) {
    OpenCloseBehaviour& codeDoor = *Object("CodeDoor (id 100)")->GetComponent<OpenCloseBehaviour>();
    codeDoor.state = State::CLOSED;
    codeDoor.Touched(true, false);
    Run(1.0);
    MagicLibraryBehaviour& pedestal = *Object("MagicLibrary")->GetComponent<MagicLibraryBehaviour>();
    const Vector3 top = At("MagicLibrary") + Vector3(0.0f, 0.4f, 0.0f);
    Approach(At("BlockingBook"), Vector3(-1.0f, 0.0f, 0.0f), 0.8f);
    const TouchableElement* const old = Object("BlockingBook")->GetComponent<TouchableElement>();
    ASSERT_EQ(InFront(), old);  // the old book, not the pedestal under it
    ASSERT_TRUE(Act());
    EXPECT_EQ(Held(), old);
    EXPECT_TRUE(pedestal.interactuable);
    AimAt(top);
    ASSERT_EQ(InFront(), &pedestal);
    Mark();
    ASSERT_TRUE(Act());
    EXPECT_EQ(Messages(), std::vector<std::string>{"need_fit_space"});

    Give("Bible (id 600)");
    AimAt(top);
    ASSERT_TRUE(Act());
    EXPECT_EQ(Held(), nullptr);
    const Transform& bookcase = Object("MagicLibraryBlocker")->transform();
    const Vector3 stood = bookcase.position();
    Run(4.0);
    EXPECT_EQ(Steps("MagicLibrary"), (std::vector<std::string>{"book_placed", "entrance_uncovered"}));
    Run(3.0);
    EXPECT_LT(Math::Dot(bookcase.up(), Vectors::up), 0.5f);  // on its side
    EXPECT_GT(Math::Distance(bookcase.position(), stood), 0.5f);
    // the way through the hidden entrance is clear at a child's height
    const Vector3 entrance = At("HiddenEntrance") + Vector3(0.0f, 1.0f, 0.0f);
    EXPECT_FALSE(Physics::Raycast(world(), entrance + Vector3(-1.5f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f),
                                  2.5f, LayerMask{1u}, QueryTriggerInteraction::Ignore));
}

}  // namespace
}  // namespace compline

namespace compline {
namespace {

// boards, the trap door, the mannequin and the exit

TEST_F(Puzzles, TheHammerPullsTheElevatorBoardsNailsAndTheBoardFallsOffTheShutter) {
    const GameObject& board = *Object("ElevatorBlocker");
    const OpenCloseBehaviour& shutter = *board.GetComponent<ElevatorBlockerBehaviour>()->persiana;
    EXPECT_FALSE(shutter.interactuable);
    const std::vector<Transform*> nails = [&] {
        std::vector<Transform*> found;
        for (std::size_t i = 0; i < board.transform().childCount(); ++i)
            found.push_back(&board.transform().GetChild(i));
        return found;
    }();
    ASSERT_EQ(nails.size(), 2u);
    Approach(nails[0]->position(), Vector3(0.0f, 0.0f, -1.0f), 0.7f);
    Mark();
    ASSERT_TRUE(Act());
    EXPECT_EQ(Messages(), std::vector<std::string>{"need_hammer"});
    AimAt(board.transform().position());
    ASSERT_TRUE(Act());
    EXPECT_EQ(Messages().back(), "cant_remove");
    Give("Hammer");
    for (Transform* pulled : nails) {
        Approach(pulled->position(), Vector3(0.0f, 0.0f, -1.0f), 0.7f);
        ASSERT_TRUE(Act());
        EXPECT_FALSE(pulled->gameObject().activeSelf());
    }
    EXPECT_EQ(Since("sound", "name"), (std::vector<std::string>{"grab", "remove_nail", "remove_nail"}));
    EXPECT_EQ(Steps("ElevatorBlocker"), std::vector<std::string>{"fallen"});
    Run(1.5);
    EXPECT_LT(board.transform().position().y, 3.6f);  // down on the floor
    EXPECT_TRUE(shutter.interactuable);
}

}  // namespace
}  // namespace compline

namespace compline {
namespace {

// In the loft, crouched: the board nailed over the trap door comes off with the hammer, and the
// trap door lifts open onto the loft's floor, opening the loft's crawl gap to the Nun. Standing
// under it in the start room, she shuts it again.
TEST_F(Puzzles, TheTrapDoorOpensOnceItsBoardIsOffAndTheNunShutsIt) {
    TrapDoorBehaviour& hatch = *Object("TrapDoor")->GetComponent<TrapDoorBehaviour>();
    Press("standup");  // crouch: the loft is low
    ASSERT_FALSE(child()->standup);
    const Vector3 clearOfTheBoard = hatch.transform().position() + Vector3(0.2f, 0.03f, -0.5f);
    Approach(clearOfTheBoard, Vector3(0.0f, 0.0f, -1.0f), 0.8f);
    ASSERT_EQ(InFront(), &hatch);
    Mark();
    ASSERT_TRUE(Act());  // the board nailed over it holds it down
    Run(2.0);
    EXPECT_FALSE(hatch.used);
    EXPECT_GT(Math::Dot(hatch.transform().up(), Vectors::up), 0.95f);
    const GameObject& board = *Object("TrapDoorBlocker");
    Give("Hammer");
    for (std::size_t i = 0; i < board.transform().childCount(); ++i) {
        Transform& nail = board.transform().GetChild(i);
        Approach(nail.position(), Vector3(1.0f, 0.0f, 0.3f), 0.7f);
        ASSERT_TRUE(Act());
    }
    EXPECT_EQ(Steps("TrapDoorBlocker"), std::vector<std::string>{"fallen"});
    Run(2.0);
    const NavmeshCut& gap = *Object("LoftPassageBlocker")->GetComponent<NavmeshCut>();
    EXPECT_EQ(gap.rectangleSize, Vector2(0.0f));  // the board's fall opened the way to her
    Approach(clearOfTheBoard, Vector3(0.0f, 0.0f, -1.0f), 0.8f);
    ASSERT_EQ(InFront(), &hatch);
    ASSERT_TRUE(Act());
    Run(2.0);
    EXPECT_TRUE(hatch.used);
    EXPECT_EQ(Steps("TrapDoor"), (std::vector<std::string>{"swing", "swing", "open", "landed"}));
    EXPECT_TRUE(hatch.nunEntranceTrigger->activeSelf());  // she may crawl into the loft now
    // the child drops through the open hole into the start room
    StandAt(Vector3(3.6f, 3.2f, 23.8f), Vector3(3.6f, 0.0f, 22.0f));
    Run(1.5);
    EXPECT_LT(child()->feetPosition->position().y, 0.3f);

    // on normal she shuts it when she stands under it (a new day would shut it too)
    ZombieBehaviour& nun = *ZombieBehaviour::instance;
    nun.transform().SetPosition(Vector3(3.8f, 0.86f, 23.6f));
    ASSERT_TRUE([&] {
        for (int i = 0; i < 60 * 3 && hatch.used; ++i)
            Run(kFrame);
        return !hatch.used;
    }());
    EXPECT_EQ(Steps("TrapDoor").back(), "set_back");
    EXPECT_NEAR(Math::Dot(hatch.transform().up(), Vectors::up), 1.0f, 1e-3f);
}

TEST_F(Puzzles, TheScissorsCutTheMannequinDownAndTheMasterKeyFallsOutOfIt) {
    const GameObject& rope = *Object("ManequinRope");
    const Vector3 cut = rope.transform().position() + Vector3(0.0f, -0.3f, 0.0f);
    Approach(cut, Vector3(0.0f, 0.0f, 1.0f), 0.7f);
    ASSERT_EQ(InFront(), rope.GetComponent<TouchableElement>());
    Mark();
    ASSERT_TRUE(Act());
    EXPECT_EQ(Messages(), std::vector<std::string>{"mannequin"});
    Give("Scissors (id 20)");
    AimAt(cut);
    ASSERT_TRUE(Act());
    Run(3.0);
    EXPECT_EQ(Steps("ManequinRope"), std::vector<std::string>{"cut"});
    EXPECT_EQ(Steps("Mannequin"), (std::vector<std::string>{"falling", "scattered"}));
    EXPECT_EQ(Messages().back(), "mannequin_drop");
    const TakeableObject& key = *Object("MasterKey (id 50)")->GetComponent<TakeableObject>();
    const Vector3 lies = key.transform().position();
    EXPECT_GT(lies.y, 3.2f);  // on the hole room's floor, not through it
    EXPECT_LT(lies.y, 3.5f);
    EXPECT_TRUE(ReachesFromSomeSide(lies, key));
}

TEST_F(Puzzles, TheMasterKeyOpensTheExitAndTheEscapeBegins) {
    const Vector3 lock = At("ExitLock");
    Approach(lock, Vector3(-1.0f, 0.0f, 0.0f), 0.7f);
    Mark();
    ASSERT_TRUE(Act());
    EXPECT_EQ(Messages(), std::vector<std::string>{"need_master_key"});
    Give("MasterKey (id 50)");
    AimAt(lock);
    ASSERT_TRUE(Act());
    EXPECT_EQ(Since("escape", "ev").size(), 1u);
    EXPECT_EQ(InFront(), nullptr);
}

}  // namespace
}  // namespace compline
namespace compline {
namespace {

// The loft lies over the start room: a child caught upstairs wakes on the start room's floor under
// it, not on the loft's floor, 3.2 m higher.
TEST_F(Puzzles, AChildCaughtUpstairsWakesOnTheStartRoomsFloorUnderTheLoft) {
    StandAt(Vector3(22.6f, 3.2f, 10.5f), Vector3(22.6f, 4.5f, 12.0f));
    PlayersManager::instance->StartChild();  // the start of the next day
    Run(0.5);
    EXPECT_NEAR(child()->feetPosition->position().y, 0.0f, 0.15f);
    EXPECT_NEAR(child()->transform().position().x, 3.2f, 0.05f);
    EXPECT_NEAR(child()->transform().position().z, 24.6f, 0.05f);
}

}  // namespace
}  // namespace compline
