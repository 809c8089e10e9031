#pragma once

// A link of the chain played by the real program from a continued day: a game the program saved
// itself, edited only where the link needs it, walked in this process from the main menu's continue
// by a player of input events, and played again by the program from that walk's timeline.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/flow/SavedGame.h"
#include "platform/store/KeyValueStore.h"
#include "tests/app/ProgramRun.h"
#include "tests/scenarios/ChainWalker.h"

namespace compline {

// A saved school, edited part by part: a part is found by its kind and the name of its object.
class SaveEdit {
public:
    explicit SaveEdit(SavedGame& game) : game_(game) {}
    nlohmann::json& Part(const std::string& kind, const std::string& object) {
        nlohmann::json& places = game_.parts[kind];
        for (auto& [place, values] : places.items())
            if (place == object || place.ends_with("/" + object)) return values;
        ADD_FAILURE() << "the save has no " << kind << " '" << object << "'";
        return missing_;
    }
    // In the child's hand, where a take puts it.
    void Hold(const std::string& item) {
        nlohmann::json& values = Part("item", item);
        values["active"] = true;  // a thing the game makes, the explosive doll, is out of sight until then
        values["held"] = true;
        values["firstTaken"] = true;
        values["parent"] = "Look/Camera mount/Main camera/itemPosition";
        values["position"] = {0.0, 0.0, 0.0};
        values["rotation"] = {1.0, 0.0, 0.0, 0.0};
        values["scale"] = {0.15, 0.15, 0.15};
        values["kinematic"] = true;
        values["collider"] = false;
        values["shine"] = false;
    }
    void Open(const std::string& door) { Part("openable", door)["state"] = "OPENED"; }
    // The power on and the entrance's shutter raised, as the first links leave the school.
    void OpenTheSchool() {
        Part("progress", "School") = {{"lightState", true}, {"schoolOpened", true}};
        Part("shutter", "EntranceShutter")["opened"] = true;
        Part("openable", "GeneratorLever")["hasItem"] = true;
    }

private:
    SavedGame& game_;
    nlohmann::json missing_;
};

// A link: the save prepared for it, the walk that plays it, and the steps it must take, in order.
struct Link {
    const char* name;
    std::uint32_t seed;  // one on which she stays away from the child's way all along the walk
    std::function<void(SaveEdit&)> prepare;
    std::function<bool(ChainWalker&)> walk;
    std::vector<std::string> steps;
    // what else the trace and the report of the program's day must show
    std::function<void(const std::vector<nlohmann::json>& trace, const nlohmann::json& report)> after;
    const char* label;  // the test's name
};

// The name of the test of the links[i] of a table: its label's letters and digits.
inline std::string LinkTestName(const std::vector<Link>& links, const std::size_t i) {
    std::string name;
    for (const char c : std::string(links[i].label))
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
}

inline GameObject& Named(ChainWalker& w, const std::string& name) {
    GameObject* const object = w.Object(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
}

inline int Count(const std::vector<nlohmann::json>& trace, const std::string& event) {
    int n = 0;
    for (const nlohmann::json& line : trace)
        n += line["ev"] == event ? 1 : 0;
    return n;
}

class ChainEndProgram : public ProgramTest {
protected:
    // The save the program writes itself as the first day of a new game on `seed` begins.
    SavedGame FirstDaySave(const std::uint32_t seed) {
        RunForReport({"--headless", "--scene", "school", "--seconds", "5", "--seed", std::to_string(seed),
                      "--difficulty", "0", "--report", "-", "--data-dir", data_.string()});
        const SavedGame::Read read = SavedGame::ReadFrom(*Store());
        EXPECT_TRUE(read.game.has_value()) << read.problem;
        return read.game.value_or(SavedGame());
    }
    std::unique_ptr<KeyValueStore> Store() const { return KeyValueStore::Open(data_); }

    static std::vector<std::string> Steps(const std::vector<nlohmann::json>& trace) {
        std::vector<std::string> steps;
        for (const nlohmann::json& line : Events(trace, "puzzle"))
            steps.push_back(line["object"].get<std::string>() + " " + line["step"].get<std::string>());
        return steps;
    }
    static std::vector<std::string> Dumped(const std::vector<nlohmann::json>& trace) {
        std::vector<std::string> lines;
        for (const nlohmann::json& line : trace)
            lines.push_back(line.dump());
        return lines;
    }
    // Whether `wanted` come in this order among `steps`.
    static bool InOrder(const std::vector<std::string>& steps, const std::vector<std::string>& wanted) {
        std::size_t next = 0;
        for (const std::string& step : steps)
            if (next < wanted.size() && step == wanted[next]) ++next;
        return next == wanted.size();
    }

    // Prepares the link's save, walks it in this process from the main menu's continue, and plays the
    // walk's timeline in the program from the same save, in a data folder of its own (what a first
    // night does once, its analytics, is done again): the program's trace is returned, its report
    // kept in report_.
    std::vector<nlohmann::json> PlayTheLink(const Link& link, const std::uint32_t seed,
                                            std::optional<SavedGame> from = std::nullopt) {
        data_ = dataDir_ / ("data-" + std::to_string(++links_));
        SavedGame game = from ? std::move(*from) : FirstDaySave(seed);
        SaveEdit edit(game);
        edit.OpenTheSchool();
        link.prepare(edit);
        const std::string save = game.Encode();
        std::vector<std::string> walked;
        double seconds = 0;
        {
            ChainWalker walker(seed, 0, dataDir_ / "walker");
            std::string error;
            EXPECT_TRUE(walker.Continue(save, error)) << error;
            if (!error.empty()) return {};
            EXPECT_TRUE(link.walk(walker)) << "the walk got there";
            EXPECT_EQ(walker.Traced("attack"), 0) << "she kept away";
            walker.Run(1.0);
            EXPECT_TRUE(walker.SaveTimeline(dataDir_ / "walk.json"));
            seconds = walker.now();
            walked = Dumped(walker.traced());
        }
        Store()->SetString("saved_game", save);
        report_ =
            RunForReport({"--headless", "--seconds", std::to_string(seconds), "--seed", std::to_string(seed),
                          "--difficulty", "0", "--input", (dataDir_ / "walk.json").string(), "--trace",
                          TraceFile().string(), "--report", "-", "--data-dir", data_.string()});
        std::vector<nlohmann::json> played = ReadTrace(TraceFile());
        EXPECT_EQ(Dumped(played), walked) << "the program played the walk as it was walked";
        EXPECT_EQ(Events(played, "continue").size(), 1u);
        EXPECT_TRUE(InOrder(Steps(played), link.steps)) << testing::PrintToString(Steps(played));
        return played;
    }

    std::filesystem::path data_;  // the program's data folder for the link being played
    int links_ = 0;
    nlohmann::json report_;
};

}  // namespace compline
