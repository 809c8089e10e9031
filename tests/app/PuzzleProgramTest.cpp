// The chain of puzzles in the real program: the timeline a walking player made, played again by
// the program from its start, and the dealing the program makes, read from its trace and report.
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/app/ProgramRun.h"
#include "tests/scenarios/DealingChain.h"
#include "tests/scenarios/FirstNightWalk.h"
#include "tests/scenarios/PowerWalk.h"

namespace compline {
namespace {

class PuzzleProgram : public ProgramTest {
protected:
    // Plays the school headless for `seconds` on `seed` with these further arguments; the report is
    // returned, the trace kept in TraceFile().
    nlohmann::json PlaySchool(const std::uint32_t seed, const double seconds,
                              const std::vector<std::string>& extra) {
        std::vector<std::string> arguments = {"--headless",
                                              "--scene",
                                              "school",
                                              "--seconds",
                                              std::to_string(seconds),
                                              "--seed",
                                              std::to_string(seed),
                                              "--trace",
                                              TraceFile().string(),
                                              "--report",
                                              "-"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return RunForReport(arguments);
    }
    static std::vector<std::string> Steps(const std::vector<nlohmann::json>& trace) {
        std::vector<std::string> steps;
        for (const nlohmann::json& line : Events(trace, "puzzle"))
            steps.push_back(line["object"].get<std::string>() + " " + line["step"].get<std::string>());
        return steps;
    }
};

// A player walked by timeline from the start room to the power part, the lever and the shutter's
// button; the program, given the same seed and that timeline, plays the same links at the same times.
TEST_F(PuzzleProgram, TheTimelineOfAWalkToThePowerAndTheShutterOpensTheSchoolInTheProgram) {
    std::vector<std::string> walkedSteps;
    double seconds = 0;
    std::string part;
    {
        ChainWalker walker(kPowerWalkSeed, 0, dataDir_ / "walker");
        std::string error;
        ASSERT_TRUE(walker.Start(error)) << error;
        const PowerWalk walk = WalkToThePowerAndTheShutter(walker);
        ASSERT_TRUE(walk.buttonPressed);
        walker.Run(3.0);
        ASSERT_TRUE(walker.SaveTimeline(dataDir_ / "walk.json"));
        seconds = walker.now();
        part = EnumName(walk.part);
        walkedSteps = Steps(walker.traced());
    }
    const nlohmann::json report = PlaySchool(
        kPowerWalkSeed, seconds, {"--difficulty", "0", "--input", (dataDir_ / "walk.json").string()});
    const std::vector<nlohmann::json> trace = ReadTrace(TraceFile());
    EXPECT_EQ(Steps(trace), walkedSteps);
    EXPECT_EQ(Steps(trace),
              (std::vector<std::string>{"GeneratorLever power_on", "EntranceShutter school_opened"}));
    ASSERT_EQ(Events(trace, "take").size(), 1u);
    EXPECT_EQ(Events(trace, "attack").size(), 0u);
    EXPECT_EQ(report["items"][part], "used");
    EXPECT_EQ(report["dealing"].size(), 10u);
}

// Walks from the start room to the links a child reaches before the explosive doll, each made in
// this process by a player of input events and played again by the program from the timeline: the
// program plays the same nights, line for line of the trace, the links' own messages and steps among
// them.
TEST_F(PuzzleProgram, EachLinkWalkedToBeforeTheDollIsPlayedTheSameByTheProgram) {
    auto dumped = [](const std::vector<nlohmann::json>& trace) {
        std::vector<std::string> lines;
        for (const nlohmann::json& line : trace)
            lines.push_back(line.dump());
        return lines;
    };
    for (std::size_t i = 0; i < LinkWalks().size(); ++i) {
        const LinkWalk& walk = LinkWalks()[i];
        SCOPED_TRACE(walk.name);
        std::vector<std::string> walked;
        double seconds = 0;
        {
            ChainWalker walker(walk.seed, 0, dataDir_ / "walker");
            std::string error;
            ASSERT_TRUE(walker.Start(error)) << error;
            ASSERT_TRUE(walk.walk(walker));
            ASSERT_EQ(walker.Traced("attack"), walk.captures);
            walker.Run(1.0);
            ASSERT_TRUE(walker.SaveTimeline(dataDir_ / "walk.json"));
            seconds = walker.now();
            walked = dumped(walker.traced());
        }
        // a data folder of its own: what a first night does once (its analytics) is done again
        const std::string data = (dataDir_ / ("data-" + std::to_string(i))).string();
        PlaySchool(walk.seed, seconds,
                   {"--difficulty", "0", "--input", (dataDir_ / "walk.json").string(), "--data-dir", data});
        const std::vector<nlohmann::json> played = ReadTrace(TraceFile());
        EXPECT_EQ(dumped(played), walked);
        std::size_t next = 0;  // the link's messages, in order
        for (const nlohmann::json& line : Events(played, "message"))
            if (next < walk.messages.size() && line["term"] == walk.messages[next]) ++next;
        EXPECT_EQ(next, walk.messages.size());
        next = 0;  // and its steps
        for (const std::string& step : Steps(played))
            if (next < walk.steps.size() && step == walk.steps[next]) ++next;
        EXPECT_EQ(next, walk.steps.size());
    }
}

// What the program deals is what its school allows: each item in a container with a slot for it, no
// container twice, every item within the child's reach; the trace and the report agree.
TEST_F(PuzzleProgram, TheDealingTheProgramMakesFitsTheSchoolAndCanBeCompleted) {
    std::ifstream in(std::filesystem::path(COMPLINE_CONTENT_DIR) / "scenes" / "school.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    std::map<std::string, std::string> nameOf;  // container object id -> its name
    for (const nlohmann::json& object : scene["objects"])
        nameOf[object["id"]] = object.value("name", "");
    std::map<std::string, std::set<std::string>> fits;  // item -> container names
    for (const nlohmann::json& object : scene["objects"]) {
        const std::string name = object.value("name", "");
        if (name.starts_with("slot_"))
            fits[name.substr(name.find('_', 5) + 1)].insert(nameOf[object["parent"]]);
    }
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        const nlohmann::json report = PlaySchool(seed, 1.0, {});
        const std::vector<nlohmann::json> placed = Events(ReadTrace(TraceFile()), "placed");
        ASSERT_EQ(placed.size(), 10u);
        Dealt dealt;
        std::set<std::string> used;
        for (const nlohmann::json& line : placed) {
            const std::string item = line["item"], container = line["container"];
            EXPECT_TRUE(fits[item].contains(container)) << item << " in " << container;
            EXPECT_TRUE(used.insert(container).second) << container;
            EXPECT_EQ(report["dealing"][item], container);
            EXPECT_EQ(report["items"][item], container);  // still there: nobody has taken it
            dealt[item] = container;
        }
        std::string why;
        EXPECT_TRUE(EveryDealtItemCanBeReached(dealt, why)) << why;
    }
}

}  // namespace
}  // namespace compline
