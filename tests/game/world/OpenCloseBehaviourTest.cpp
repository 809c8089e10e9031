/*
 * Exercises the behaviour shared by doors, drawers, lockers and shutters: states and timing,
 * colliders, the cut in the walkable area, locks, noises and the points where the Nun stands. The
 * Door helper builds an openable and runs one frame; tests then adjust its fields, touch it as the
 * player or as the Nun, let time pass and read the state or the recorded events. Rules that depend
 * on several conditions are written as tables of cases, each with a new door. The last tests cover
 * a shutter worked by a button, a window that moves the camera, and the search for doors near a
 * point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/audio/AudioManager.h"
#include "game/flow/ProgressManager.h"
#include "game/flow/VariablesGlobales.h"
#include "game/interface/GameUIController.h"
#include "game/interface/MessagesManager.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "game/player/TakeableObject.h"
#include "game/world/DoorsManager.h"
#include "game/world/OpenCloseBehaviour.h"
#include "game/world/PersianaCustomAnimationBehaviour.h"
#include "game/world/PersianaEntranceBehaviour.h"
#include "game/world/WindowBehaviour.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/nav/NavmeshCut.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/game/world/PuzzleWorld.h"

namespace compline {
namespace {

using State = OpenCloseBehaviour::openState;

// One openable at a time, with the player's hand and the message line, and the trace recorded.
class Openable : public PuzzleWorld {
protected:
    // A door hung on its hinge: a quarter turn open, with a leaf collider and the open leaf's cut.
    OpenCloseBehaviour& Door(const State start = State::CLOSED, const objectType type = objectType::DOOR) {
        GameObject& hinge = Make("door");
        BoxCollider& leaf = hinge.AddComponent<BoxCollider>();
        // The leaf reaches out from the hinge, so its centre lies half a metre to the side of the
        // point it turns around.
        leaf.SetCenter(Vector3(0.5f, 1.0f, 0.0f));
        NavmeshCut& cut = hinge.AddComponent<NavmeshCut>();
        // Set before the door component is added: the door takes this size over as the one to
        // restore when open, and sets the cut itself to zero while closed.
        cut.rectangleSize = Vector2(1.0f, 0.1f);
        OpenCloseBehaviour& door = hinge.AddComponent<OpenCloseBehaviour>();
        door.type = type;
        door.startingState = start;
        door.rotationClosed = Vector3(0.0f);
        door.rotationOpened = Vector3(0.0f, 90.0f, 0.0f);
        // Used by the kinds that slide; hinged kinds use the rotations above. Every door gets
        // both, so a test can change the kind alone.
        door.openedHeight = 0.4f;
        door.closedHeight = 0.0f;
        // Lets the starting state take effect. Fields that a test sets after this call, such as
        // the id, the key or the sounds, are therefore set on a door that is already running.
        Step(1);
        return door;
    }
    // Turns the recorded door events into "FROM>TO" strings in the order they happened. It doesn't
    // tell doors apart, so it suits a test with one door.
    std::vector<std::string> DoorSteps() const {
        std::vector<std::string> steps;
        for (const nlohmann::json& e : events)
            if (e["ev"] == "door")
                steps.push_back(e["from"].get<std::string>() + ">" + e["to"].get<std::string>());
        return steps;
    }
};

// the state machine

TEST_F(Openable, PlayerOpensAndClosesThroughEveryStateAndEachChangeIsTraced) {
    OpenCloseBehaviour& door = Door();
    // Drops whatever building the door recorded, so the list starts with the first touch.
    events.clear();
    door.Touched(true, false);
    EXPECT_EQ(door.state, State::OPENING);
    Seconds(door.actionTime);
    EXPECT_EQ(door.state, State::OPENED);
    EXPECT_NEAR(door.transform().localEulerAngles().y, 90.0f, 0.01f);
    door.Touched(true, false);
    EXPECT_EQ(door.state, State::CLOSING);
    Seconds(door.closeTime);
    EXPECT_EQ(door.state, State::CLOSED);
    // A w of 1 means no rotation at all. An angle near zero could also read as almost 360, which
    // this check avoids.
    EXPECT_NEAR(door.transform().localRotation().w, 1.0f, 1e-4f);

    const std::vector<std::string> expected = {"CLOSED>OPENING", "OPENING>OPENED", "OPENED>CLOSING",
                                               "CLOSING>CLOSED"};
    EXPECT_EQ(DoorSteps(), expected);
    for (const nlohmann::json& e : events) {
        // Noises and sounds share the record with the door events and have other fields.
        if (e["ev"] != "door") continue;
        EXPECT_EQ(e["object"], "door");
        EXPECT_EQ(e["by_player"], true);
    }
}

TEST_F(Openable, ATouchDuringAMotionChangesNothingButStillOpensLinkedShutters) {
    OpenCloseBehaviour& door = Door();
    PersianaCustomAnimationBehaviour& shutter =
        Make("shutter").AddComponent<PersianaCustomAnimationBehaviour>();
    door.linkedDoors.emplace_back(&shutter);
    door.Touched(true, false);
    shutter.opened = false;  // as if it had never been told
    // The door is still OPENING, so this touch leaves its state alone, but it must tell the linked
    // shutter again.
    door.Touched(true, false);
    EXPECT_EQ(door.state, State::OPENING);
    EXPECT_TRUE(shutter.opened);
}

TEST_F(Openable, DrawersSlideTheirLocalXAndSmallShuttersTheirLocalY) {
    // Both openables also carry the quarter turn that Door sets, so the rotation check at the end
    // shows that a sliding kind ignores it.
    OpenCloseBehaviour& drawer = Door(State::CLOSED, objectType::DRAWER);
    OpenCloseBehaviour& small = Door(State::CLOSED, objectType::PERSIANA_SMALL);
    drawer.Touched(true, false);
    small.Touched(true, false);
    Seconds(0.5f);
    EXPECT_NEAR(drawer.transform().localPosition().x, 0.4f, 1e-4f);
    EXPECT_NEAR(small.transform().localPosition().y, 0.4f, 1e-4f);
    EXPECT_NEAR(drawer.transform().localRotation().w, 1.0f, 1e-4f);  // sliding kinds never turn
}

TEST_F(Openable, TheNunMovesThroughPassThroughCollidersThatTurnSolidAtTheEnd) {
    OpenCloseBehaviour& door = Door();
    const Collider* leaf = door.GetComponent<BoxCollider>();
    // The first argument tells who touches: true for the player, false for the Nun.
    door.Touched(false, false);
    EXPECT_TRUE(leaf->isTrigger());
    Seconds(door.actionTime);
    // Solid again as soon as the motion is over. The Nun needs to pass through the leaf while it
    // swings, not afterwards.
    EXPECT_FALSE(leaf->isTrigger());
    door.Touched(true, false);
    EXPECT_FALSE(leaf->isTrigger());  // the child's own touch keeps the door solid
}

// What the Nun is told when the child or she herself uses an openable, by difficulty.
TEST_F(Openable, NoisesReachTheNunByDifficultyKindAndWhoCloses) {
    struct Case {
        int difficulty;
        objectType type;
        bool byPlayer;
        int whenOpening, whenClosing;  // noises reported
    };
    // Read a row as difficulty, kind, who touches, then the noises on opening and on closing. For
    // the player, drawers and lockers are silent to open at difficulty 0 and heard from 1 on,
    // while doors are heard at each level listed. A locker closed by the player at difficulty 2 is
    // reported twice. The Nun's own use is reported in one listed case, when she closes a door at
    // difficulty 2.
    const Case cases[] = {
        {0, objectType::DRAWER, true, 0, 1}, {0, objectType::LOCKER, true, 0, 1},
        {0, objectType::DOOR, true, 1, 1},   {0, objectType::TRAP_DOOR, true, 1, 1},
        {1, objectType::DRAWER, true, 1, 1}, {2, objectType::LOCKER, true, 1, 2},
        {1, objectType::DOOR, false, 0, 0},  {2, objectType::DOOR, false, 0, 1},
    };
    GameObject& nunObject = Make("Nun");
    nunObject.transform().SetPosition(Vector3(200.0f, 0.0f, 200.0f));  // far: she hears, nothing more
    nunObject.AddComponent<ZombieBehaviour>();
    for (const Case& c : cases) {
        // A static setting and not a field of the door, so it is set for each case before the door
        // is built and touched.
        VariablesGlobales::difficultyMode = c.difficulty;
        OpenCloseBehaviour& door = Door(State::CLOSED, c.type);
        // Gives the door one standing point, at the door itself; without any, the noise position
        // would lie in front of it.
        door.openPositionForEnemie = {&door.transform()};
        // Counts noise events of any strength since the last clear, so it must be called before
        // the next one.
        auto noises = [this] {
            int n = 0;
            for (const nlohmann::json& e : events)
                n += e["ev"] == "noise" ? 1 : 0;
            return n;
        };
        events.clear();
        door.Touched(c.byPlayer, false);
        // Waits out the motion, so that a noise made at its end is counted too and the next touch
        // doesn't fall into a running motion.
        Seconds(1.0f);
        EXPECT_EQ(noises(), c.whenOpening) << "difficulty " << c.difficulty << " kind " << EnumName(c.type);
        events.clear();
        door.Touched(c.byPlayer, false);
        Seconds(1.0f);
        EXPECT_EQ(noises(), c.whenClosing) << "difficulty " << c.difficulty << " kind " << EnumName(c.type);
    }
}

// How long a close takes, by kind, who closes and what the Nun is after.
TEST_F(Openable, ClosingTimeFollowsTheKindTheCloserAndTheChase) {
    struct Case {
        objectType type;
        bool byPlayer, trapPlayer, chasing;
        float seconds;
    };
    // Reads as kind, closed by the player, trapping the player, chasing, then seconds. The Nun
    // closes a locker in 0.3 s when she traps the player and closes lockers and drawers in 0.5 s
    // while chasing. In the other locker and lever cases the time is 1.0, the door's actionTime; a
    // hinged door takes 0.4, its closeTime, whoever closes it.
    const Case cases[] = {
        {objectType::LOCKER, false, true, false, 0.3f}, {objectType::LOCKER, false, false, true, 0.5f},
        {objectType::DRAWER, false, false, true, 0.5f}, {objectType::LOCKER, false, false, false, 1.0f},
        {objectType::LOCKER, true, false, true, 1.0f},  {objectType::DOOR, false, true, true, 0.4f},
        {objectType::DOOR, true, false, false, 0.4f},   {objectType::PALANCA, false, true, false, 1.0f},
    };
    ZombieBehaviour& nun = Make("Nun").AddComponent<ZombieBehaviour>();
    nun.transform().SetPosition(Vector3(200.0f, 0.0f, 200.0f));
    for (const Case& c : cases) {
        OpenCloseBehaviour& door = Door(State::OPENED, c.type);
        // Two different values, so that the measured time shows which of the two fields was used.
        door.actionTime = 1.0f;
        door.closeTime = 0.4f;
        // Set before the touch, which is when the closing starts.
        nun.SetTargetType(c.chasing ? NunTarget::PLAYER : NunTarget::RANDOM);
        door.Touched(c.byPlayer, c.trapPlayer);
        int frames = 0;
        // Counts frames until the state leaves CLOSING. The limit of 200, about 3.3 s, ends the
        // loop if that never happens, and the check below then fails.
        while (door.state == State::CLOSING && frames < 200) {
            Step(1);
            ++frames;
        }
        // Two frames of tolerance, since the time is measured in whole frames.
        EXPECT_NEAR(frames / 60.0f, c.seconds, 2.0f / 60.0f)
            << EnumName(c.type) << " by player " << c.byPlayer << " trap " << c.trapPlayer << " chasing "
            << c.chasing;
    }
}

// When the shutters' closing sound is heard.
TEST_F(Openable, ShuttersPlayTheirClosingSoundAtTheirOwnMoments) {
    GameObject& player = Make("Sounds");
    AudioManager& sounds = player.AddComponent<AudioManager>();
    sounds.source = &player.AddComponent<AudioSource>();
    // A silent clip is enough: the test counts sound events by name and needs no audible output.
    sounds.clips.push_back({"rattle", 1.0f, AudioClip::Silent("rattle")});
    // Lets the audio manager start before the first shutter asks it for a sound.
    Step(1);
    struct Case {
        objectType type;
        bool closeSoundOnStart;
        int onOpening, onClosing;
    };
    // The columns are the kind, closeSoundOnStart, then the plays while opening and while closing.
    // The small shutter plays the sound once when opened and twice when closed, or once when
    // closed if the flag is set. The large one plays it while closing and not while opening.
    const Case cases[] = {
        {objectType::PERSIANA_SMALL, false, 1, 2},
        {objectType::PERSIANA_SMALL, true, 1, 1},
        {objectType::PERSIANA, false, 0, 1},
    };
    auto played = [this] {
        int n = 0;
        for (const nlohmann::json& e : events)
            n += e["ev"] == "sound" && e["name"] == "rattle" ? 1 : 0;
        return n;
    };
    for (const Case& c : cases) {
        OpenCloseBehaviour& shutter = Door(State::CLOSED, c.type);
        shutter.audioClose = "rattle";
        shutter.closeSoundOnStart = c.closeSoundOnStart;
        events.clear();
        shutter.Touched(true, false);
        // Long enough for the motion to finish. A second touch during it would be ignored, and the
        // closing would never be counted.
        Seconds(0.6f);
        EXPECT_EQ(played(), c.onOpening) << EnumName(c.type) << " on start " << c.closeSoundOnStart;
        events.clear();
        shutter.Touched(true, false);
        Seconds(0.6f);
        EXPECT_EQ(played(), c.onClosing) << EnumName(c.type) << " on start " << c.closeSoundOnStart;
    }
}

// the walkable-area cut

TEST_F(Openable, TheCutIsActiveOnlyWhileFullyOpen) {
    OpenCloseBehaviour& door = Door();
    const NavmeshCut& cut = *door.GetComponent<NavmeshCut>();
    // The door has remembered the full size and emptied the cut in its first frame, because it
    // starts closed.
    EXPECT_EQ(door.cutRectangle, Vector2(1.0f, 0.1f));
    EXPECT_EQ(cut.rectangleSize, Vector2(0.0f));
    door.Touched(true, false);
    // Still empty during the swing: the cut appears when the door is OPENED, not when it starts to
    // move.
    EXPECT_EQ(cut.rectangleSize, Vector2(0.0f));
    Seconds(door.actionTime);
    EXPECT_EQ(cut.rectangleSize, Vector2(1.0f, 0.1f));
    door.Touched(true, false);
    EXPECT_EQ(cut.rectangleSize, Vector2(1.0f, 0.1f));  // the leaf is still out while it swings back
    Seconds(door.closeTime);
    EXPECT_EQ(cut.rectangleSize, Vector2(0.0f));

    // A door that starts open needs no touch: the cut and the quarter turn are in place after its
    // first frame.
    OpenCloseBehaviour& open = Door(State::OPENED);
    EXPECT_EQ(open.GetComponent<NavmeshCut>()->rectangleSize, Vector2(1.0f, 0.1f));
    EXPECT_NEAR(open.transform().localEulerAngles().y, 90.0f, 0.01f);
}

// locks and keys

TEST_F(Openable, TheRightKeyUnlocksWithoutOpeningAndStaysInTheHand) {
    OpenCloseBehaviour& door = Door(State::CLOSED_BY_KEY);
    door.needObjectToOpen = true;
    door.neededObjectID = 30;
    door.needObjectKeyMessage = "need_key";
    // A wrong key first. The attempt must leave the lock as it was.
    Hold(29);
    door.Touched(true, false);
    EXPECT_EQ(door.state, State::CLOSED_BY_KEY);
    Hold(30);
    door.Touched(true, false);
    // The right key ends this touch at CLOSED; a further touch is needed before the door moves.
    EXPECT_EQ(door.state, State::CLOSED);
    EXPECT_TRUE(hand->hasObjectOnHand);
    door.Touched(true, false);
    EXPECT_EQ(door.state, State::OPENING);
    // The list covers all three touches, in order, and allows no other message.
    const std::vector<std::string> expected = {"key_closed", "need_key"};
    EXPECT_EQ(Messages(), expected);
}

TEST_F(Openable, TheLockerCodeSheetUnlocksItsLockerAndLeavesTheHand) {
    OpenCloseBehaviour& locker = Door(State::CLOSED_BY_KEY, objectType::LOCKER);
    locker.needObjectToOpen = true;
    locker.neededObjectID = 45;
    Hold(45);
    // Kept aside because the touch empties the hand's reference. The sheet is deactivated and not
    // destroyed, so the pointer can still be read afterwards.
    TakeableObject* sheet = hand->objectOnHand.get();
    locker.Touched(true, false);
    EXPECT_EQ(locker.state, State::CLOSED);
    EXPECT_FALSE(hand->hasObjectOnHand);
    EXPECT_FALSE(hand->objectOnHand);
    EXPECT_FALSE(sheet->gameObject().activeSelf());
    EXPECT_EQ(Messages(), std::vector<std::string>{"use_locker_code"});
}

// What rattling a lock does, by the door's id and who rattles it.
TEST_F(Openable, RattlingALockShowsItsMessageAndOnlyTheNunUnlocksOrdinaryLocks) {
    struct Case {
        int id;
        bool byPlayer;
        std::vector<std::string> messages;
        State after;  // two seconds later
    };
    // By the player, each lock stays shut: id 7 shows the ordinary message, 99 shows nothing and
    // 100 asks for the code. By the Nun, 7 and 99 end up CLOSED without a message, while 100 keeps
    // its lock and shows the same message as for the player.
    const Case cases[] = {
        {7, true, {"key_closed"}, State::CLOSED_BY_KEY},
        {99, true, {}, State::CLOSED_BY_KEY},
        {100, true, {"need_code_door"}, State::CLOSED_BY_KEY},
        {7, false, {}, State::CLOSED},
        {99, false, {}, State::CLOSED},
        {100, false, {"need_code_door"}, State::CLOSED_BY_KEY},
    };
    for (const Case& c : cases) {
        events.clear();
        OpenCloseBehaviour& door = Door(State::CLOSED_BY_KEY);
        door.id = c.id;
        Hold(c.id);  // a key in the hand means nothing to a lock that takes none
        door.Touched(c.byPlayer, false);
        // Checked straight after the touch: even the Nun's unlocking comes later, within the two
        // seconds that follow.
        EXPECT_EQ(door.state, State::CLOSED_BY_KEY) << c.id;
        Seconds(2.0f);
        EXPECT_EQ(Messages(), c.messages) << "id " << c.id << " by player " << c.byPlayer;
        EXPECT_EQ(door.state, c.after) << "id " << c.id << " by player " << c.byPlayer;
    }
}

TEST_F(Openable, AnOpenedDoorIsNotForcedClosedByALateUnlock) {
    OpenCloseBehaviour& door = Door(State::CLOSED_BY_KEY);
    door.needObjectToOpen = true;
    door.neededObjectID = 30;
    // Starts a rattle whose unlocking is still to come when the key is used.
    door.FlickDoor(false);
    Hold(30);
    door.Touched(true, false);
    // The touch before this one unlocked the door with the key; this one opens it. When the
    // delayed unlock arrives, it must not set the state back to CLOSED.
    door.Touched(true, false);
    Seconds(2.0f);
    EXPECT_EQ(door.state, State::OPENED);
}

// the lock draw and Reset

TEST_F(Openable, AClosedStartThatMayBeLockedIsLockedAboutHalfTheTime) {
    int locked = 0, lockedWithoutLetter = 0;
    const int doors = 200;
    for (int i = 0; i < doors; ++i) {
        GameObject& object = Make("door");
        OpenCloseBehaviour& door = object.AddComponent<OpenCloseBehaviour>();
        // Every second door may start locked, which gives 100 draws and 100 doors for comparison
        // that must never be locked.
        door.canStartClosedByKey = i % 2 == 0;
        // Called directly, so the draw is made at once and no frame has to run for each of the 200
        // doors.
        door.Initialize();
        // The condition picks the counter to raise, so a lock on a door that may not be locked
        // shows up in the second one.
        if (door.state == State::CLOSED_BY_KEY) (door.canStartClosedByKey ? locked : lockedWithoutLetter)++;
        if (door.canStartClosedByKey) {
            // The draw also writes its result into startingState, which therefore doesn't keep the
            // value it had before.
            EXPECT_EQ(door.startingState, door.state);
        }
    }
    EXPECT_EQ(lockedWithoutLetter, 0);
    // With 100 even draws the mean is 50 and the standard deviation 5, so these limits lie four
    // deviations away on both sides.
    EXPECT_GT(locked, 30);
    EXPECT_LT(locked, 70);
}

TEST_F(Openable, ResetPutsTheDoorBackClosedAndSolidWithAFreshDraw) {
    OpenCloseBehaviour& door = Door();
    door.canStartClosedByKey = true;
    door.Touched(false, false);
    Seconds(door.actionTime);
    ASSERT_EQ(door.state, State::OPENED);
    // Left in the middle of the closing, with the collider still pass-through, so that Reset has
    // something to put right.
    door.Touched(false, false);  // the Nun closing: pass-through
    int lockedDays = 0;
    for (int day = 0; day < 40; ++day) {
        // The draw overwrites this field, so each day must set it back to CLOSED. Otherwise a
        // locked day would carry over into the next.
        door.startingState = State::CLOSED;
        door.Reset();
        EXPECT_TRUE(door.state == State::CLOSED || door.state == State::CLOSED_BY_KEY);
        lockedDays += door.state == State::CLOSED_BY_KEY ? 1 : 0;
    }
    // Forty even draws have a mean of 20 and a standard deviation of about 3.2, so the limits are
    // loose enough for chance.
    EXPECT_GT(lockedDays, 5);
    EXPECT_LT(lockedDays, 35);
    EXPECT_FALSE(door.GetComponent<BoxCollider>()->isTrigger());
    // Reset must also empty the cut, because the door was fully open before and the cut is still
    // at full size while it closes.
    EXPECT_EQ(door.GetComponent<NavmeshCut>()->rectangleSize, Vector2(0.0f));
    EXPECT_NEAR(door.transform().localRotation().w, 1.0f, 1e-4f);
}

// the Nun's standing points

TEST_F(Openable, StandingPointQueries) {
    OpenCloseBehaviour& door = Door();
    // At the origin, the point one step in front of the door equals its forward vector, which is
    // what the fallback is compared with.
    door.transform().SetPosition(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(door.GetNearestEnterPosition(Vector3(0.0f)), nullptr);
    EXPECT_EQ(door.GetRandomEnterPosition(), nullptr);
    EXPECT_EQ(door.GetNoisePosition(), door.transform().forward());  // one in front of the door

    Transform& a = Make("a").transform();
    Transform& b = Make("b").transform();
    a.SetPosition(Vector3(0.0f, 0.0f, -1.0f));
    b.SetPosition(Vector3(0.0f, 0.0f, 1.0f));
    door.openPositionForEnemie = {&a};
    EXPECT_EQ(door.GetNearestEnterPosition(Vector3(0.0f, 0.0f, 5.0f)), &a);
    // With a single point there is no other side to go to, so the answer is null and callers must
    // expect that.
    EXPECT_EQ(door.GetOppositePosition(&a), nullptr);
    EXPECT_EQ(door.GetNoisePosition(), a.position());

    door.openPositionForEnemie = {&a, &b};
    EXPECT_EQ(door.GetNearestEnterPosition(Vector3(0.0f, 0.0f, -3.0f)), &a);
    EXPECT_EQ(door.GetNearestEnterPosition(Vector3(0.0f, 0.0f, 3.0f)), &b);
    // Both points are the square root of 5, about 2.24, away. The later one in the list wins, so
    // the order of the list matters.
    EXPECT_EQ(door.GetNearestEnterPosition(Vector3(2.0f, 0.0f, 0.0f)), &b);  // a tie: the second
    EXPECT_EQ(door.GetOppositePosition(&a), &b);
    EXPECT_EQ(door.GetOppositePosition(&b), &a);
    // A transform that isn't one of the points gets the first point and not null.
    EXPECT_EQ(door.GetOppositePosition(&door.transform()), &a);
    bool sawA = false, sawB = false;
    // The draw is random, so it is repeated until missing one of two evenly drawn points is
    // practically impossible.
    for (int i = 0; i < 40; ++i) {
        const Transform* point = door.GetRandomEnterPosition();
        sawA = sawA || point == &a;
        sawB = sawB || point == &b;
    }
    EXPECT_TRUE(sawA && sawB);
}

// the entrance shutter and its button

TEST_F(Openable, TheEntranceButtonWorksOnceAndOnlyWithThePowerOn) {
    // Hides the inherited pointer of the same name: the power is switched on and the result read
    // through this object.
    ProgressManager& progress = Make("progress").AddComponent<ProgressManager>();
    GameObject& shutterObject = Make("shutter");
    PersianaCustomAnimationBehaviour& shutter =
        shutterObject.AddComponent<PersianaCustomAnimationBehaviour>();
    GameObject& buttonObject = Make("button");
    PersianaEntranceBehaviour& entrance = buttonObject.AddComponent<PersianaEntranceBehaviour>();
    entrance.type = objectType::PERSIANA;
    // The component sits on the button but moves this other object, so the button and the shutter
    // are checked separately.
    entrance.trans = &shutterObject.transform();
    entrance.openedHeight = 2.0f;
    entrance.button = &buttonObject.transform();
    entrance.linkedDoors.emplace_back(&shutter);
    Step(1);

    // The power is off here. The button still moves and a message explains why, but neither the
    // state nor the linked shutter changes.
    entrance.Touched(true, false);
    Seconds(0.5f);
    EXPECT_EQ(Messages(), std::vector<std::string>{"entrance_button_description"});
    EXPECT_EQ(entrance.state, State::CLOSED);
    EXPECT_FALSE(shutter.opened);
    EXPECT_FLOAT_EQ(buttonObject.transform().localPosition().z, 0.0f);  // pressed and back

    progress.lightState = true;
    entrance.Touched(true, false);
    // The flags change with the touch itself, while the state reaches OPENED only when the shutter
    // has risen to its height of 2.
    EXPECT_TRUE(entrance.opened);
    EXPECT_TRUE(shutter.opened);
    Seconds(2.5f);
    EXPECT_EQ(entrance.state, State::OPENED);
    EXPECT_NEAR(shutterObject.transform().position().y, 2.0f, 1e-4f);
    EXPECT_TRUE(progress.schoolOpened);
    entrance.Touched(true, false);
    EXPECT_EQ(entrance.state, State::OPENED);  // the button does nothing more
}

TEST_F(Openable, AWindowTakesTheCameraToItsViewAndBackWithoutMoving) {
    GameObject& hud = Make("Hud");
    GameUIController& ui = hud.AddComponent<GameUIController>();
    ui.standupButton = &Make("stand up", &hud.transform());
    SimpleSmoothMouseLook& look = Make("Look").AddComponent<SimpleSmoothMouseLook>();
    // Puts the player away from the window, so that the camera has to move to reach the view.
    hand->transform().SetPosition(Vector3(1.0f, 0.0f, 1.0f));
    GameObject& pane = Make("window");
    pane.transform().SetPosition(Vector3(0.0f, 1.6f, 3.0f));
    Transform& view = Make("view", &pane.transform()).transform();
    // The pane isn't turned, so the view stands at (0, 1.35, 2.55) in the world.
    view.SetLocalPosition(Vector3(0.0f, -0.25f, -0.45f));
    WindowBehaviour& window = pane.AddComponent<WindowBehaviour>();
    window.type = objectType::WINDOW;
    window.camPosition = &view;
    Step(1);
    EXPECT_EQ(WindowBehaviour::instance, &window);

    // The same call leads in and out again: the first touch moves the camera and hides the
    // stand-up button, the second brings the button back.
    window.Touched(true, false);
    EXPECT_TRUE(window.isInside);
    EXPECT_EQ(look.transform().position(), view.position());
    EXPECT_FALSE(ui.standupButton->activeSelf());
    window.Touched(true, false);
    EXPECT_FALSE(window.isInside);
    EXPECT_TRUE(ui.standupButton->activeSelf());
    // The window goes through no opening or closing; its state and its place stay as they were
    // after both touches.
    EXPECT_EQ(window.state, State::CLOSED);
    EXPECT_EQ(pane.transform().position(), Vector3(0.0f, 1.6f, 3.0f));
}

TEST_F(Openable, DoorsManagerAnswersDoorsNearAPointByState) {
    DoorsManager& doors = Make("doors").AddComponent<DoorsManager>();
    // A locked door counts as closed in the search. It and the open door both stand at the origin,
    // so the state alone tells them apart.
    OpenCloseBehaviour& near = Door(State::CLOSED_BY_KEY);
    OpenCloseBehaviour& open = Door(State::OPENED);
    OpenCloseBehaviour& far = Door();
    // Closed as well, but 10 away, so the search within 5 must leave it out.
    far.transform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    doors.doors = {&near, &open, &far};
    EXPECT_EQ(doors.GetClosedDoorsNearTo(Vector3(0.0f), 5.0f), std::vector<OpenCloseBehaviour*>{&near});
    EXPECT_EQ(doors.GetOpenedDoorsNearTo(Vector3(0.0f), 5.0f), std::vector<OpenCloseBehaviour*>{&open});
    EXPECT_TRUE(doors.GetClosedDoorsNearTo(Vector3(10.0f, 0.0f, 0.0f), 0.0f).empty());  // strictly below
}

}  // namespace
}  // namespace compline
