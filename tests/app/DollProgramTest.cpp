// The explosive doll in the real program, played by its built-in player on easy: built in the
// elevator, sent out of a locker and walked to her, the blast, her fall, the key and her getting up,
// read from the trace.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/app/ProgramRun.h"

namespace compline {
namespace {

class DollProgram : public ProgramTest {
protected:
    // The first line of `event` after `from` (seconds) whose `field` is `value`, or null.
    static const nlohmann::json* First(const std::vector<nlohmann::json>& trace, const std::string& event,
                                       const std::string& field, const nlohmann::json& value,
                                       const double from = 0.0) {
        for (const nlohmann::json& line : trace)
            if (line["ev"] == event && line["t"].get<double>() >= from &&
                line.value(field, nlohmann::json()) == value)
                return &line;
        return nullptr;
    }
    static double At(const nlohmann::json* line) {
        return line != nullptr ? line->at("t").get<double>() : -1.0;
    }
};

// A night on which the built-in player gets the bomb built and blows her up from LOCKER_1.
constexpr int kBlastNight = 17;

TEST_F(DollProgram, TheBombBuiltInTheElevatorAndSentOutOfALockerThrowsHerDownAndSheGetsUpAgain) {
    RunForReport({"--headless", "--scene", "school", "--autopilot", "--difficulty", "0", "--seed",
                  std::to_string(kBlastNight), "--seconds", "1545", "--trace", TraceFile().string(),
                  "--report", "-"});
    const std::vector<nlohmann::json> trace = ReadTrace(TraceFile());
    const nlohmann::json* built = First(trace, "elevator", "step", "bomb_built");
    ASSERT_NE(built, nullptr) << "no bomb on this night: the built-in player plays it otherwise now";
    ASSERT_NE(First(trace, "take", "object", "ExplosiveDoll (id 1000)", At(built)), nullptr);
    const nlohmann::json* sent = First(trace, "control", "to", "doll", At(built));
    ASSERT_NE(sent, nullptr);
    const nlohmann::json* hidden = nullptr;  // the last hiding before it was sent
    for (const nlohmann::json& line : trace)
        if (line["ev"] == "hide" && line["t"] <= (*sent)["t"]) hidden = &line;
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ((*hidden)["place"], "LOCKER_1");

    // sixty seconds later it blows up beside her, who only stared at it
    const nlohmann::json* blast = First(trace, "explosion", "thrown", true, At(sent));
    ASSERT_NE(blast, nullptr);
    EXPECT_NEAR(At(blast) - At(sent), 60.0, 0.05);
    EXPECT_LT((*blast)["nun_distance"].get<double>(), 2.5);
    std::vector<std::string> states;
    int attacks = 0;
    for (const nlohmann::json& line : trace) {
        if (line["t"] <= (*sent)["t"] || line["t"] >= (*blast)["t"]) continue;
        if (line["ev"] == "nun_state") states.push_back(line["to"]);
        attacks += line["ev"] == "attack" ? 1 : 0;
    }
    EXPECT_NE(std::find(states.begin(), states.end(), "LOOKING_DOLL"), states.end());
    EXPECT_EQ(attacks, 0);
    // the child has control again 1.5 s later, still in the locker; her key falls free at 3 s
    EXPECT_NEAR(At(First(trace, "control", "to", "child", At(blast))) - At(blast), 1.5, 0.05);
    EXPECT_NEAR(At(First(trace, "ragdoll", "action", "key_dropped", At(blast))) - At(blast), 3.0, 0.05);
    EXPECT_NE(First(trace, "puzzle", "step", "dropped", At(blast)), nullptr);
    // she gets up 62 s after the blast, acts a second later and goes back to her rounds
    EXPECT_NEAR(At(First(trace, "ragdoll", "action", "getting_up", At(blast))) - At(blast), 62.0, 0.05);
    const nlohmann::json* up = First(trace, "nun_state", "from", "DEAD", At(blast));
    ASSERT_NE(up, nullptr);
    EXPECT_NEAR(At(up) - At(blast), 63.0, 0.05);
    EXPECT_NE(First(trace, "nun_state", "to", "RANDOM_WAY", At(up)), nullptr);
}

}  // namespace
}  // namespace compline
