// Runs the real program headless and checks its exit status, report and trace.
#include "tests/app/ProgramRun.h"

namespace compline {
namespace {

nlohmann::json GameState(nlohmann::json report) {
    for (const char* timing : {"wall_seconds", "load_ms", "peak_rss_mb", "frame_ms"})
        report.erase(timing);
    return report;
}

TEST_F(ProgramTest, SandboxRunPrintsTheReportAndRepeatsWithItsSeed) {
    const Outcome first =
        Run({"--headless", "--scene", "sandbox", "--seconds", "10", "--seed", "7", "--report", "-"});
    ASSERT_EQ(first.status, 0) << Stderr();
    const nlohmann::json report = nlohmann::json::parse(first.out, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << first.out;
    EXPECT_EQ(report["seed"], 7);
    EXPECT_EQ(report["scene"], "sandbox");
    EXPECT_EQ(report["frames"], 600);
    EXPECT_NEAR(report["game_seconds"].get<double>(), 10.0, 1e-3);
    for (const char* field : {"wall_seconds", "load_ms", "peak_rss_mb"})
        EXPECT_TRUE(report[field].is_number()) << field;
    for (const char* category : {"total", "update", "physics", "nav", "render"}) {
        EXPECT_TRUE(report["frame_ms"][category]["p99"].is_number()) << category;
    }
    EXPECT_GT(report["sandbox"]["legs"].get<int>(), 0);
    EXPECT_GT(report["sandbox"]["dropped"].get<int>(), 0);

    const Outcome again =
        Run({"--headless", "--scene", "sandbox", "--seconds", "10", "--seed", "7", "--report", "-"});
    ASSERT_EQ(again.status, 0) << Stderr();
    EXPECT_EQ(GameState(nlohmann::json::parse(again.out)), GameState(report));

    const Outcome other =
        Run({"--headless", "--scene", "sandbox", "--seconds", "10", "--seed", "8", "--report", "-"});
    ASSERT_EQ(other.status, 0) << Stderr();
    EXPECT_NE(nlohmann::json::parse(other.out)["sandbox"]["wanderer"], report["sandbox"]["wanderer"]);
}

TEST_F(ProgramTest, PrintsTheSeedWhenNoneIsGivenAndWritesTheTrace) {
    const std::filesystem::path trace = dataDir_ / "trace.jsonl";
    const Outcome outcome =
        Run({"--headless", "--scene", "sandbox", "--frames", "5", "--trace", trace.string()});
    ASSERT_EQ(outcome.status, 0) << Stderr();
    EXPECT_NE(Stderr().find("compline: seed "), std::string::npos);
    // the boot scene comes first, whatever scene the run starts in
    std::ifstream in(trace);
    std::string boot, first;
    ASSERT_TRUE(std::getline(in, boot));
    ASSERT_TRUE(std::getline(in, first));
    EXPECT_EQ(nlohmann::json::parse(boot)["name"], "boot");
    const nlohmann::json line = nlohmann::json::parse(first);
    EXPECT_EQ(line["ev"], "scene");
    EXPECT_EQ(line["name"], "sandbox");
    EXPECT_TRUE(line["t"].is_number());
}

TEST_F(ProgramTest, BadArgumentsExitWithTwo) {
    EXPECT_EQ(Run({"--headless", "--bogus"}).status, 2);
    EXPECT_NE(Stderr().find("usage: compline"), std::string::npos);
    EXPECT_EQ(Run({"--headless", "--frames", "ten"}).status, 2);
}

TEST_F(ProgramTest, ContentErrorsExitWithThreeAndNameTheFile) {
    const std::filesystem::path content = CopyContent();
    const std::string environment = "COMPLINE_CONTENT_DIR=" + Quote(content.string());
    {
        std::ofstream broken(content / "scenes" / "sandbox.json");
        broken << R"({"objects": [{"id": "a", "components": [{"type": "NoSuchThing"}]}]})";
    }
    EXPECT_EQ(Run({"--headless", "--scene", "sandbox", "--frames", "1"}, environment).status, 3);
    EXPECT_NE(Stderr().find("sandbox.json"), std::string::npos) << Stderr();
    EXPECT_NE(Stderr().find("NoSuchThing"), std::string::npos) << Stderr();

    EXPECT_EQ(Run({"--headless", "--scene", "nowhere", "--frames", "1"}).status, 3);

    const std::filesystem::path timeline = dataDir_ / "timeline.json";
    std::ofstream(timeline) << R"({"events": [{"t": 1, "type": 3}]})";
    EXPECT_EQ(Run({"--headless", "--scene", "sandbox", "--frames", "1", "--input", timeline.string()}).status,
              3);
    EXPECT_NE(Stderr().find("timeline.json"), std::string::npos) << Stderr();
}

TEST_F(ProgramTest, AnUnwritableDataFolderStillPlaysFromDefaults) {
    const std::filesystem::path blocker = dataDir_ / "file";
    std::ofstream(blocker) << "not a folder";
    const Outcome outcome =
        Run({"--headless", "--scene", "sandbox", "--frames", "3", "--data-dir", (blocker / "data").string()});
    EXPECT_EQ(outcome.status, 0) << Stderr();
    EXPECT_NE(Stderr().find("data"), std::string::npos);
}

TEST_F(ProgramTest, TakesScreenshotsOffscreenAndStopsAfterTheLast) {
    const std::filesystem::path early = dataDir_ / "early.png";
    const std::filesystem::path late = dataDir_ / "late.png";
    const Outcome outcome =
        Run({"--headless", "--scene", "presentation", "--screenshot", late.string(), "--at", "0.5",
             "--screenshot", early.string(), "--at", "0.1", "--report", "-"});
    ASSERT_EQ(outcome.status, 0) << Stderr();
    for (const auto& picture : {early, late}) {
        std::ifstream in(picture, std::ios::binary);
        char header[24] = {};
        ASSERT_TRUE(in.read(header, sizeof header)) << picture;
        EXPECT_EQ(std::string(header + 1, 3), "PNG");
        const auto be32 = [&](const int at) {
            return (static_cast<unsigned char>(header[at]) << 24) |
                   (static_cast<unsigned char>(header[at + 1]) << 16) |
                   (static_cast<unsigned char>(header[at + 2]) << 8) |
                   static_cast<unsigned char>(header[at + 3]);
        };
        EXPECT_EQ(be32(16), 1280u);
        EXPECT_EQ(be32(20), 720u);
    }
    const nlohmann::json report = nlohmann::json::parse(outcome.out);
    EXPECT_LE(report["game_seconds"].get<double>(), 0.52);
    EXPECT_GT(report["render"]["draw_calls"].get<int>(), 0);

    EXPECT_EQ(Run({"--headless", "--scene", "presentation", "--screenshot",
                   (dataDir_ / "no/such/dir.png").string(), "--at", "0"})
                  .status,
              1);
}

TEST_F(ProgramTest, ViewpointsPlaceTheCameraByName) {
    const std::filesystem::path picture = dataDir_ / "corner.png";
    EXPECT_EQ(Run({"--headless", "--scene", "sandbox", "--viewpoint", "corner", "--screenshot",
                   picture.string(), "--at", "0"})
                  .status,
              0)
        << Stderr();
    EXPECT_TRUE(std::filesystem::exists(picture));
    EXPECT_EQ(Run({"--headless", "--scene", "sandbox", "--viewpoint", "attic", "--frames", "1"}).status, 3);
    EXPECT_NE(Stderr().find("no viewpoint named 'attic'"), std::string::npos) << Stderr();
}

TEST_F(ProgramTest, TheSchoolLoadsWithItsPlacesAndAGraphCachedForTheNextRun) {
    const std::vector<std::string> arguments = {"--headless", "--scene",  "school", "--frames",
                                                "5",          "--report", "-"};
    const Outcome first = Run(arguments);
    ASSERT_EQ(first.status, 0) << Stderr();
    const nlohmann::json built = nlohmann::json::parse(first.out);
    EXPECT_EQ(built["places"], 26);
    EXPECT_EQ(built["nav"]["from_cache"], false);
    const Outcome second = Run(arguments);
    ASSERT_EQ(second.status, 0) << Stderr();
    const nlohmann::json cached = nlohmann::json::parse(second.out);
    EXPECT_EQ(cached["nav"]["from_cache"], true);
    EXPECT_EQ(cached["nav"]["polys"], built["nav"]["polys"]);
}

TEST_F(ProgramTest, DrawsTheNavigationMap) {
    const std::filesystem::path map = dataDir_ / "nav.png";
    const Outcome outcome = Run(
        {"--headless", "--scene", "nav_test", "--seconds", "2", "--nav-map", map.string(), "--report", "-"});
    ASSERT_EQ(outcome.status, 0) << Stderr();
    EXPECT_GT(std::filesystem::file_size(map), 1000u);
    const nlohmann::json report = nlohmann::json::parse(outcome.out);
    EXPECT_GT(report["nav"]["polys"].get<int>(), 0);
    EXPECT_TRUE(report["places"].is_number());
}

TEST_F(ProgramTest, RecordsTheReplayedTimeline) {
    const std::filesystem::path input = dataDir_ / "input.json";
    const std::filesystem::path recorded = dataDir_ / "recorded.json";
    std::ofstream(input) << R"({"events": [{"t": 0.1, "axis": [0, 1]}, {"t": 0.5, "tap": [100, 200]}]})";
    ASSERT_EQ(Run({"--headless", "--scene", "sandbox", "--seconds", "1", "--input", input.string(),
                   "--record", recorded.string()})
                  .status,
              0)
        << Stderr();
    std::ifstream in(recorded);
    const nlohmann::json document = nlohmann::json::parse(in);
    ASSERT_EQ(document["events"].size(), 2u);
    EXPECT_EQ(document["events"][1]["tap"], nlohmann::json::array({100, 200}));
}

}  // namespace
}  // namespace compline
