// The whole game as a player goes through it: the real program from its first screen, walked by
// taps on the controls' names, read through its trace, its report and what it leaves behind.
#include <chrono>
#include <optional>
#include <thread>

#include "tests/app/ProgramRun.h"

namespace compline {
namespace {

// The way to the school that the tests take: the start menu opens at 1 s and takes touches from
// 2 s; its start fades to the main menu, whose choices come 0.8 s after it opens.
constexpr double kStart = 2.5, kMainMenu = kStart + 1.0, kChoices = kMainMenu + 0.9;

class MenuFlow : public ProgramTest {
protected:
    // Plays from the boot scene (unless `extra` names another) and reads the trace.
    nlohmann::json Play(const double seconds, const std::string& events,
                        const std::vector<std::string>& extra = {}) {
        const nlohmann::json report = PlayFor(seconds, events, extra);
        trace_ = ReadTrace(TraceFile());
        return report;
    }
    std::vector<nlohmann::json> Traced(const std::string& event) const { return Events(trace_, event); }
    std::optional<double> SceneAt(const std::string& name) const {
        for (const nlohmann::json& scene : Traced("scene"))
            if (scene["name"] == name) return scene["t"].get<double>();
        return std::nullopt;
    }
    // the events of the trace between two times, but for those named
    std::vector<std::string> EventsBetween(const double from, const double to,
                                           const std::vector<std::string>& but) const {
        std::vector<std::string> names;
        for (const nlohmann::json& line : trace_) {
            const double t = line["t"].get<double>();
            const std::string name = line["ev"].get<std::string>();
            if (t > from && t < to && std::find(but.begin(), but.end(), name) == but.end())
                names.push_back(name);
        }
        return names;
    }

    std::vector<nlohmann::json> trace_;
};

TEST_F(MenuFlow, TheStartMenuOpensAfterTheBootFadeAndAFadingScreenTakesNoTouches) {
    const nlohmann::json report = Play(4.5, R"([
        {"t": 2.5, "press": "Start"},
        {"t": 3.0, "press": "Settings"}])");
    EXPECT_EQ(SceneAt("boot"), 0.0);
    ASSERT_TRUE(SceneAt("SchoolSceneMenu"));
    EXPECT_NEAR(*SceneAt("SchoolSceneMenu"), 1.0, 0.02) << "a second to black";
    ASSERT_TRUE(SceneAt("main_menu"));
    EXPECT_NEAR(*SceneAt("main_menu"), kMainMenu, 0.02);
    // the tap on the settings, half way through the fade, landed on the black
    EXPECT_EQ(Traced("sound").size(), 1u);
    EXPECT_EQ(report["scene"], "main_menu");
}

TEST_F(MenuFlow, ANameAndADifficultyChosenByTapsGoWithThePlayerIntoTheSchool) {
    // the school opens a second after play; then the child kicks the bottle by its bed
    constexpr double kPlay = kChoices + 1.5, kSchool = kPlay + 1.0;
    const std::string events = R"([
        {"t": 2.5, "press": "Start"},
        {"t": 4.5, "press": "OwnName"},
        {"t": 4.8, "press": "NameInput"},
        {"t": 5.1, "type": "Ana"},
        {"t": 5.4, "press": "Hard"},
        {"t": 5.9, "press": "Play"},
        {"t": 10.9, "drag": {"from": [800, 400], "by": [-180, 0], "seconds": 0.3}},
        {"t": 11.4, "axis": [0, 1]},
        {"t": 12.2, "axis": [0, 0]}])";
    const nlohmann::json report = Play(kSchool + 6.5, events);
    ASSERT_TRUE(SceneAt("school"));
    EXPECT_NEAR(*SceneAt("school"), kSchool, 0.02);
    EXPECT_EQ(report["settings"]["name"], "Ana");
    EXPECT_EQ(report["settings"]["difficulty"], 2);
    const std::vector<nlohmann::json> board = Traced("board");
    ASSERT_FALSE(board.empty());
    EXPECT_NE(board.back()["text"].get<std::string>().find("Ana"), std::string::npos) << board.back();
    std::optional<double> heard;
    for (const nlohmann::json& noise : Traced("noise"))
        if (!heard && noise["accepted"] == true) heard = noise["range"].get<double>();
    EXPECT_EQ(heard, 12.0) << "a kicked bottle of 6, doubled on hard";
    const std::vector<nlohmann::json> adverts = Traced("advert");
    ASSERT_EQ(adverts.size(), 1u) << "none at the first day";
    EXPECT_EQ(adverts[0]["moment"], "PLAY");
}

// The school opened from the menus, and the pause button pressed 6 s into it.
constexpr double kIntoSchool = kChoices + 1.0, kPaused = kIntoSchool + 6.0;
const std::string kToThePause = R"([
    {"t": 2.5, "press": "Start"},
    {"t": 4.4, "press": "Play"},
    {"t": 11.4, "press": "pause"})";

TEST_F(MenuFlow, APauseStopsTheGameUntilItContinues) {
    const nlohmann::json early = Play(kPaused + 0.5, kToThePause + "]");
    ASSERT_EQ(Traced("pause").size(), 1u);
    EXPECT_EQ(early["paused"], true);
    EXPECT_EQ(early["time_scale"], 0.0);
    const nlohmann::json late = Play(kPaused + 3.5, kToThePause + "]");
    // three seconds later nothing has moved: not the Nun, not the child, not the clock
    EXPECT_EQ(late["game_seconds"], early["game_seconds"]);
    EXPECT_EQ(late["nun"]["pos"], early["nun"]["pos"]);
    EXPECT_EQ(late["nun"]["seconds_in_state"], early["nun"]["seconds_in_state"]);
    EXPECT_EQ(late["player"]["pos"], early["player"]["pos"]);
    EXPECT_EQ(EventsBetween(kPaused + 0.1, kPaused + 3.5, {}), std::vector<std::string>{});

    const nlohmann::json resumed = Play(kPaused + 5.0, kToThePause + R"(,
        {"t": 14.4, "press": "continue"}])");
    EXPECT_EQ(resumed["paused"], false);
    EXPECT_EQ(resumed["time_scale"], 1.0);
    EXPECT_NEAR(resumed["game_seconds"].get<double>() - early["game_seconds"].get<double>(), 2.0, 0.1);
}

TEST_F(MenuFlow, ThePausesMenuLeadsToTheStartMenuWithTheClockRunning) {
    const nlohmann::json report = Play(kPaused + 5.0, kToThePause + R"(,
        {"t": 12.0, "press": "menu"},
        {"t": 14.0, "press": "AdvertClose"},
        {"t": 14.5, "press": "Start"}])");
    ASSERT_TRUE(SceneAt("SchoolSceneMenu"));
    EXPECT_EQ(Traced("pause").back()["paused"], false);
    const std::vector<nlohmann::json> adverts = Traced("advert");
    ASSERT_EQ(adverts.size(), 2u);
    EXPECT_EQ(adverts[1]["moment"], "PAUSE_MENU");
    // the start menu's fade runs: the clock is running again
    EXPECT_EQ(report["scene"], "main_menu");
    EXPECT_EQ(report["time_scale"], 1.0);
}

TEST_F(MenuFlow, GoingToTheBackgroundPausesTheNewDayPanelButNotAFade) {
    // twice during the fades into the school: out of the main menu, and in
    Play(kIntoSchool + 2.0, R"([
        {"t": 2.5, "press": "Start"},
        {"t": 4.4, "press": "Play"},
        {"t": 4.9, "background": true},
        {"t": 5.0, "background": false},
        {"t": 6.0, "background": true},
        {"t": 6.1, "background": false}])");
    ASSERT_TRUE(SceneAt("school"));
    EXPECT_TRUE(Traced("pause").empty());

    // a capture ends the first day; the new day's panel is up for three seconds (the night is one
    // on which she comes for the child early: the later seed given is the one taken)
    const std::vector<std::string> school = {"--scene", "school", "--seed", "3"};
    Play(24.0, R"([
        {"t": 4.0, "drag": {"from": [800, 400], "by": [-180, 0], "seconds": 0.3}},
        {"t": 4.5, "axis": [0, 1]},
        {"t": 5.3, "axis": [0, 0]},
        {"t": 18.0, "background": true}])",
         school);
    const std::vector<nlohmann::json> ends = Traced("day_end");
    ASSERT_EQ(ends.size(), 1u);
    ASSERT_LT(ends[0]["t"].get<double>(), 18.0);
    ASSERT_EQ(Traced("pause").size(), 1u);
    EXPECT_EQ(Traced("pause")[0]["paused"], true);
    ASSERT_EQ(Traced("advert").size(), 1u);
    EXPECT_EQ(Traced("advert")[0]["moment"], "NEW_DAY");
}

TEST_F(MenuFlow, TheMenusAskForTheirAdvertsAndTheCardKeepsItsPace) {
    Play(12.0, R"([
        {"t": 2.5, "press": "Settings"},
        {"t": 3.0, "press": "SettingsClose"},
        {"t": 3.4, "press": "AdvertClose"},
        {"t": 3.8, "press": "Start"},
        {"t": 6.0, "press": "Back"},
        {"t": 8.0, "press": "Start"},
        {"t": 10.0, "press": "Play"}])");
    std::vector<std::pair<std::string, bool>> asked;
    for (const nlohmann::json& advert : Traced("advert"))
        asked.emplace_back(advert["moment"].get<std::string>(), advert["shown"].get<bool>());
    const std::vector<std::pair<std::string, bool>> expected = {
        {"SETTINGS_CLOSED", true}, {"BACK", false}, {"PLAY", false}};
    EXPECT_EQ(asked, expected) << "one card in 90 s";
    EXPECT_TRUE(SceneAt("school"));
}

TEST_F(MenuFlow, TheBackKeyGoesBackFromTheMainMenuQuitsTheStartMenuAndPausesTheSchool) {
    const nlohmann::json report = Play(10.0, R"([
        {"t": 2.5, "press": "Start"},
        {"t": 4.0, "key": "escape"},
        {"t": 5.0, "key": "escape"}])");
    const std::vector<nlohmann::json> scenes = Traced("scene");
    ASSERT_EQ(scenes.size(), 4u);
    EXPECT_EQ(scenes[3]["name"], "SchoolSceneMenu");
    EXPECT_NEAR(scenes[3]["t"].get<double>(), 4.0, 0.05) << "at once, without a fade";
    EXPECT_LT(report["game_seconds"].get<double>(), 5.1) << "the start menu's back key quits";

    Play(8.0, R"([{"t": 6.0, "key": "escape"}, {"t": 7.0, "key": "escape"}])", {"--scene", "school"});
    const std::vector<nlohmann::json> pauses = Traced("pause");
    ASSERT_EQ(pauses.size(), 2u);
    EXPECT_EQ(pauses[0]["paused"], true);
    EXPECT_EQ(pauses[1]["paused"], false) << "Esc again continues";
}

TEST_F(MenuFlow, SettingsSurviveARestartAndAKillRightAfterTheChange) {
    const pid_t game =
        Spawn({"--headless", "--seconds", "120", "--seed", "1", "--input", Timeline("settings", R"([
        {"t": 2.5, "press": "Settings"},
        {"t": 3.0, "press": "Music"},
        {"t": 3.3, "press": "Captions"},
        {"t": 3.6, "press": "Language"},
        {"t": 4.0, "press": "Russian"},
        {"t": 4.4, "press": "LanguageClose"},
        {"t": 4.8, "press": "QualityHigh"}])")});
    ASSERT_GT(game, 0);
    // the last change, the quality, is the platform's own too: once it is there, kill the game
    const std::filesystem::path quality = dataDir_ / "data" / "quality_level";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::string level;
    while (level != "2" && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::ifstream in(quality);
        std::getline(in, level);
    }
    Kill(game);
    ASSERT_EQ(level, "2") << Stderr();

    const nlohmann::json report = Play(2.0, "[]");
    const nlohmann::json& settings = report["settings"];
    EXPECT_EQ(settings["music"], false);
    EXPECT_EQ(settings["captions"], true);
    EXPECT_EQ(settings["language"], "Russian");
    EXPECT_EQ(settings["shown_language"], "Russian");
    EXPECT_EQ(settings["quality"], 2);
    EXPECT_EQ(settings["quality_level"], 2) << "in force, not only shown";
}

}  // namespace
}  // namespace compline
