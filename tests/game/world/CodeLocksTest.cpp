/*
 * Plays two locks through touches and simulated frames: a door released by a four-digit keypad,
 * and a safe that takes a key and then the turn of a crank. Each fixture builds its objects in
 * SetUp and runs one frame, so a test body starts with the components already running. A test then
 * touches a key or the safe, lets time pass, and compares states, cell texts and angles with the
 * recorded messages, sounds and noises. The record grows through a test, so later checks still see
 * what earlier touches left there.
 */
#include <string>
#include <vector>

#include "game/world/OpenCloseBehaviour.h"
#include "game/world/RoomCodeBehaviour.h"
#include "game/world/RoomCodeButtonBehaviour.h"
#include "game/world/StrongBoxBehaviour.h"
#include "platform/ui/Text.h"
#include "tests/game/world/PuzzleWorld.h"

namespace compline {
namespace {

using State = OpenCloseBehaviour::openState;

// The code door with its keypad: four display cells and the twelve keys as children of the pad.
class Keypad : public PuzzleWorld {
protected:
    void SetUp() override {
        PuzzleWorld::SetUp();
        GameObject& hinge = Make("CodeDoor");
        door = &hinge.AddComponent<OpenCloseBehaviour>();
        door->id = 100;
        door->startingState = State::CLOSED_BY_KEY;
        door->rotationOpened = Vector3(0.0f, 90.0f, 0.0f);
        GameObject& pad = Make("Keypad");
        keypad = &pad.AddComponent<RoomCodeBehaviour>();
        // The pad reaches the door through this pointer; the tests enter codes on the pad and read
        // the result from the door's state.
        keypad->door = door;
        // Order matters: Display reads the cells in the order they are added here, and the tests
        // expect the last digit typed in the fourth cell.
        for (int i = 0; i < 4; ++i)
            keypad->text.emplace_back(&Make("cell", &pad.transform()).AddComponent<Text>());
        // Two numbers below zero make room for the keys that are not digits. The offset of 2 puts
        // -2 at index 0 and 9 at index 11, which fills the array of twelve exactly.
        for (int number = -2; number <= 9; ++number) {
            GameObject& key = Make("key " + std::to_string(number), &pad.transform());
            key.transform().SetLocalPosition(Vector3(0.033f, 0.0f, 0.0f));
            RoomCodeButtonBehaviour& button = key.AddComponent<RoomCodeButtonBehaviour>();
            button.number = number;
            keys[number + 2] = &button;
        }
        // Runs after every reference is set, so the components' first frame finds the door, the
        // cells and the key numbers in place.
        Step(1);
    }
    // Touches one key per character. Anything but 'A' and 'D' is turned into a number by
    // subtracting '0', so a character outside 0 to 9 would index past the keys.
    void Press(const std::string& sequence) {  // digits, 'A' accept, 'D' delete
        for (const char c : sequence) {
            Key(c == 'A'   ? RoomCodeButtonBehaviour::kAccept
                : c == 'D' ? RoomCodeButtonBehaviour::kDelete
                           : c - '0')
                .Touched(true, false);
            // Longer than the 0.5 s within which a touched key is back at rest, so touches don't
            // overlap.
            Seconds(0.6f);
        }
    }
    // There is no range check: the number must lie between -2 and 9.
    RoomCodeButtonBehaviour& Key(const int number) { return *keys[number + 2]; }
    std::vector<std::string> Display() const {
        std::vector<std::string> cells;
        for (const Ref<Text>& cell : keypad->text)
            cells.push_back(cell->text());
        return cells;
    }

    OpenCloseBehaviour* door = nullptr;
    RoomCodeBehaviour* keypad = nullptr;
    RoomCodeButtonBehaviour* keys[12] = {};
};

TEST_F(Keypad, TheDisplayFillsFromTheRightAndAShortCodeBuzzesAndStays) {
    Press("123");
    EXPECT_EQ(Display(), (std::vector<std::string>{"", "1", "2", "3"}));
    // Accepting three digits is refused but keeps them, so the player can still add the fourth.
    Press("A");
    EXPECT_EQ(Messages(), std::vector<std::string>{"incomplete_code"});
    EXPECT_EQ(Noises(80.0), 1);
    EXPECT_EQ(Display(), (std::vector<std::string>{"", "1", "2", "3"}));
    EXPECT_EQ(keypad->GetCodeString(), "123");
    EXPECT_EQ(door->state, State::CLOSED_BY_KEY);
}

TEST_F(Keypad, AWrongCodeBuzzesAndClearsAndAFifthDigitIsOnlyHeard) {
    // Sets a code that differs from the entry, so the refusal comes from the comparison and not
    // from a missing code.
    keypad->SetCode("4071");
    // The fifth digit is dropped and pushes nothing out: "12345" leaves "1234", although five
    // sounds are heard.
    Press("12345");
    EXPECT_EQ(keypad->GetCodeString(), "1234");
    EXPECT_EQ(Sounds().size(), 5u);  // every key sounds
    Press("A");
    EXPECT_EQ(Messages(), std::vector<std::string>{"incorrect_code"});
    EXPECT_EQ(Noises(80.0), 1);
    EXPECT_EQ(Display(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(door->state, State::CLOSED_BY_KEY);
}

TEST_F(Keypad, DeleteClearsTheWholeEntry) {
    Press("47D");
    EXPECT_EQ(keypad->GetCodeString(), "");
    EXPECT_EQ(Display(), (std::vector<std::string>{"", "", "", ""}));
}

TEST_F(Keypad, BeforeThePrayerNoEntryOpensAndAfterItTheCodeOpensTheDoor) {
    // No code has been set yet, and a complete entry of four digits must still be refused.
    Press("0000A");
    EXPECT_EQ(Messages(), std::vector<std::string>{"incorrect_code"});
    keypad->SetCode("8015");
    Press("8015A");
    EXPECT_EQ(Messages(), (std::vector<std::string>{"incorrect_code", "correct_code"}));
    // Nothing touches the door itself; it has finished opening within the 0.6 s that Press waits
    // after the accept key.
    EXPECT_EQ(door->state, State::OPENED);
    EXPECT_EQ(Display(), (std::vector<std::string>{"8", "0", "1", "5"}));  // the entry stays
}

TEST_F(Keypad, AKeySinksAndComesBackToRest) {
    Key(5).Touched(true, false);
    // Twelve frames at 60 a second. By then the key has moved 0.013 from its rest at 0.033.
    Step(12);  // 0.2 s
    EXPECT_NEAR(Key(5).transform().localPosition().x, 0.02f, 1e-4f);
    Seconds(0.3f);
    EXPECT_NEAR(Key(5).transform().localPosition().x, 0.033f, 1e-4f);
}

// The safe: a crank, a keyhole under its cover, the key shown once put in; locked at the start.
class StrongBox : public PuzzleWorld {
protected:
    void SetUp() override {
        PuzzleWorld::SetUp();
        GameObject& box = Make("StrongBox");
        safe = &box.AddComponent<StrongBoxBehaviour>();
        safe->type = objectType::LOCKER;
        safe->startingState = State::CLOSED_BY_KEY;
        safe->rotationOpened = Vector3(0.0f, 100.0f, 0.0f);
        safe->audioClose = "flickDoor";
        safe->source = &box.AddComponent<AudioSource>();
        crank = &Make("crank", &box.transform()).transform();
        // A start away from zero makes the turns readable: a refusal goes 30 degrees on to 90 and
        // back, an opening goes 180 degrees on to 240.
        crank->SetLocalEulerAngles(Vector3(0.0f, 0.0f, 60.0f));
        safe->manivela = crank;
        cover = &Make("cover", &box.transform()).transform();
        safe->keyTapa = cover;
        key = &Make("key in the hole", &box.transform());
        // Hidden until the held key has been put in; the tests read this flag as the sign that it
        // was.
        key->SetActive(false);
        safe->key = &key->transform();
        Step(1);
    }
    // The angle is compared as a value from 0 to 360, the way the cover's -90 is read as 270.
    float CrankAngle() const { return crank->localEulerAngles().z; }

    StrongBoxBehaviour* safe = nullptr;
    Transform* crank = nullptr;
    Transform* cover = nullptr;
    GameObject* key = nullptr;
};

TEST_F(StrongBox, WithoutTheKeyItRattlesTurnsTheCrankAndBackAndSaysSo) {
    Hold(61);  // the crank alone is not the key
    safe->Touched(true, false);
    // Further touches are shut out while the crank turns; 0.9 s later the safe can be used again.
    EXPECT_FALSE(safe->interactuable);
    Seconds(0.3f);
    EXPECT_NEAR(CrankAngle(), 90.0f, 0.5f);
    Seconds(0.6f);
    EXPECT_NEAR(CrankAngle(), 60.0f, 0.5f);
    EXPECT_TRUE(safe->interactuable);
    EXPECT_EQ(Messages(), std::vector<std::string>{"need_safe_key"});
    EXPECT_EQ(safe->state, State::CLOSED_BY_KEY);
    EXPECT_TRUE(hand->hasObjectOnHand);
}

TEST_F(StrongBox, TheNunsKeyGoesInThenTheCrankOpensItOnceAndThenItIsAPlainDoor) {
    // Taken before the touch, because the hand lets go of the key at once. The reference turns
    // false when the object is destroyed, which the test checks below.
    const Ref<TakeableObject> nunKey(&Hold(60));
    safe->Touched(true, false);
    // Putting the key in unlocks the safe without opening it; opening takes a second touch.
    EXPECT_EQ(safe->state, State::CLOSED);
    EXPECT_TRUE(key->activeSelf());
    EXPECT_FALSE(hand->hasObjectOnHand);
    EXPECT_EQ(Messages(), std::vector<std::string>{"enter_safe_key"});
    Seconds(0.3f);
    EXPECT_NEAR(cover->localEulerAngles().z, 270.0f, 0.5f);  // -90
    EXPECT_FALSE(nunKey);

    Seconds(1.0f);
    safe->Touched(true, false);
    EXPECT_FALSE(safe->interactuable);
    // Within half a second the crank has gone from 60 to 240 and the safe counts as opened and
    // usable, while the door itself needs more time to reach OPENED.
    Seconds(0.5f);
    EXPECT_NEAR(CrankAngle(), 240.0f, 0.5f);
    EXPECT_TRUE(safe->opened);
    EXPECT_TRUE(safe->interactuable);
    Seconds(0.6f);
    EXPECT_EQ(safe->state, State::OPENED);

    safe->Touched(true, false);  // now the door alone, without the crank
    Seconds(0.6f);
    EXPECT_EQ(safe->state, State::CLOSED);
    // The crank stays where the first opening left it, which shows that this touch moved the door
    // without it.
    EXPECT_NEAR(CrankAngle(), 240.0f, 0.5f);
    safe->Touched(true, false);
    Seconds(0.6f);
    EXPECT_EQ(safe->state, State::OPENED);
}

}  // namespace
}  // namespace compline
