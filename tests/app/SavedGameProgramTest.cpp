// The game saved as each day begins, as a phone ends it: the real program killed without warning and
// started again, continued from its main menu; a save it cannot read refused there. With
// COMPLINE_SAVE_KILLS=N the kill test kills it N times at random moments (scripts/save-kills).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <thread>

#include "game/flow/SavedGame.h"
#include "platform/store/KeyValueStore.h"
#include "tests/app/ProgramRun.h"

namespace compline {
namespace {

using Clock = std::chrono::steady_clock;

// With this seed she catches the child on the first day, after it kicks the bottle by its bed, and
// again on the second: the third day begins at about 43 s.
constexpr const char* kSeed = "19";
constexpr const char* kIntoTheThirdDay = R"([
    {"t": 4.0, "drag": {"from": [800, 400], "by": [-180, 0], "seconds": 0.3}},
    {"t": 4.5, "axis": [0, 1]},
    {"t": 5.3, "axis": [0, 0]}])";
constexpr double kThirdDayBegun = 55;

// From the first screen to the main menu's continue, and into its day (at about 6.6 s).
constexpr const char* kContinue = R"([
    {"t": 2.5, "press": "Start"},
    {"t": 4.6, "press": "ContinueGame"}])";
constexpr double kContinuedDayBegun = 8;

struct Save {
    int day = 0;
    std::string digest;
    bool operator==(const Save&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Save& save) {
    return out << "day " << save.day << " (" << save.digest << ")";
}

class SavedGameProgram : public ProgramTest {
protected:
    std::vector<std::string> PlayIntoTheThirdDay() {
        return {"--headless",
                "--scene",
                "school",
                "--seconds",
                std::to_string(kThirdDayBegun),
                "--seed",
                kSeed,
                "--input",
                Timeline("days", kIntoTheThirdDay)};
    }
    std::unique_ptr<KeyValueStore> Store() const { return KeyValueStore::Open(dataDir_ / "data"); }

    // The saves an uninterrupted game writes, in order, and how long it runs; its dealing is kept.
    std::vector<Save> PlayTheReference(double& wallSeconds) {
        std::vector<std::string> arguments = PlayIntoTheThirdDay();
        arguments.insert(arguments.end(), {"--trace", TraceFile().string(), "--report", "-"});
        const Clock::time_point start = Clock::now();
        const Outcome outcome = Run(arguments);
        wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        EXPECT_EQ(outcome.status, 0) << Stderr();
        dealing_ = nlohmann::json::parse(outcome.out, nullptr, false).value("dealing", nlohmann::json());
        EXPECT_FALSE(dealing_.empty()) << "the game dealt its items";
        std::vector<Save> saves;
        for (const nlohmann::json& save : Events(ReadTrace(TraceFile()), "save"))
            saves.push_back({save["day"].get<int>(), save["digest"].get<std::string>()});
        return saves;
    }

    // The saves that the log says were done; a kill may still land between a save and its line.
    std::vector<Save> LoggedSaves() const {
        static constexpr std::string_view kLine = "saved the game on day ";
        constexpr std::size_t kDigest = 16;
        std::vector<Save> saves;
        const std::string log = Stderr();
        for (std::size_t at = log.find(kLine); at != std::string::npos; at = log.find(kLine, at + 1)) {
            const std::size_t day = at + kLine.size(), digest = day + 3;  // "2 (" then the digest
            if (digest + kDigest + 1 > log.size() || log[digest + kDigest] != ')') continue;  // cut off
            saves.push_back({log[day] - '0', log.substr(digest, kDigest)});
        }
        return saves;
    }

    // Starts a new game, ends it as a phone would once `killNow` says so, and continues from the
    // main menu: the game must go on from the last save that was done, or the one being written, and
    // be exactly that save once it is put back. Returns the day it continued on (0 for none).
    int KillAndContinue(const std::vector<Save>& reference, const std::function<bool()>& killNow) {
        Store()->DeleteKey("saved_game");
        const pid_t pid = Spawn(PlayIntoTheThirdDay());
        EXPECT_GT(pid, 0);
        while (!killNow()) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) break;  // it ended first
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        Kill(pid);
        const std::vector<Save> logged = LoggedSaves();

        const nlohmann::json report = PlayFor(kContinuedDayBegun, kContinue);
        const std::vector<nlohmann::json> trace = ReadTrace(TraceFile());
        const std::vector<nlohmann::json> continued = Events(trace, "continue");
        // what may have been done when it died: what the log says, or the next save of the game
        std::vector<Save> possible;
        const std::size_t done = logged.size();
        if (done > 0) possible.push_back(logged.back());
        if (done < reference.size()) possible.push_back(reference[done]);
        const std::vector<Save> expected(
            reference.begin(), reference.begin() + static_cast<long>(std::min(done, reference.size())));
        EXPECT_EQ(logged, expected) << "the killed game saved what the uninterrupted one did";
        if (continued.empty()) {
            EXPECT_TRUE(logged.empty()) << "a save was done, and the menu did not continue it";
            EXPECT_EQ(report["scene"], "main_menu");
            return 0;
        }
        EXPECT_EQ(continued.size(), 1u);
        const Save resumed{continued[0]["day"].get<int>(), continued[0]["digest"].get<std::string>()};
        EXPECT_NE(std::find(possible.begin(), possible.end(), resumed), possible.end())
            << "continued " << resumed << " after " << done << " saves";
        // put back exactly: the day's own save, written after its reset, is the same to the bit
        const std::vector<nlohmann::json> saved = Events(trace, "save");
        EXPECT_EQ(saved.size(), 1u);
        if (!saved.empty()) {
            EXPECT_EQ(saved[0]["digest"], resumed.digest);
        }
        EXPECT_EQ(report["dealing"], dealing_) << "dealt as in the game that was saved, not anew";
        EXPECT_EQ(report["day"], resumed.day);
        EXPECT_EQ(report["scene"], "school");
        EXPECT_EQ(report["player"]["controlling"], "child");
        EXPECT_NEAR(report["player"]["pos"][2].get<double>(), 24.6, 0.1) << "in the start room";
        return resumed.day;
    }

    nlohmann::json dealing_;  // the uninterrupted game's
};

TEST_F(SavedGameProgram, AKilledGameContinuesOnTheLastDayThatBegan) {
    double wallSeconds = 0;
    const std::vector<Save> reference = PlayTheReference(wallSeconds);
    ASSERT_EQ(reference.size(), 3u) << "the script plays into the third day\n" << Stderr();
    for (int day = 1; day <= 3; ++day)
        EXPECT_EQ(reference[day - 1].day, day);

    const char* const asked = std::getenv("COMPLINE_SAVE_KILLS");
    const int kills = asked != nullptr ? std::atoi(asked) : 0;
    if (kills <= 0) {
        // once, as soon as the second day has been saved
        const int day = KillAndContinue(reference, [this] { return LoggedSaves().size() >= 2; });
        EXPECT_GE(day, 2);
        return;
    }
    const unsigned seed = static_cast<unsigned>(Clock::now().time_since_epoch().count());
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> moment(0.0, wallSeconds);
    std::map<int, int> continuedOn;
    for (int kill = 0; kill < kills && !HasFailure(); ++kill) {
        const double after = moment(engine);
        SCOPED_TRACE(testing::Message() << "kill " << kill + 1 << " of " << kills << ", " << after
                                        << " s in (engine seed " << seed << ")");
        const Clock::time_point start = Clock::now();
        ++continuedOn[KillAndContinue(
            reference, [&] { return std::chrono::duration<double>(Clock::now() - start).count() >= after; })];
    }
    std::string days;
    for (const auto& [day, count] : continuedOn)
        days += " " + (day == 0 ? std::string("no save") : "day " + std::to_string(day)) + ": " +
                std::to_string(count);
    RecordProperty("continued", days);
    std::cout << "continued after " << kills << " kills:" << days << "\n";
}

TEST_F(SavedGameProgram, ADamagedOrOlderSaveIsRefusedOnceAndOnlyANewGameIsOffered) {
    SavedGame game;
    game.day = 2;
    const std::string good = game.Encode();
    const std::pair<const char*, std::string> saves[] = {
        {"older", "v1" + good.substr(2)},  // as the game wrote before the puzzles were saved
        {"damaged", good.substr(0, good.size() - 3)},
    };
    for (const auto& [what, text] : saves) {
        SCOPED_TRACE(what);
        Store()->SetString("saved_game", text);
        const nlohmann::json report = PlayFor(kContinuedDayBegun, kContinue);
        const std::vector<nlohmann::json> trace = ReadTrace(TraceFile());
        EXPECT_EQ(Events(trace, "save_refused").size(), 1u);
        EXPECT_TRUE(Events(trace, "continue").empty());
        EXPECT_EQ(report["scene"], "main_menu") << "the continue was not there to press";
        EXPECT_EQ(report["save"]["saved"], false) << "refused once, not at every visit";
        const std::string log = Stderr();
        EXPECT_NE(
            log.find("the saved game in '" + (dataDir_ / "data" / "settings.db").string() + "' is refused"),
            std::string::npos)
            << log;
    }
    // the new game is there
    const nlohmann::json played =
        PlayFor(7.5, R"([{"t": 2.5, "press": "Start"}, {"t": 4.6, "press": "Play"}])");
    EXPECT_EQ(played["scene"], "school");
    EXPECT_EQ(played["save"]["day"], 1);
}

}  // namespace
}  // namespace compline
