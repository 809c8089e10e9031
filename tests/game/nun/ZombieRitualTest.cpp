/*
 * Runs the Nun through the skeleton ritual and the start room's trap door by calling her handlers
 * on scene objects built by hand, then reads back her state, the keypad and the note. The fixture
 * wires the objects into her before a frame runs; the tests then bring about a situation, partly
 * through ZombieStateProbe, which writes her fields in place. Order matters in the ritual: the
 * skeleton has to be complete before a touch of the pray zone counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/nun/PositionBehaviour.h"
#include "game/world/RoomCodeBehaviour.h"
#include "game/world/SkeletonBehaviour.h"
#include "game/world/TrapDoorBehaviour.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "tests/game/nun/NunTestSupport.h"

namespace compline::nun_test {
namespace {

// The Nun with the ritual's skeleton, the pray zone, the keypad her code opens and her note; and
// the start room's trap door (room B of nav_test is the start room).
class Ritual : public NunWorld {
protected:
    void SetUp() override {
        NunWorld::SetUp();
        GameObject& bones = Make("Skeleton");
        skeleton = &bones.AddComponent<SkeletonBehaviour>();
        for (const int id : {70, 71, 72})
            skeleton->pieces.push_back({"piece", false, id, {}});
        GameObject& zone = Make("PrayZone");
        zone.SetTag("PrayZone");
        prayZone = &zone.AddComponent<BoxCollider>();
        prayZone->SetTrigger(true);
        GameObject& altar = Make("pray point");
        altar.transform().SetPosition(Vector3(5.0f, 0.0f, 4.6f));
        nun->prayPosition = &altar.transform();
        GameObject& note = Make("note");
        note.SetActive(false);
        nun->devilNote = &note;
        // The text hangs beneath the switched-off note, so the code comes into view only with the
        // note itself.
        noteText = &Make("note text", &note.transform()).AddComponent<Text>();
        nun->devilNoteTxt = noteText;
        keypad = &Make("Keypad").AddComponent<RoomCodeBehaviour>();
        nun->codeBehaviour = keypad;
        GameObject& hatch = Make("TrapDoor");
        hatch.transform().SetPosition(Vector3(15.0f, 2.9f, 3.0f));
        hatch.AddComponent<BoxCollider>().SetSize(Vector3(1.2f, 0.06f, 1.6f));
        // Kinematic bodies are not pulled by gravity, so the hatch stays at its height while the
        // world is stepped.
        hatch.AddComponent<Rigidbody>().SetKinematic(true);
        trapDoor = &hatch.AddComponent<TrapDoorBehaviour>();
        nun->initialTrapDoor = trapDoor;
        // The frame runs only once the references above are in place, so whatever the components
        // do in it finds the whole scene.
        Step(1);
    }
    // Sets both records of progress, the flag on each piece and the count in items, because
    // nothing is really placed here that would keep the two in step.
    void CompleteSkeleton() {
        for (SkeletonPiece& piece : skeleton->pieces)
            piece.isSet = true;
        skeleton->items = 3;
    }

    SkeletonBehaviour* skeleton = nullptr;
    BoxCollider* prayZone = nullptr;
    Text* noteText = nullptr;
    RoomCodeBehaviour* keypad = nullptr;
    TrapDoorBehaviour* trapDoor = nullptr;
};

TEST_F(Ritual, ThePrayZoneSendsHerToPrayOnlyOnceTheSkeletonIsCompleteAndNotWhileSheSeesTheChild) {
    StandStill();
    nun->OnTriggerEnter(*prayZone);
    EXPECT_NE(nun->state(), NunState::GO_TO_PRAY);  // two of three pieces would not do either

    CompleteSkeleton();
    ZombieStateProbe(*nun).canSeePlayer = true;
    nun->OnTriggerEnter(*prayZone);
    EXPECT_NE(nun->state(), NunState::GO_TO_PRAY);

    ZombieStateProbe(*nun).canSeePlayer = false;
    // A trigger without the PrayZone tag, entered when the other conditions are met, shows that
    // the volume itself is checked too.
    GameObject& other = Make("other volume");
    BoxCollider& volume = other.AddComponent<BoxCollider>();
    volume.SetTrigger(true);
    nun->OnTriggerEnter(volume);
    EXPECT_NE(nun->state(), NunState::GO_TO_PRAY);
    nun->OnTriggerEnter(*prayZone);
    EXPECT_EQ(nun->state(), NunState::GO_TO_PRAY);
    EXPECT_EQ(nun->targetType(), NunTarget::PRAY);
}

TEST_F(Ritual, HerPrayerWritesTheSameCodeOnTheNoteAndIntoTheKeypadAndHappensOnce) {
    Seconds(0.2f);  // the keypad's first frame: no code yet
    EXPECT_EQ(keypad->currentCode, "XXXX");
    StandStill();
    CompleteSkeleton();
    nun->OnTriggerEnter(*prayZone);
    ASSERT_TRUE(Within(5.0f, [&] { return nun->prayed(); }));
    EXPECT_EQ(keypad->currentCode.size(), 4u);
    EXPECT_EQ(keypad->currentCode, noteText->text());
    EXPECT_TRUE(nun->devilNote->activeSelf());
    // Kept so that the second entry into the zone can be shown to leave the code as it was.
    const std::string code = keypad->currentCode;

    // The prayer has to be over first: while she is still PRAYING, a state other than GO_TO_PRAY
    // would prove nothing about the second entry.
    ASSERT_TRUE(Within(25.0f, [&] { return nun->state() != NunState::PRAYING; }));
    nun->OnTriggerEnter(*prayZone);  // prayed: never again
    EXPECT_NE(nun->state(), NunState::GO_TO_PRAY);
    EXPECT_EQ(keypad->currentCode, code);
}

// The share of idle ends that take her to the room nearest the child (the start room, where it
// stands) rather than to a common zone: a tenth per skeleton piece placed.
TEST_F(Ritual, EachPiecePlacedDrawsMoreOfHerIdleEndsToTheRoomNearestTheChild) {
    StandStill();
    for (const int pieces : {0, 3}) {
        SCOPED_TRACE(pieces);
        // Only the count changes and the isSet flags stay false, so it is items that shifts the
        // draw.
        skeleton->items = pieces;
        int toTheChild = 0;
        constexpr int kEnds = 300;
        for (int end = 0; end < kEnds; ++end) {
            // Stops what the round before left running, so that an old routine cannot choose the
            // way counted in this one.
            nun->StopAllRoutines();
            ZombieStateProbe(*nun).animState = ZombieAnimation::IDLE;
            nun->StartIdle();
            ASSERT_TRUE(Within(10.0f, [&] { return nun->state() == NunState::RANDOM_WAY; }));
            const PositionBehaviour* marker =
                nun->currentRandomPoint()->gameObject().GetComponent<PositionBehaviour>();
            toTheChild += marker->place == PositionPlace::START_ROOM ? 1 : 0;
        }
        // With 3 pieces the expected share is 0.1 x 3 = 0.3, or 90 of the 300 ends; the tolerance
        // of 0.06 accepts 72 to 108. With none, at most 18 may go to the start room.
        EXPECT_NEAR(static_cast<float>(toTheChild) / kEnds, 0.1f * static_cast<float>(pieces), 0.06f);
    }
}

TEST_F(Ritual, ANoiseInTheStartRoomTakesHerToItsFallenTrapDoorAndANewDayShutsIt) {
    StandStill();
    // The noise lies straight below the hatch, which hangs at (15, 2.9, 3), so the trap door is
    // refused for being shut and not for being far off.
    ZombieStateProbe(*nun).lastNoisePosition = Vector3(15.0f, 0.0f, 3.0f);
    nun->GotoNearRoom();
    EXPECT_NE(nun->currentRandomPoint(), &trapDoor->transform());  // shut: a point of the room

    trapDoor->used = true;
    nun->GotoNearRoom();
    EXPECT_EQ(nun->currentRandomPoint(), &trapDoor->transform());
    EXPECT_EQ(nun->state(), NunState::RANDOM_WAY);
    // The place she last saw the child is now a metre off in x and in z, and the fallen hatch is
    // still chosen over a point of the room.
    ZombieStateProbe(*nun).targetPosition = Vector3(16.0f, 0.0f, 4.0f);
    nun->GoToNearestRoomFromLastSeenPosition();
    EXPECT_EQ(nun->currentRandomPoint(), &trapDoor->transform());
    // the idle's search near the child does not
    PlaceChild(Vector3(15.0f, 0.0f, 2.0f), 0.0f);
    // The hatch is still marked used and the child stands a metre from the spot below it, so the
    // different outcome comes from the method called, not from the distance.
    nun->GoToNearestRoomFromPlayer();
    EXPECT_NE(nun->currentRandomPoint(), &trapDoor->transform());

    nun->ResetNun();
    EXPECT_FALSE(trapDoor->used);
    EXPECT_TRUE(trapDoor->interactuable);
}

}  // namespace
}  // namespace compline::nun_test
