// The game saved at the start of each day and continued after the program has gone: the school put
// back as the day began, a save the school cannot take refused, and the ends of a game deleting it.
#include <stdexcept>

#include "game/flow/CinematicsManager.h"
#include "game/flow/DayCycle.h"
#include "game/flow/ProgressManager.h"
#include "game/flow/SaveSystem.h"
#include "game/flow/SavedGame.h"
#include "game/interface/GameUIController.h"
#include "game/nun/ZombieBehaviour.h"
#include "game/player/BabyController.h"
#include "game/player/NoiseBehaviour.h"
#include "game/player/PlayersManager.h"
#include "game/player/TakeableObject.h"
#include "game/world/ClavoBehaviour.h"
#include "game/world/ElevatorBehaviour.h"
#include "game/world/ElevatorBlockerBehaviour.h"
#include "game/world/ElevatorButtonBehaviour.h"
#include "game/world/ElevatorCageTrigger.h"
#include "game/world/ItemsManager.h"
#include "game/world/LightSwitchBehaviour.h"
#include "game/world/MagicLibraryBehaviour.h"
#include "game/world/ManequinActionBehaviour.h"
#include "game/world/ManequinBehaviour.h"
#include "game/world/NunKeyBehaviour.h"
#include "game/world/OpenCloseBehaviour.h"
#include "game/world/RadioBehaviour.h"
#include "game/world/RoomCodeBehaviour.h"
#include "game/world/SkeletonBehaviour.h"
#include "game/world/StrongBoxBehaviour.h"
#include "game/world/TrapDoorBehaviour.h"
#include "game/world/TrapDoorBlockerBehaviour.h"
#include "platform/anim/Animation.h"
#include "platform/core/Transform.h"
#include "platform/i18n/LocalizedText.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/KeyValueStore.h"
#include "tests/scenarios/SchoolScenario.h"

namespace compline {
namespace {

constexpr float kTrip = 6.0f + 20.0f + 6.0f;  // the elevator down, at the bottom, and up

// Each test starts from a school whose day 1 is already saved, changes it, lets the next day save
// it, and starts the program again. Loading builds the school anew, so the tests copy out the
// values they expect before ContinueFromTheMenu and look the objects up by name again after it.
class SavedGameSchool : public SchoolScenario {
protected:
    void SetUp() override {
        LoadSchool();
        Run(1.2);  // day 1 has begun, and is saved
    }

    // Goes through the same panel as the game and waits out its delay, with 0.2 seconds to spare.
    // When it returns the new day has begun and its save is in the trace, so
    // Digests("save").back() is that day's.
    void EndTheDayAndStartTheNext() {
        GameUIController::instance->ShowNewDayPanel();
        Run(DayCycle::kNextDayDelay + 0.2);
    }

    // The program starts again on the same device; the main menu's continue is pressed as soon as
    // it shows, and the school runs into its first day.
    void ContinueFromTheMenu() {
        // Without this the saves of the earlier run would stay in the trace, and the checks that
        // there is exactly one "continue" and one "save" after the restart would fail.
        traced_.clear();
        Start("main_menu");
        Run(1.0);
        Press("ContinueGame");
        Run(1.2 + DayCycle::kFirstDayDelay + 0.2);  // the fade, then the day
    }

    KeyValueStore& store() { return world().store(); }
    // Gives null when no object has the name. The first test asserts its lookups before using
    // them; elsewhere the result is mostly dereferenced straight away, so a renamed object stops
    // the test there.
    template <typename T>
    T* Part(const std::string& name) {
        GameObject* const object = Object(name);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    // Puts a thing in the child's hand, as taking it would.
    void Give(const std::string& name) {
        // A fatal assertion in a helper leaves the helper, not the test that called it, so after a
        // wrong name the test goes on with the hand as it was. The object is activated before the
        // touch because some of the things taken this way may still be hidden.
        GameObject* const object = Object(name);
        ASSERT_NE(object, nullptr) << name;
        object->SetActive(true);
        object->GetComponent<TakeableObject>()->Touched(true, false);
    }
    ElevatorButtonBehaviour& UpperButton() {
        // The buttons are told apart by height alone: one above 3.0 counts as the upper floor's.
        // The method returns a reference, so it cannot use a fatal assertion and throws instead,
        // which the test framework reports as a failure.
        for (ElevatorButtonBehaviour* const button : world().FindObjectsOfType<ElevatorButtonBehaviour>())
            if (button->transform().position().y > 3.0f) return *button;
        throw std::runtime_error("no elevator button upstairs");
    }
    // The digests of one kind of trace line, in the order they were traced. Comparing them
    // compares whole saves without listing what a save holds.
    std::vector<std::string> Digests(const std::string& event) const {
        std::vector<std::string> digests;
        for (const nlohmann::json& line : traced_)
            if (line["ev"] == event) digests.push_back(line["digest"]);
        return digests;
    }
};

TEST_F(SavedGameSchool, AContinuedGameStartsItsDayAsTheSavedOneBegan) {
    // what day 1 changes: a door open, another locked, a drawer out, an item moved, one in hand and
    // one used up, the power on, the pot fallen
    OpenCloseBehaviour* const kitchen = Part<OpenCloseBehaviour>("kitchen_big_door");
    OpenCloseBehaviour* const baths = Part<OpenCloseBehaviour>("baths_door");
    OpenCloseBehaviour* const drawer = Part<OpenCloseBehaviour>("KITCHEN_DRAWER_1");
    TakeableObject* const bottle = Part<TakeableObject>("bottle_kitchen");
    TakeableObject* const book = Part<TakeableObject>("book_classroom1");
    NoiseBehaviour* const pot = world().FindObjectOfType<NoiseBehaviour>();
    ASSERT_TRUE(kitchen && baths && drawer && bottle && book && pot && Object("can_stairs"));
    kitchen->Touched(true, false);
    drawer->Touched(true, false);
    // The state is written directly, so the door is locked without any touch or key.
    baths->state = OpenCloseBehaviour::openState::CLOSED_BY_KEY;
    const Vector3 bottleAt(14.0f, 0.1f, 13.0f);
    bottle->transform().SetPosition(bottleAt);
    book->Touched(true, false);
    world().Destroy(*Object("can_stairs"));
    ProgressManager::instance->SwitchLightOn();
    // The pot is put into its fallen state by hand, flag and position both, so the test does not
    // depend on something knocking it down.
    pot->used = true;
    pot->transform().SetPosition(pot->transform().position() + Vector3(0.3f, -1.0f, 0.0f));
    Run(1.0);  // the door and the drawer have come to rest
    EndTheDayAndStartTheNext();
    ASSERT_EQ(ProgressManager::instance->day, 2);
    // Two saves are expected: day 1 from SetUp and day 2 from the call above. Day 2 holds the
    // changes, so it is the one kept for comparison.
    const std::vector<std::string> days = Digests("save");
    ASSERT_EQ(days.size(), 2u);
    // A list of one, so that comparing it with Digests() checks the number of lines as well as the
    // digest: a second save or continue would fail too.
    const std::vector<std::string> saved = {days.back()};
    // These are read after the new day has begun, since its start may itself change things. What
    // counts is the state that was saved, not the one set up above.
    const Vector3 drawerAt = drawer->trans->localPosition();
    const bool potFallen = pot->used;  // the day's reset sets it again half the time
    const Vector3 potLies = pot->transform().position();
    const std::string startDoor = std::string(EnumName(Part<OpenCloseBehaviour>("start_room_door")->state));

    ContinueFromTheMenu();
    ASSERT_EQ(Digests("continue"), saved);
    // The continued day writes its own save as it starts. An equal digest means that nothing the
    // save covers was lost or altered on the way through the store and back into the school.
    EXPECT_EQ(Digests("save"), saved) << "saved again at its start, the same to the bit";
    ASSERT_NE(ProgressManager::instance, nullptr);
    EXPECT_EQ(ProgressManager::instance->day, 2);
    EXPECT_TRUE(ProgressManager::instance->lightState);
    EXPECT_EQ(Part<OpenCloseBehaviour>("kitchen_big_door")->state, OpenCloseBehaviour::openState::OPENED);
    // The state alone could say OPENED while the door still stood shut, so the angle of the moving
    // part is checked as well.
    EXPECT_NEAR(Part<OpenCloseBehaviour>("kitchen_big_door")->trans->localEulerAngles().y, 95.0f, 0.01f);
    EXPECT_EQ(Part<OpenCloseBehaviour>("baths_door")->state, OpenCloseBehaviour::openState::CLOSED_BY_KEY);
    EXPECT_EQ(Part<OpenCloseBehaviour>("KITCHEN_DRAWER_1")->state, OpenCloseBehaviour::openState::OPENED);
    EXPECT_EQ(Part<OpenCloseBehaviour>("KITCHEN_DRAWER_1")->trans->localPosition(), drawerAt);
    EXPECT_EQ(std::string(EnumName(Part<OpenCloseBehaviour>("start_room_door")->state)), startDoor)
        << "its lock as that day drew it";
    // The bottle is compared with the spot it was put at before the school ran on, not with where
    // it lay at the save, so it is allowed 5 cm to settle.
    EXPECT_LT(Math::Distance(Part<TakeableObject>("bottle_kitchen")->transform().position(), bottleAt),
              0.05f);
    ASSERT_NE(child(), nullptr);
    EXPECT_TRUE(child()->hasObjectOnHand);
    EXPECT_EQ(child()->objectOnHand.get(), Part<TakeableObject>("book_classroom1"));
    // Holding has two sides, the child's own record and the object's place in the hierarchy;
    // restoring one without the other would leave the book out of the hand.
    EXPECT_EQ(Part<TakeableObject>("book_classroom1")->transform().parent(), child()->objectPosition.get());
    EXPECT_EQ(Object("can_stairs"), nullptr) << "used up before the save, so gone from the school";
    NoiseBehaviour* const fallen = world().FindObjectOfType<NoiseBehaviour>();
    ASSERT_NE(fallen, nullptr);
    EXPECT_EQ(fallen->used, potFallen);
    EXPECT_EQ(fallen->transform().position(), potLies);
    // and it goes on as any game does
    EndTheDayAndStartTheNext();
    EXPECT_EQ(ProgressManager::instance->day, 3);
    // The trace was cleared before the restart, so these two are the continued day 2 and the new
    // day 3.
    EXPECT_EQ(Digests("save").size(), 2u);
}

TEST_F(SavedGameSchool, EveryPuzzleGoesOnAsItStoodWhenTheDayBegan) {
    // Blocked before the setup, which runs the school for 9.5 seconds (1.5 + 2 + 6) before the day
    // is ended.
    ZombieBehaviour::instance->BlockNun();
    // the power: the cable in the generator
    Give("Cable (id 10)");
    // From here on the pattern is to put the thing in the hand and then touch its target directly,
    // without walking up to it or aiming. The order matters, as the target acts on what the hand
    // holds.
    Part<LightSwitchBehaviour>("GeneratorLever")->Touched(true, false);
    Run(1.5);
    ASSERT_TRUE(Part<LightSwitchBehaviour>("GeneratorLever")->hasItem);
    // the skeleton's bone, a code on the keypad with two digits entered, the key in the safe
    Give("SkeletonBone (id 70)");
    Part<SkeletonBehaviour>("Skeleton")->Touched(true, false);
    RoomCodeBehaviour* const keypad = Part<RoomCodeBehaviour>("Keypad");
    // The digits entered differ from the code's, so a mix-up of the two on restoring would show.
    // Two digits, with no accept key, leave the entry unfinished: the save has to carry "56"
    // beside "1234".
    keypad->SetCode("1234");
    keypad->OnPressButton(5);
    keypad->OnPressButton(6);
    // The key belongs to the Nun until it is released, so this comes before taking it.
    Part<NunKeyBehaviour>("NunKey (id 60)")->KeyReleased();
    Give("NunKey (id 60)");
    // One touch puts the key in and leaves the door CLOSED; a second would turn the crank.
    // Stopping between them puts the half-done step into the save.
    Part<StrongBoxBehaviour>("StrongBoxDoor")->Touched(true, false);
    // the boards over the elevator's shutter and the trap door with their nails pulled, the trap
    // door swung open once its board is off, the mannequin's rope cut
    Give("Hammer");
    // One hammer does for both boards, as pulling a nail does not use it up. The list of nails is
    // made once per board, before the first is pulled, so the pulling does not disturb the loop.
    for (const char* const board : {"ElevatorBlocker", "TrapDoorBlocker"})
        for (ClavoBehaviour* const nail : Object(board)->GetComponentsInChildren<ClavoBehaviour>())
            nail->Touched(true, false);
    // Gives the boards time to fall before the trap door is touched; while its board is nailed on,
    // a touch leaves it unused.
    Run(2.0);
    Part<TrapDoorBehaviour>("TrapDoor")->Touched(true, false);
    Give("Scissors (id 20)");
    Part<ManequinActionBehaviour>("ManequinRope")->Touched(true, false);
    // the blocking book taken from the pedestal and the bible put on it; the radio played once
    Give("BlockingBook");
    Give("Bible (id 600)");
    Part<MagicLibraryBehaviour>("MagicLibrary")->Touched(true, false);
    Part<RadioBehaviour>("Radio")->Touched(true, false);
    Run(6.0);  // the board, the trap door and the mannequin have fallen, the pedestal has risen
    // Checked before the day ends, because the new day shuts the trap door again. Without this,
    // the later check that it is shut would also pass if it had never opened.
    ASSERT_TRUE(Part<TrapDoorBehaviour>("TrapDoor")->used);
    ASSERT_TRUE(Part<ManequinBehaviour>("Mannequin")->used);
    EndTheDayAndStartTheNext();
    const std::vector<std::string> saved = {Digests("save").back()};
    const nlohmann::json dealing = ItemsManager::instance->Dealing();
    const Vector3 boardAt = Object("ElevatorBlocker")->transform().position();
    const float pedestalAt = Object("MagicLibrary")->transform().localPosition().y;

    ContinueFromTheMenu();
    ASSERT_EQ(Digests("continue"), saved);
    EXPECT_EQ(Digests("save"), saved) << "saved again at its start, the same to the bit";
    EXPECT_TRUE(Part<LightSwitchBehaviour>("GeneratorLever")->hasItem);
    EXPECT_TRUE(ProgressManager::instance->lightState);
    EXPECT_EQ(Object("Cable (id 10)"), nullptr) << "used up in the generator";
    EXPECT_EQ(Part<SkeletonBehaviour>("Skeleton")->items, 1);
    EXPECT_TRUE(Part<SkeletonBehaviour>("Skeleton")->pieces[0].isSet);
    EXPECT_EQ(Part<RoomCodeBehaviour>("Keypad")->currentCode, "1234");
    EXPECT_EQ(Part<RoomCodeBehaviour>("Keypad")->GetCodeString(), "56");
    StrongBoxBehaviour* const safe = Part<StrongBoxBehaviour>("StrongBoxDoor");
    EXPECT_EQ(safe->state, OpenCloseBehaviour::openState::CLOSED) << "its key in, the crank still to turn";
    EXPECT_TRUE(safe->key->gameObject().activeSelf());
    // The list empties as the nails are pulled; nails that came back with the freshly loaded
    // school would show up here.
    EXPECT_TRUE(Part<ElevatorBlockerBehaviour>("ElevatorBlocker")->clavos.empty());
    EXPECT_LT(Math::Distance(Object("ElevatorBlocker")->transform().position(), boardAt), 1e-3f);
    EXPECT_TRUE(Part<TrapDoorBlockerBehaviour>("TrapDoorBlocker")->clavos.empty());
    EXPECT_FALSE(Part<TrapDoorBehaviour>("TrapDoor")->used) << "shut again by the new day, as it was saved";
    EXPECT_FALSE(Part<ManequinActionBehaviour>("ManequinRope")->rope->activeSelf());
    EXPECT_TRUE(Part<ManequinBehaviour>("Mannequin")->used);
    EXPECT_EQ(Object("MagicLibrary")->transform().localPosition().y, pedestalAt);
    EXPECT_EQ(Part<RadioBehaviour>("Radio")->tries, 1);
    EXPECT_EQ(ItemsManager::instance->Dealing(), dealing) << "as the game dealt them, not as this run did";
}

// A trip under way when the day begins goes on from where it was, and the doll keeps what the
// elevator made it of: the explosive doll built on one trip, the next one at the bottom.
TEST_F(SavedGameSchool, TheElevatorGoesOnWithItsTripAndTheDollKeepsWhatItIsMadeOf) {
    ZombieBehaviour::instance->BlockNun();
    ElevatorBehaviour& elevator = *ElevatorBehaviour::instance;
    const Vector3 floor = ElevatorCageTrigger::instance->transform().position();
    elevator.Repair("test");
    // The parts are laid out in a slanting row so that they do not lie on one another: x offsets
    // of -0.45, -0.15 and 0.15 from the cage, z offsets of half that, and 0.1 above it.
    float corner = -0.45f;
    for (const char* const part : {"Doll (id 500)", "Dynamite (id 501)", "Rope (id 502)"}) {
        GameObject& object = *Object(part);
        object.SetActive(true);
        // A part may have been dealt into a container and would then move with it, so it is
        // detached before it is placed.
        object.transform().SetParent(nullptr);
        object.transform().SetPosition(floor + Vector3(corner, 0.1f, corner * 0.5f));
        corner += 0.3f;
    }
    // Time for the cage's trigger to notice the three parts; the trip builds the doll from what is
    // listed there.
    Run(1.0);
    ASSERT_EQ(ElevatorCageTrigger::instance->currentItems.size(), 3u);
    UpperButton().Touched(true, false);
    Run(kTrip + 0.5);
    ASSERT_TRUE(Object("ExplosiveDoll (id 1000)")->activeSelf());
    UpperButton().Touched(true, false);  // down again with the explosive doll in the cage
    // Just long enough for the trip to start. The rest of the descent so far passes while the day
    // changes, and the assertion below makes sure the save is taken in mid-trip.
    Run(0.1);
    EndTheDayAndStartTheNext();
    ASSERT_TRUE(elevator.busy);
    const std::vector<std::string> saved = {Digests("save").back()};

    ContinueFromTheMenu();
    ASSERT_EQ(Digests("continue"), saved);
    EXPECT_EQ(Digests("save"), saved) << "saved again at its start, the same to the bit";
    ElevatorBehaviour& again = *ElevatorBehaviour::instance;
    EXPECT_TRUE(again.works);
    EXPECT_TRUE(again.busy);
    const float height = again.anim->transform().position().y;
    // Strictly between the two stops: a cage put back at either end would fail one of the bounds.
    EXPECT_TRUE(height > 0.1f && height < 3.0f) << height << ": on its way down";
    // The cast is checked first because the three parts are read from BabyController, not from the
    // type GetBaby returns. They are compared with the objects of the new run, so the references
    // must have been restored by name or the like, not carried over.
    const auto* const doll = dynamic_cast<const BabyController*>(PlayersManager::instance->GetBaby());
    ASSERT_NE(doll, nullptr);
    EXPECT_EQ(doll->doll.get(), Object("Doll (id 500)"));
    EXPECT_EQ(doll->rope.get(), Object("Rope (id 502)"));
    EXPECT_EQ(doll->dynamite.get(), Object("Dynamite (id 501)"));
    GameObject& bomb = *Object("ExplosiveDoll (id 1000)");
    EXPECT_TRUE(bomb.activeSelf());
    // The explosive doll is the one thing in the cage; the three parts it was built from no longer
    // count.
    EXPECT_EQ(ElevatorCageTrigger::instance->currentItems.size(), 1u);

    // the rest of the trip, not a new one: its descent was half done when the day began
    Run(kTrip);
    std::vector<std::string> steps;
    double continuedAt = 0.0, bottomAt = 0.0;
    for (const nlohmann::json& line : traced_) {
        if (line["ev"] == "continue") continuedAt = line["t"].get<double>();
        // Loading lines are left out, as the comparison is about the stages of the ride. Since the
        // trace begins after the restart, "bottom" must come first.
        if (line["ev"] != "elevator" || line["step"] == "load") continue;
        steps.push_back(line["step"]);
        if (line["step"] == "bottom") bottomAt = line["t"].get<double>();
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"bottom", "up", "arrived"}));
    // A whole descent takes 6 seconds, so one begun anew would miss this bound of 4, while one
    // continued from about halfway has some 3 seconds left.
    EXPECT_LT(bottomAt - continuedAt, 4.0);
    EXPECT_FALSE(again.busy);
    EXPECT_GT(again.anim->transform().position().y, 3.0f) << "up again";
    EXPECT_EQ(bomb.transform().parent(), &ElevatorCageTrigger::instance->transform())
        << "it rode up in the cage";
}

TEST_F(SavedGameSchool, TheMenuOffersTheSavedDayAndANewGameGivesItUp) {
    EndTheDayAndStartTheNext();
    Start("main_menu");
    Run(1.0);
    GameObject* const button = Object("ContinueGame");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->activeInHierarchy());
    const GameObject* const day = Object("Day");
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->GetComponent<LocalizedText>()->term, "day");
    Press("Play");
    // Checked right after the press, before any time runs: the old save goes at once, not when the
    // new game writes over it. The save found further down is therefore the new one.
    EXPECT_FALSE(SavedGame::IsIn(store()));
    Run(1.2 + DayCycle::kFirstDayDelay + 0.2);
    EXPECT_EQ(ProgressManager::instance->day, 1);
    EXPECT_EQ(SavedGame::ReadFrom(store()).game->day, 1) << "the new game's first day";
}

TEST_F(SavedGameSchool, TheMenuSaysOnceThatTheSaveCouldNotBeRead) {
    const std::string text = store().GetString("saved_game");
    // Dropping the last character leaves a text that is cut short, which is enough for the menu to
    // refuse it.
    store().SetString("saved_game", text.substr(0, text.size() - 1));
    // Both visits use the same store. The first finds the damaged text, says so and removes it;
    // the second finds no save at all, so it neither offers to continue nor repeats the message.
    for (const bool firstVisit : {true, false}) {
        SCOPED_TRACE(firstVisit ? "the visit that finds it" : "the next visit");
        Start("main_menu");
        Run(1.0);
        ASSERT_NE(Object("ContinueGame"), nullptr);
        EXPECT_FALSE(Object("ContinueGame")->activeInHierarchy());
        ASSERT_NE(Object("SavedGameRefused"), nullptr);
        EXPECT_EQ(Object("SavedGameRefused")->activeInHierarchy(), firstVisit);
        EXPECT_FALSE(SavedGame::IsIn(store()));
    }
}

TEST_F(SavedGameSchool, ASaveTheSchoolDoesNotHaveIsRefusedAndTheGameStartsNew) {
    EndTheDayAndStartTheNext();
    SavedGame game = *SavedGame::ReadFrom(store()).game;
    // The entry is copied from a real door, so its contents are valid and just its name is
    // unknown. The save still reads well and the menu still offers it; the refusal comes once the
    // school tries to take it.
    game.parts["openable"]["a door of another school"] = game.parts["openable"]["kitchen_big_door"];
    game.WriteTo(store());
    ContinueFromTheMenu();
    EXPECT_EQ(Traced("continue"), 0);
    EXPECT_EQ(Traced("save_refused"), 1);
    int refusals = 0;
    for (const nlohmann::json& line : traced_)
        refusals += line["ev"] == "message" && line["term"] == "saved_game_refused" ? 1 : 0;
    EXPECT_EQ(refusals, 1) << "on the screen";
    // Day 1, although the save was of day 2: a refused save leaves nothing of itself behind in the
    // day count.
    EXPECT_EQ(ProgressManager::instance->day, 1);
    EXPECT_EQ(SavedGame::ReadFrom(store()).game->day, 1) << "the new game saved its own first day";
}

TEST_F(SavedGameSchool, EveryEndOfTheGameDeletesTheSave) {
    // The functions capture nothing and look up the instances when they are called, because the
    // school is loaded again before each ending.
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"the last day's capture",
         [] {
             // On the last day, ending the day ends the game instead of leading to another day.
             ProgressManager::instance->day = ProgressManager::kLastDay;
             DayCycle::instance->EndDay();
         }},
        {"the ritual's game over, without the cinematic", [] { GameUIController::instance->ShowGameOver(); }},
        {"the escape", [] { CinematicsManager::instance->PrepareExitSchoolCinematic(); }},
    };
    for (const auto& [ending, end] : endings) {
        SCOPED_TRACE(ending);
        // The ending before has deleted the save, so a new school with a new day 1 is needed to
        // have one to delete. The assertion below keeps the final check from passing on an empty
        // store.
        LoadSchool();
        Run(1.2);
        ASSERT_TRUE(SavedGame::IsIn(store()));
        end();
        // No time runs between the ending and this check, so the save must be gone at once and not
        // after a cinematic or panel has played out.
        EXPECT_FALSE(SavedGame::IsIn(store()));
    }
}

}  // namespace
}  // namespace compline
