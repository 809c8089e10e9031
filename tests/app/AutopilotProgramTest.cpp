// The built-in player in the real program, from the boot scene as a player starts it: it plays
// through the input alone, says in the trace what it does and why, hides from her, and leaves a
// recording that plays the same game again.
//
// A recorded game is compared with its replay line by line without the "autopilot" lines: those
// are the autopilot's own decisions, and a replay has no autopilot to make them.
#include <algorithm>
#include <fstream>
#include <functional>

#include "tests/app/ProgramRun.h"

namespace compline {
namespace {

class AutopilotProgram : public ProgramTest {
protected:
    std::filesystem::path File(const std::string& name) const { return dataDir_ / name; }

    // A game from the boot scene; the report is returned, the trace kept in `trace`.
    nlohmann::json Play(const int seed, const double seconds, const std::string& trace,
                        const std::vector<std::string>& extra = {}) {
        std::vector<std::string> arguments = {"--headless",
                                              "--seed",
                                              std::to_string(seed),
                                              "--seconds",
                                              std::to_string(seconds),
                                              "--trace",
                                              File(trace).string(),
                                              "--report",
                                              "-"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return RunReport(arguments);
    }

    static std::vector<std::string> LinesWithout(const std::filesystem::path& file,
                                                 const std::string& event) {
        std::vector<std::string> kept;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            if (nlohmann::json::parse(line)["ev"] != event) kept.push_back(line);
        return kept;
    }
};

TEST_F(AutopilotProgram, FromTheBootSceneItOpensTheStartRoomDoorAndSaysWhatItDoesAndWhy) {
    const nlohmann::json report = Play(1, 20, "trace.jsonl", {"--autopilot"});
    const std::vector<nlohmann::json> trace = ReadTrace(File("trace.jsonl"));
    bool opened = false;
    for (const nlohmann::json& door : Events(trace, "door"))
        opened |= door["object"] == "start_room_door" && door["by_player"] == true && door["to"] == "OPENING";
    EXPECT_TRUE(opened) << "the child never opened its door";
    const std::vector<nlohmann::json> decisions = Events(trace, "autopilot");
    ASSERT_GE(decisions.size(), 2u);
    EXPECT_EQ(decisions[0]["goal"], "wake up");
    for (const nlohmann::json& decision : decisions) {
        EXPECT_TRUE(decision["goal"].is_string() && decision["step"].is_string() &&
                    decision["reason"].is_string())
            << decision.dump();
    }
    EXPECT_TRUE(report["autopilot"].is_object());
    EXPECT_EQ(report["scene"], "school");
}

// The chain's first links, walked: a part for the generator's lever looked for in the containers and
// taken, the power switched on with it, and the entrance shutter's button pressed, each after the
// decision that aims at it.
TEST_F(AutopilotProgram, ItFindsAPartForTheLeverSwitchesThePowerOnAndOpensTheSchool) {
    Play(1, 375, "trace.jsonl", {"--autopilot", "--difficulty", "0"});
    const std::vector<nlohmann::json> trace = ReadTrace(File("trace.jsonl"));
    const auto first = [&](const std::function<bool(const nlohmann::json&)>& wanted) {
        const auto found = std::find_if(trace.begin(), trace.end(), wanted);
        return found != trace.end() ? (*found)["t"].get<double>() : -1.0;
    };
    const auto decided = [&](const std::string& goal) {
        return first(
            [&](const nlohmann::json& line) { return line["ev"] == "autopilot" && line["goal"] == goal; });
    };
    const auto puzzle = [&](const std::string& step) {
        return first(
            [&](const nlohmann::json& line) { return line["ev"] == "puzzle" && line["step"] == step; });
    };
    const double taken = first([](const nlohmann::json& line) {
        return line["ev"] == "take" &&
               (line["object"] == "Cable (id 10)" || line["object"] == "Crowbar (id 31)");
    });
    const double powered = puzzle("power_on");
    const double opened = puzzle("school_opened");
    ASSERT_GT(taken, 0.0) << "no part for the lever was taken";
    ASSERT_GT(powered, taken);
    ASSERT_GT(opened, powered);
    EXPECT_GE(powered, decided("switch the power on"));
    EXPECT_GT(decided("switch the power on"), 0.0);
    EXPECT_GT(opened, decided("open the school"));
    EXPECT_GT(decided("open the school"), powered);
}

TEST_F(AutopilotProgram, ARecordedGamePlaysBackToTheSameTraceAndTheSameEnd) {
    for (const int seed : {2, 5}) {
        SCOPED_TRACE(seed);
        // each from a fresh settings folder: what a game leaves there (the first room's analytics,
        // the play counter) is not the game's to repeat
        const std::string folder = std::to_string(seed);
        const nlohmann::json played = Play(seed, 150, "played.jsonl",
                                           {"--autopilot", "--record", File("game.json").string(),
                                            "--data-dir", File("played-" + folder).string()});
        const nlohmann::json replayed =
            Play(seed, 150, "replayed.jsonl",
                 {"--input", File("game.json").string(), "--data-dir", File("replayed-" + folder).string()});
        const std::vector<std::string> original = LinesWithout(File("played.jsonl"), "autopilot");
        const std::vector<std::string> again = LinesWithout(File("replayed.jsonl"), "autopilot");
        ASSERT_GT(original.size(), 50u);
        const auto differs = std::mismatch(original.begin(), original.end(), again.begin(), again.end());
        EXPECT_TRUE(differs.first == original.end() && differs.second == again.end())
            << "the games part at line " << (differs.first - original.begin()) << ":\n  played   "
            << (differs.first != original.end() ? *differs.first : "(its end)") << "\n  replayed "
            << (differs.second != again.end() ? *differs.second : "(its end)");
        EXPECT_EQ(played["day"], replayed["day"]);
        EXPECT_EQ(played["outcome"], replayed["outcome"]);
        EXPECT_EQ(played["counts"], replayed["counts"]);
        EXPECT_EQ(played["player"]["pos"], replayed["player"]["pos"]);
    }
}

TEST_F(AutopilotProgram, ItHidesOnlyToKeepAwayFromHerAndComesOutAgain) {
    const nlohmann::json report = Play(1, 150, "trace.jsonl", {"--autopilot"});
    const std::vector<nlohmann::json> trace = ReadTrace(File("trace.jsonl"));
    std::string goal;
    int hides = 0;
    bool hidden = false;
    for (const nlohmann::json& line : trace) {
        if (line["ev"] == "autopilot") goal = line["goal"];
        if (line["ev"] == "hide") {
            ++hides;
            hidden = true;
            EXPECT_EQ(goal, "keep away from her") << "hid at " << line["t"];
        }
        if (line["ev"] == "unhide" || line["ev"] == "day") hidden = false;
    }
    EXPECT_GT(hides, 0);
    EXPECT_EQ(hidden, report["player"]["hidden"].get<bool>());
    // the onlooker's account of each hide
    const nlohmann::json& accounts = report["autopilot"]["hides"];
    ASSERT_TRUE(accounts.is_array());
    EXPECT_EQ(static_cast<int>(accounts.size()), hides);
}

}  // namespace
}  // namespace compline
