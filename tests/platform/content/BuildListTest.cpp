/*
 * Checks how the build list and the layer table are read from a content folder, and which message
 * each malformed file produces. The good cases read the shared test data; each bad case writes its
 * text into a temporary folder of its own and expects the loader to return false. In both bad
 * tables the target holds something beforehand, to show that a failed load leaves it as it was.
 * Layer names live in a process-wide table, so their tests run in a fixture that restores the
 * defaults.
 */
#include <gtest/gtest.h>

#include "platform/content/BuildList.h"
#include "platform/content/LayerTable.h"
#include "platform/core/Layers.h"
#include "tests/platform/content/ContentTestSupport.h"

namespace compline {
namespace {
using namespace testing_content;

TEST(BuildList, ReadsBuildIndicesAndTestScenesInFileOrder) {
    std::vector<SceneEntry> entries;
    std::string error;
    ASSERT_TRUE(LoadBuildList(DataContentDir(), entries, error)) << error;
    // The order is that of the file and not of the indices: the scene with index 1 stands at
    // position 2. A build index must therefore not be used to index this list.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].buildIndex, 0);
    EXPECT_EQ(entries[0].name, "boot");
    EXPECT_EQ(entries[0].path, "scenes/boot.json");
    EXPECT_EQ(entries[1].buildIndex, -1) << "no index: a test scene, loaded by name only";
    EXPECT_EQ(entries[1].name, "house");
    EXPECT_EQ(entries[2].buildIndex, 1);
    EXPECT_EQ(entries[2].path, "scenes/spawn.json");
}

// One malformed file: a label for the trace, the text of the file, and a part of the message it
// must cause. Both loaders' tests use it.
struct BadListCase {
    const char* what;
    const char* text;
    const char* fragment;
};

TEST(BuildList, RefusesDuplicatesAndMalformedEntries) {
    // The second scene of the first case has no index and is still refused, so names must be
    // unique among test scenes too, which are found by name alone.
    const BadListCase cases[] = {
        {"duplicate name",
         R"({"scenes": [{"index": 0, "name": "a", "file": "a.json"}, {"name": "a", "file": "b.json"}]})",
         "content/build.json: scenes[1]: duplicate scene name 'a'"},
        {"duplicate index",
         R"({"scenes": [{"index": 2, "name": "a", "file": "a.json"},)"
         R"(            {"index": 2, "name": "b", "file": "b.json"}]})",
         "content/build.json: scenes[1] ('b'): duplicate index 2"},
        {"negative index", R"({"scenes": [{"index": -1, "name": "a", "file": "a.json"}]})",
         "scenes[0]: index:"},
        {"no file", R"({"scenes": [{"index": 0, "name": "a"}]})", R"(scenes[0]: needs a "file" path)"},
        {"no name", R"({"scenes": [{"file": "a.json"}]})", R"(scenes[0]: needs a "name" text)"},
        {"path leaving the folder", R"({"scenes": [{"name": "a", "file": "../a.json"}]})",
         "scenes[0]: file '../a.json': the path leaves the content folder"},
        {"unknown key", R"({"scenes": [{"name": "a", "file": "a.json", "idx": 1}]})", "unknown key 'idx'"},
        {"no list", R"({"levels": []})", R"(content/build.json: expected {"scenes": [...]})"},
        {"malformed", R"({"scenes": [)", "content/build.json: malformed JSON"},
    };
    for (const BadListCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps the file of one case from being read by the next.
        TemporaryContent content;
        content.Write("build.json", c.text);
        // The entry planted here would vanish if the loader cleared the list first, and would get
        // company if it appended as it read.
        std::vector<SceneEntry> entries{SceneEntry{7, "kept", "kept.json"}};
        std::string error;
        EXPECT_FALSE(LoadBuildList(content.dir(), entries, error));
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        ASSERT_EQ(entries.size(), 1u) << "the list is only written on success";
    }
}

class LayerTableTest : public ::testing::Test {
protected:
    // Every test here may rename layers for the whole process, and tests elsewhere rely on the
    // default names.
    void TearDown() override { Layers::ResetToDefaults(); }
};

TEST_F(LayerTableTest, NamesTheLayersOfTheFileAndOnlyThose) {
    std::string error;
    ASSERT_TRUE(LoadLayerTable(DataContentDir(), error)) << error;
    EXPECT_EQ(Layers::NameToLayer("Nun"), 9);
    EXPECT_EQ(Layers::NameToLayer("Last"), 31);
    EXPECT_EQ(Layers::LayerToName(8), "Player");
    EXPECT_EQ(Layers::LayerToName(1), "") << "a default layer the file leaves out is unnamed";
    // Loading replaces the default names and does not add to them. A name missing from the file is
    // no longer known, and the lookup answers -1.
    EXPECT_EQ(Layers::NameToLayer("UI"), -1);
}

TEST_F(LayerTableTest, RefusesBadNumbersAndNamesAndKeepsTheTable) {
    // 32 is the first number past the last layer. "08" is refused although it could be read as 8,
    // so each layer has a single spelling and cannot appear twice under different keys.
    const BadListCase cases[] = {
        {"number too high", R"({"layers": {"32": "Far"}})", "layer '32': a layer is a number from 0 to 31"},
        {"not a number", R"({"layers": {"eight": "Player"}})", "layer 'eight'"},
        {"leading zero", R"({"layers": {"08": "Player"}})", "layer '08'"},
        {"duplicate name", R"({"layers": {"8": "Player", "9": "Player"}})",
         "duplicate layer name \"Player\""},
        {"empty name", R"({"layers": {"8": ""}})", "a layer name is a non-empty text"},
        {"no table", R"({"layer": {}})", "content/layers.json: expected"},
    };
    for (const BadListCase& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryContent content;
        content.Write("layers.json", c.text);
        std::string error;
        EXPECT_FALSE(LoadLayerTable(content.dir(), error));
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        // "UI" is the default name of layer 5 and stands in none of the files above, so finding it
        // shows that the table was not cleared before the error was noticed.
        EXPECT_EQ(Layers::LayerToName(5), "UI");
    }
}

// Reads the game's real files, so a mistake made while editing them fails here and not first when
// the game starts.
TEST_F(LayerTableTest, TheGamesOwnContentLoads) {
    std::string error;
    std::vector<SceneEntry> entries;
    EXPECT_TRUE(LoadBuildList(COMPLINE_CONTENT_DIR, entries, error)) << error;
    ASSERT_TRUE(LoadLayerTable(COMPLINE_CONTENT_DIR, error)) << error;
    // The few names checked are ones looked up by text, and pinning their numbers notices a layer
    // that was moved.
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Player"), 8);
}

}  // namespace
}  // namespace compline
