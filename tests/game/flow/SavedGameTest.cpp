// The saved game as text: what reads back, what is refused and why, and the values a part reads.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/flow/SavedGame.h"
#include "game/flow/SavedKeys.h"
#include "game/flow/ScenePaths.h"
#include "game/world/OpenCloseBehaviour.h"
#include "platform/store/KeyValueStore.h"

namespace compline {
namespace {

// The values are picked to strain the format: the seed is above 2,147,483,647 and so fits an
// unsigned 32-bit number but not a signed one, one name has an accented letter, and one part is
// null, which must come back as a null entry and not vanish.
SavedGame AGame() {
    SavedGame game;
    game.day = 3;
    game.seed = 4'000'000'000u;
    game.difficulty = 2;
    game.ownName = true;
    game.playerOwnName = "Ana María";
    game.randomName = "Lucas Ruiz";
    game.parts["openable"]["kitchen_big_door"] = {{"state", "OPENED"}};
    game.parts["item"]["can_stairs"] = nullptr;
    return game;
}

TEST(SavedGameText, AGameReadsBackAsItWasWritten) {
    const SavedGame game = AGame();
    // Encode hands out the digest of what it wrote. It must equal both the one Decode reports and
    // the one worked out afresh from the decoded game, so the digest depends on the content and
    // survives a round trip.
    std::string digest;
    const SavedGame::Read read = SavedGame::Decode(game.Encode(&digest));
    ASSERT_TRUE(read.game) << read.problem;
    EXPECT_EQ(read.digest, digest);
    EXPECT_EQ(read.game->day, 3);
    EXPECT_EQ(read.game->seed, 4'000'000'000u);
    EXPECT_EQ(read.game->difficulty, 2);
    EXPECT_TRUE(read.game->ownName);
    EXPECT_EQ(read.game->playerOwnName, "Ana María");
    EXPECT_EQ(read.game->randomName, "Lucas Ruiz");
    EXPECT_EQ(read.game->parts, game.parts);
    EXPECT_EQ(read.game->Digest(), digest);
}

TEST(SavedGameText, ADamagedOrOtherVersionTextIsRefusedWithItsReason) {
    const std::string good = AGame().Encode();
    // The text is one header line and then the body, so the body starts just after the first
    // newline.
    const std::size_t bodyAt = good.find('\n') + 1;
    std::string flipped = good;
    // The replacement depends on the character found: a '1' becomes '2' and anything else becomes
    // '1', so the text is certain to differ whatever stands at that place.
    flipped[bodyAt + 10] = flipped[bodyAt + 10] == '1' ? '2' : '1';
    // The cases lean on the header's layout: two characters of version, one separator, then
    // sixteen of checksum at positions 3 to 18, which is why the last case keeps 3 characters,
    // puts in 16 zeros and resumes at 19. The older flag is expected for a newer version as well,
    // so it tells a text of another version from a damaged one.
    const struct {
        const char* what;
        std::string text;
        bool older;
        const char* reason;
    } cases[] = {
        {"empty", "", false, "line of its format"},
        {"no header", good.substr(bodyAt), false, "line of its format"},
        {"an older version", "v1" + good.substr(2), true, "version 1"},
        {"a newer version", "v3" + good.substr(2), true, "version 3"},
        {"cut short", good.substr(0, good.size() - 20), false, "checksum"},
        {"one character changed", flipped, false, "checksum"},
        {"another checksum", good.substr(0, 3) + "0000000000000000" + good.substr(19), false, "checksum"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SavedGame::Read read = SavedGame::Decode(c.text);
        EXPECT_FALSE(read.game);
        EXPECT_EQ(read.older, c.older);
        EXPECT_NE(read.problem.find(c.reason), std::string::npos) << read.problem;
    }
}

// A good game with one change.
SavedGame With(const std::function<void(SavedGame&)>& change) {
    // AGame returns a new object on each call, so a change made for one case cannot leak into the
    // next.
    SavedGame game = AGame();
    change(game);
    return game;
}

// Encode puts a matching checksum on these games, bad values included, so the refusal has to come
// from the checks on the fields. The reason must name the field, which shows that the checksum was
// not what stopped it. Days 0 and 6 and difficulty 3 are each refused.
TEST(SavedGameText, AGameOutsideItsRangesIsRefusedEvenWithAGoodChecksum) {
    const struct {
        const char* what;
        SavedGame game;
        const char* reason;
    } cases[] = {
        {"day 0", With([](SavedGame& g) { g.day = 0; }), "'day' is out of its range"},
        {"day 6", With([](SavedGame& g) { g.day = 6; }), "'day' is out of its range"},
        {"difficulty 3", With([](SavedGame& g) { g.difficulty = 3; }), "'difficulty'"},
        {"parts not a list", With([](SavedGame& g) { g.parts = 4; }), "'parts'"},
        {"a name too long", With([](SavedGame& g) { g.randomName = std::string(300, 'a'); }),
         "'randomName' is too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SavedGame::Read read = SavedGame::Decode(c.game.Encode());
        EXPECT_FALSE(read.game);
        // Out-of-range values are damage, not another version, so the flag stays false although
        // the game is refused.
        EXPECT_FALSE(read.older);
        EXPECT_NE(read.problem.find(c.reason), std::string::npos) << read.problem;
    }
}

TEST(SavedGameStore, TheStoreKeepsOneGameUntilItIsDeleted) {
    const std::unique_ptr<KeyValueStore> store = KeyValueStore::OpenInMemory();
    EXPECT_FALSE(SavedGame::IsIn(*store));
    // Reading an empty store gives a result without a game, so a caller may read without asking
    // IsIn first.
    EXPECT_FALSE(SavedGame::ReadFrom(*store).game);
    ASSERT_TRUE(AGame().WriteTo(*store));
    ASSERT_TRUE(SavedGame::ReadFrom(*store).game);
    EXPECT_EQ(SavedGame::ReadFrom(*store).game->day, 3);
    SavedGame::DeleteFrom(*store);
    EXPECT_FALSE(SavedGame::IsIn(*store));
    // something that is not a text under its key reads as damaged
    store->SetInt(SavedKeys::kSavedGame, 7);
    // IsIn reports that something lies under the key, not that it can be read: the number 7 counts
    // as present and still gives no game.
    EXPECT_TRUE(SavedGame::IsIn(*store));
    EXPECT_FALSE(SavedGame::ReadFrom(*store).game);
}

TEST(SaveReaderValues, AValueMissingOrOutOfShapeRefusesThePartWithItsName) {
    // The outer list becomes a JSON object because each entry is a pair that begins with a string.
    // The inner lists begin with numbers or a flag and so stay arrays. The rotation {2, 0, 0, 0}
    // has four numbers as it should, but its length is 2 and not 1.
    const nlohmann::json values = {{"flag", 1},          {"count", 2.5},         {"far", 1e6},
                                   {"list", {1.0, 2.0}}, {"turn", {2, 0, 0, 0}}, {"state", "AJAR"},
                                   {"where", "nowhere"}, {"flags", {true, 1}}};
    // Nothing is ever added to these paths, so looking up the object "nowhere" has to fail.
    const ScenePaths noScene;
    const struct {
        const char* key;
        std::function<void(const SaveReader&)> read;
        const char* reason;
    } cases[] = {
        {"missing", [](const SaveReader& in) { in.Bool("gone"); }, "'gone' is missing"},
        {"a number for a flag", [](const SaveReader& in) { in.Bool("flag"); }, "'flag' is not true or false"},
        {"a fraction for a count", [](const SaveReader& in) { in.Int("count", 0, 9); }, "not a whole number"},
        {"too far", [](const SaveReader& in) { in.Float("far", 0, 10); }, "'far' is out of its range"},
        {"two numbers for a place", [](const SaveReader& in) { in.Vector("list"); }, "three numbers"},
        {"not a rotation", [](const SaveReader& in) { in.Rotation("turn"); }, "'turn'"},
        {"an unknown name", [](const SaveReader& in) { in.Enum<OpenCloseBehaviour::openState>("state"); },
         "'AJAR' is not one of its names"},
        {"a place the scene lacks", [](const SaveReader& in) { in.Object("where"); }, "'nowhere'"},
        {"a number among flags", [](const SaveReader& in) { in.Flags("flags", 2); }, "'flags'"},
        {"too few flags", [](const SaveReader& in) { in.Flags("flags", 3); }, "3 entries"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        std::string problem;
        // A new reader and a new problem text for each case, because a failure stays with the
        // reader: ok() is asked after the read, and the values returned by the failed reads are
        // ignored.
        const SaveReader in(values, noScene, "openable 'door'", problem);
        c.read(in);
        EXPECT_FALSE(in.ok());
        // Finding the prefix at position 0 means that the message starts with the part's name, so
        // a refused save tells which part was at fault.
        EXPECT_EQ(problem.rfind("openable 'door': ", 0), 0u) << problem;
        EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
    }
}

// The values go through real JSON text, by dump and parse, since decimal digits are where a float
// could lose its last bits. The comparisons are exact on purpose; a tolerance would hide the loss.
TEST(SaveWriterValues, NumbersReadBackToTheBit) {
    nlohmann::json values;
    const ScenePaths noScene;
    SaveWriter out(values, noScene);
    out.Float("f", 0.1f);
    // A very small number, one close to the largest a float can hold, and an ordinary one with
    // many digits.
    out.Vector("v", Vector3(1e-7f, -3.4e38f, 12.345678f));
    out.Int("i", -2147483647);
    const nlohmann::json reread = nlohmann::json::parse(values.dump());
    std::string problem;
    const SaveReader in(reread, noScene, "part", problem);
    EXPECT_EQ(in.Float("f", -1, 1), 0.1f);
    // The lower bound equals the value, so this also shows that the range includes its ends.
    EXPECT_EQ(in.Int("i", -2147483647, 0), -2147483647);
    EXPECT_TRUE(in.ok()) << problem;
    const Vector3 v = Vector3(1e-7f, -3.4e38f, 12.345678f);
    const nlohmann::json& written = reread["v"];
    // JSON numbers are read as doubles, and narrowing to float must give back the very float that
    // was written.
    EXPECT_EQ(static_cast<float>(written[0].get<double>()), v.x);
    EXPECT_EQ(static_cast<float>(written[1].get<double>()), v.y);
    EXPECT_EQ(static_cast<float>(written[2].get<double>()), v.z);
}

// A transform normalizes what it is given, and normalizing again can flip the last bits: a rotation
// set back from a save and saved again must write the same numbers.
TEST(SaveWriterValues, ARotationSetBackAndSavedAgainWritesTheSameNumbers) {
    // A fixed seed gives the same sequence of rotations on each run, so the index printed by a
    // failure can be found again.
    std::mt19937 engine(11);
    std::uniform_real_distribution<float> component(-1.0f, 1.0f);
    int settledByMoreThanOnePass = 0;
    for (int i = 0; i < 20000; ++i) {
        // Normalized once, as a transform would hold it.
        const Quaternion held = glm::normalize(
            Quaternion(component(engine), component(engine), component(engine), component(engine)));
        const Quaternion written = SaveWriter::SettledRotation(held);
        const Quaternion setBack = glm::normalize(written);  // what the transform keeps
        // This is the second save. SettledRotation must give the same four numbers for the
        // rotation as set back as it gave for the one first held, compared exactly; the first
        // mismatch ends the test.
        ASSERT_EQ(SaveWriter::SettledRotation(setBack), written) << i;
        // Counts the rotations that one more normalize changes in at least one bit, although they
        // were normalized already.
        settledByMoreThanOnePass += glm::normalize(held) != held ? 1 : 0;
    }
    // Without a single such rotation the loop above would pass even if settling did nothing, and
    // so prove nothing.
    EXPECT_GT(settledByMoreThanOnePass, 0) << "the case this guards against happens";
}

}  // namespace
}  // namespace compline
