/*
 * Tests two ritual puzzles: a skeleton that takes its three missing pieces, and a pedestal that
 * sinks under the right book and then releases a bookcase. Both are driven by Touched and checked
 * through the child's hand, the components and the trace. They differ in what becomes of the thing
 * given: a skeleton piece is destroyed, while the book stays on the pedestal.
 */
#include <string>
#include <vector>

#include "game/player/MyController.h"
#include "game/world/BookBlockingBehaviour.h"
#include "game/world/MagicLibraryBehaviour.h"
#include "game/world/SkeletonBehaviour.h"
#include "tests/game/world/PuzzleWorld.h"

namespace compline {
namespace {

// The skeleton lacking its bone (70), head (71) and cloak (72), each piece hidden on it until set.
class Skeleton : public PuzzleWorld {
protected:
    void SetUp() override {
        PuzzleWorld::SetUp();
        GameObject& object = Make("Skeleton");
        skeleton = &object.AddComponent<SkeletonBehaviour>();
        for (const auto& [name, id] : {std::pair{"bone", 70}, {"head", 71}, {"cloak", 72}}) {
            GameObject& model = Make(name, &object.transform());
            model.SetActive(false);
            // Ties an item id to the model shown for it. The item in the hand and the model on the
            // skeleton are separate objects: one is used up, the other switched on.
            skeleton->pieces.push_back({name, false, id, &model.transform()});
        }
        Step(1);
    }
    std::vector<int> Counts() const {
        // Collects the running total from each piece_set event in the order reported, so a skipped
        // or repeated count would show.
        std::vector<int> counts;
        for (const nlohmann::json& e : events)
            if (e["ev"] == "puzzle" && e["step"] == "piece_set") counts.push_back(e["count"]);
        return counts;
    }

    SkeletonBehaviour* skeleton = nullptr;
};

TEST_F(Skeleton, EachPieceIsUsedUpShownAndCountedOutOfThreeUntilItCanPray) {
    EXPECT_EQ(SkeletonBehaviour::instance, skeleton);
    skeleton->Touched(true, false);
    EXPECT_EQ(Messages(), std::vector<std::string>{"skeleton_description"});
    int placed = 0;
    // Differs from the order of the pieces list, 70, 71, 72, so the test also shows that they can
    // be set in another order.
    for (const int id : {71, 70, 72}) {
        EXPECT_FALSE(skeleton->CanPray());
        // The Ref turns false once its object is destroyed, which a plain reference could not
        // tell.
        const Ref<TakeableObject> piece(&Hold(id));
        skeleton->Touched(true, false);
        Step(1);
        EXPECT_FALSE(piece);
        EXPECT_FALSE(hand->hasObjectOnHand);
        EXPECT_EQ(skeleton->items, ++placed);
    }
    EXPECT_EQ(Counts(), (std::vector<int>{1, 2, 3}));
    for (const SkeletonPiece& piece : skeleton->pieces)
        EXPECT_TRUE(piece.item->gameObject().activeSelf()) << piece.name;
    EXPECT_TRUE(skeleton->CanPray());

    // Leaves only the answer to the last touch in the record. Id 70 belongs to a piece, but with
    // nothing missing the item stays in the hand.
    events.clear();
    Hold(70);  // whatever is held once it is complete
    skeleton->Touched(true, false);
    EXPECT_EQ(Messages(), std::vector<std::string>{"skeleton_completed"});
    EXPECT_TRUE(hand->hasObjectOnHand);
}

TEST_F(Skeleton, AThingThatCompletesNoMissingPieceIsRefusedAndKept) {
    Hold(71);
    skeleton->Touched(true, false);
    events.clear();
    for (const int id : {71, 30}) {  // a piece already set, and a hammer
        // The second 71 is a new object, a spare head refused because its place is filled; 30
        // matches no piece at all.
        TakeableObject& held = Hold(id);
        skeleton->Touched(true, false);
        Step(1);
        EXPECT_TRUE(Ref<TakeableObject>(&held));  // still there
        EXPECT_EQ(hand->objectOnHand.get(), &held);
    }
    EXPECT_EQ(Messages(), (std::vector<std::string>{"skeleton_set_object_fail", "skeleton_set_object_fail"}));
    EXPECT_EQ(skeleton->items, 1);
}

TEST_F(Skeleton, WithNoPiecesToFindItCanPrayFromTheStart) {
    // With an empty list nothing is missing, so no touch is needed.
    skeleton->pieces.clear();
    EXPECT_TRUE(skeleton->CanPray());
}

// The pedestal with the blocking book on it, the bookcase that hides the entrance, and book 600.
class MagicLibrary : public PuzzleWorld {
protected:
    void SetUp() override {
        PuzzleWorld::SetUp();
        Make("Floor").AddComponent<BoxCollider>().SetSize(Vector3(20.0f, 0.2f, 20.0f));
        GameObject& object = Make("MagicLibrary");
        object.transform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));
        pedestal = &object.AddComponent<MagicLibraryBehaviour>();
        pedestal->startInteractuable = false;
        // The pedestal has no parent, so its local height starts at 1.0 and it sinks by 0.4 m.
        pedestal->usedPositionY = 0.6f;
        // A child of the pedestal, so a book placed there goes down with it.
        pedestal->bookParent = &Make("book place", &object.transform()).transform();
        GameObject& bookcase = Make("MagicLibraryBlocker");
        // The centre at 1.2 less half the height of 2.2 puts the foot at 0.1, exactly the top of
        // the floor. A drop onto the floor therefore cannot account for the movement checked after
        // the release.
        bookcase.transform().SetPosition(Vector3(2.0f, 1.2f, 0.0f));
        bookcase.AddComponent<BoxCollider>().SetSize(Vector3(0.5f, 2.2f, 1.6f));
        bookcase.AddComponent<Rigidbody>().SetKinematic(true);
        pedestal->blocker = &bookcase;
        GameObject& lying = Make("old book");
        lying.AddComponent<BoxCollider>().SetSize(Vector3(0.2f, 0.05f, 0.3f));
        lying.AddComponent<Rigidbody>().SetKinematic(true);
        blocking = &lying.AddComponent<BookBlockingBehaviour>();
        blocking->pedestal = pedestal;
        Step(1);
    }

    MagicLibraryBehaviour* pedestal = nullptr;
    BookBlockingBehaviour* blocking = nullptr;
};

TEST_F(MagicLibrary, ThePedestalIsOfferedOnlyOnceItsBookIsTakenAndThenWantsTheRightBook) {
    EXPECT_FALSE(pedestal->interactuable);
    blocking->Touched(true, false);
    EXPECT_TRUE(pedestal->interactuable);
    EXPECT_EQ(hand->objectOnHand.get(), blocking);
    // The blocking book is still in the hand, so this touch offers the wrong one: it is refused
    // and kept.
    pedestal->Touched(true, false);
    EXPECT_EQ(Messages(), std::vector<std::string>{"need_fit_space"});
    EXPECT_TRUE(hand->hasObjectOnHand);
}

TEST_F(MagicLibrary, TheRightBookLowersThePedestalForFourSecondsThenTheBookcaseTopples) {
    blocking->Touched(true, false);
    TakeableObject& bible = Item(600, "Bible");
    // Goes through Touched because the pick-up itself has to replace the old book; Hold would
    // merely overwrite the reference.
    bible.Touched(true, false);  // taking it throws the old book
    ASSERT_EQ(hand->objectOnHand.get(), &bible);
    pedestal->Touched(true, false);
    EXPECT_FALSE(hand->hasObjectOnHand);
    EXPECT_FALSE(bible.interactuable);
    EXPECT_FALSE(pedestal->interactuable);
    EXPECT_EQ(bible.transform().parent(), pedestal->bookParent.get());
    EXPECT_EQ(bible.transform().localScale(), Vector3(1.0f));

    Rigidbody& bookcase = *pedestal->blocker->GetComponent<Rigidbody>();
    // Brackets the landing. This call runs 253 frames, about 4.22 s, and the next one 13 more,
    // about 4.43 s in all. The pedestal is still above 0.6 at the first point and down at the
    // second, and the bookcase is released in between.
    Seconds(0.3f + 3.9f);
    EXPECT_TRUE(bookcase.isKinematic());
    EXPECT_GT(pedestal->transform().localPosition().y, 0.6f);
    Seconds(0.2f);
    EXPECT_NEAR(pedestal->transform().localPosition().y, 0.6f, 1e-4f);
    EXPECT_FALSE(bookcase.isKinematic());
    const Vector3 stood = bookcase.transform().position();
    Seconds(2.0f);
    EXPECT_GT(Math::Distance(bookcase.transform().position(), stood), 0.3f);  // knocked over
    EXPECT_EQ(bible.transform().parent(), pedestal->bookParent.get());        // the book stays
    // The full list of sounds, so it also shows that nothing more is reported while the bookcase
    // topples.
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"grab", "grab", "grab", "pedestal"}));
}

}  // namespace
}  // namespace compline
