// The game as a player starts it: the real program from its boot scene, driven by a timeline, read
// through its trace, its report and the settings it leaves behind.
#include <optional>

#include "platform/store/KeyValueStore.h"
#include "tests/app/ProgramRun.h"

namespace compline {
namespace {

// The child wakes in the start room facing 185 degrees. The day panel lets touches through 3.5 s
// after the start; then a drag of 180 pixels to the left turns the child 30 degrees towards the
// bottle on the floor, and a short walk kicks it, which the Nun hears.
constexpr const char* kKickTheBottle = R"([
    {"t": 4.0, "drag": {"from": [800, 400], "by": [-180, 0], "seconds": 0.3}},
    {"t": 4.5, "axis": [0, 1]},
    {"t": 5.3, "axis": [0, 0]}])";

class GameProgram : public ProgramTest {
protected:
    // Plays the school for `seconds` with the timeline; the report is returned, the trace kept.
    nlohmann::json PlaySchool(const double seconds, const std::vector<std::string>& extra = {},
                              const std::string& events = "[]") {
        std::vector<std::string> arguments = {"--scene", "school"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return PlayFor(seconds, events, arguments);
    }
    std::unique_ptr<KeyValueStore> Store() const { return KeyValueStore::Open(dataDir_ / "data"); }

    // The hearing range after the first noise she accepted.
    std::optional<double> FirstHeardRange() const {
        for (const nlohmann::json& noise : Events(ReadTrace(TraceFile()), "noise"))
            if (noise["accepted"] == true) return noise["range"].get<double>();
        return std::nullopt;
    }
};

TEST_F(GameProgram, TheDifficultyScalesWhatSheHearsFromTheCommandLineAndFromTheSavedSetting) {
    // A kicked bottle is a noise of 6: halved on easy, doubled on hard.
    const std::pair<int, double> ranges[] = {{0, 3.0}, {1, 6.0}, {2, 12.0}};
    for (const auto& [difficulty, range] : ranges) {
        SCOPED_TRACE(difficulty);
        PlaySchool(6, {"--difficulty", std::to_string(difficulty)}, kKickTheBottle);
        EXPECT_EQ(FirstHeardRange(), range);
    }
    // Without --difficulty the saved one counts, as the main menu left it.
    Store()->SetInt("diff", 2);
    PlaySchool(6, {}, kKickTheBottle);
    EXPECT_EQ(FirstHeardRange(), 12.0);
    // The command line wins over the saved difficulty, and leaves it as it was.
    PlaySchool(6, {"--difficulty", "0"}, kKickTheBottle);
    EXPECT_EQ(FirstHeardRange(), 3.0);
    EXPECT_EQ(Store()->GetInt("diff"), 2);
}

TEST_F(GameProgram, EveryGameCountsAPlayAndTheMusicFollowsItsSwitch) {
    for (int run = 0; run < 3; ++run)
        PlaySchool(2);
    EXPECT_EQ(Store()->GetInt("plays"), 3);
    std::vector<nlohmann::json> music = Events(ReadTrace(TraceFile()), "music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]["action"], "play");

    Store()->SetInt("music", 0);
    PlaySchool(2);
    music = Events(ReadTrace(TraceFile()), "music");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]["action"], "off");
}

TEST_F(GameProgram, ADragTurnsTheChildAndTheReportSaysWhereItLooks) {
    const nlohmann::json still = PlaySchool(5);
    EXPECT_NEAR(still["player"]["yaw"].get<double>(), 185.0, 0.5);
    EXPECT_NEAR(still["player"]["pitch"].get<double>(), 5.0, 0.5);
    // 6 pixels a degree at the default sensitivity; a drag upwards looks up
    const nlohmann::json turned = PlaySchool(5, {}, R"([
        {"t": 4.0, "drag": {"from": [800, 400], "by": [-180, -60], "seconds": 0.3}}])");
    EXPECT_NEAR(turned["player"]["yaw"].get<double>(), 155.0, 0.5);
    EXPECT_NEAR(turned["player"]["pitch"].get<double>(), -5.0, 0.5);
    // A look that starts on the crouch button (right of the screen's middle) and ends on it turns
    // the child and leaves it standing.
    const nlohmann::json fromButton = PlaySchool(5, {}, R"([
        {"t": 4.0, "drag": {"from": [933, 420], "by": [60, 0], "seconds": 0.3}}])");
    EXPECT_NEAR(fromButton["player"]["yaw"].get<double>(), 195.0, 0.5);
    EXPECT_EQ(fromButton["player"]["standup"], true);
    // a tap on it crouches
    const nlohmann::json tapped = PlaySchool(5, {}, R"([{"t": 4.0, "tap": [933, 420]}])");
    EXPECT_EQ(tapped["player"]["standup"], false);
}

TEST_F(GameProgram, ACaptureEndsTheDayAndTheNextOneStartsInTheStartRoom) {
    const nlohmann::json report = PlaySchool(30, {}, kKickTheBottle);
    const std::vector<nlohmann::json> trace = ReadTrace(TraceFile());
    ASSERT_EQ(Events(trace, "attack").size(), 1u);
    const std::vector<nlohmann::json> ends = Events(trace, "day_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["day"], 1);
    const std::vector<nlohmann::json> days = Events(trace, "day");
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[1]["day"], 2);
    EXPECT_GT(days[1]["t"].get<double>(), ends[0]["t"].get<double>());
    EXPECT_EQ(report["day"], 2);
    EXPECT_EQ(report["outcome"], "running");
    EXPECT_EQ(report["player"]["controlling"], "child");
    // back where it woke, in the start room
    const nlohmann::json& pos = report["player"]["pos"];
    EXPECT_NEAR(pos[0].get<double>(), 3.2, 0.1);
    EXPECT_NEAR(pos[2].get<double>(), 24.6, 0.1);
}

TEST_F(GameProgram, OnHerRoundsSheOpensADoorWalksThroughAndShutsItBehindHer) {
    PlaySchool(20,
               {"--seed", "7"});  // a round of hers that crosses the kitchens (the last seed given counts)
    std::vector<std::string> doorSteps;
    for (const nlohmann::json& door : Events(ReadTrace(TraceFile()), "door"))
        if (door["object"] == "kitchens_door" && door["by_player"] == false)
            doorSteps.push_back(door["to"].get<std::string>());
    EXPECT_EQ(doorSteps, (std::vector<std::string>{"OPENING", "OPENED", "CLOSING", "CLOSED"}));
}

// The child walks round the bottle, out of the start room, across the corridor into the scullery and
// up to the elevator's button beside its lower shutter, and presses it.
constexpr const char* kToTheElevatorsButton = R"([
    {"t": 4.0, "drag": {"from": [1100, 400], "by": [10, 0], "seconds": 0.3}},
    {"t": 4.5, "axis": [0, 1]}, {"t": 5.57, "axis": [0, 0]},
    {"t": 5.72, "drag": {"from": [1100, 400], "by": [-421, 0], "seconds": 0.3}},
    {"t": 6.22, "axis": [0, 1]}, {"t": 7.06, "axis": [0, 0]},
    {"t": 7.21, "drag": {"from": [1100, 400], "by": [-149, 30], "seconds": 0.3}},
    {"t": 7.71, "press": "action"},
    {"t": 8.71, "drag": {"from": [1100, 400], "by": [-2, 0], "seconds": 0.3}},
    {"t": 9.21, "axis": [0, 1]}, {"t": 9.93, "axis": [0, 0]},
    {"t": 10.08, "drag": {"from": [1100, 400], "by": [-479, 0], "seconds": 0.3}},
    {"t": 10.58, "axis": [0, 1]}, {"t": 11.86, "axis": [0, 0]},
    {"t": 12.01, "drag": {"from": [1100, 400], "by": [481, 0], "seconds": 0.3}},
    {"t": 12.51, "press": "action"},
    {"t": 13.71, "drag": {"from": [1100, 400], "by": [-4, 0], "seconds": 0.3}},
    {"t": 14.21, "axis": [0, 1]}, {"t": 14.9, "axis": [0, 0]},
    {"t": 15.05, "drag": {"from": [1100, 400], "by": [31, 0], "seconds": 0.3}},
    {"t": 15.55, "axis": [0, 1]}, {"t": 16.38, "axis": [0, 0]},
    {"t": 16.53, "drag": {"from": [1100, 400], "by": [-594, -6], "seconds": 0.3}},
    {"t": 17.03, "press": "action"}])";

TEST_F(GameProgram, AChildWhoWalksToTheElevatorsButtonLearnsItIsBroken) {
    PlaySchool(18, {}, kToTheElevatorsButton);
    const std::vector<nlohmann::json> trace = ReadTrace(TraceFile());
    std::vector<std::string> doors;
    for (const nlohmann::json& door : Events(trace, "door"))
        if (door["by_player"] == true && door["to"] == "OPENED") doors.push_back(door["object"]);
    EXPECT_EQ(doors, (std::vector<std::string>{"start_room_door", "kitchen_small_door"}));
    std::vector<std::string> messages;
    for (const nlohmann::json& message : Events(trace, "message"))
        messages.push_back(message["term"]);
    EXPECT_EQ(messages, (std::vector<std::string>{"initial_message", "elevator_broken"}));
    EXPECT_TRUE(Events(trace, "elevator").empty());  // no trip
}

TEST_F(GameProgram, WithoutASceneTheBootSceneOpensTheStartMenu) {
    const Outcome outcome = Run(
        {"--headless", "--seconds", "3", "--seed", "1", "--trace", TraceFile().string(), "--report", "-"});
    ASSERT_EQ(outcome.status, 0) << Stderr();
    const std::vector<nlohmann::json> scenes = Events(ReadTrace(TraceFile()), "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["name"], "boot");
    EXPECT_EQ(scenes[1]["name"], "SchoolSceneMenu");
    EXPECT_NEAR(scenes[1]["t"].get<double>(), 1.0, 0.05);  // after the boot scene's fade
    EXPECT_EQ(nlohmann::json::parse(outcome.out)["scene"], "SchoolSceneMenu");
}

}  // namespace
}  // namespace compline
