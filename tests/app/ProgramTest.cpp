// Runs the real program headless and checks its exit status, report and trace.
#include "tests/app/ProgramRun.h"

namespace compline {
namespace {

// Takes the report by value, so the caller's copy keeps its timings. The four erased fields
// measure the machine, not the game, and differ between two runs of one seed; what remains can be
// compared with ==. A new field that depends on the clock or on memory has to be erased here too,
// or the repeat check fails at random.
nlohmann::json GameState(nlohmann::json report) {
    for (const char* timing : {"wall_seconds", "load_ms", "peak_rss_mb", "frame_ms"})
        report.erase(timing);
    return report;
}

// Three runs of the same scene and length: two with seed 7 must agree in everything but timings,
// and one with seed 8 must differ.
TEST_F(ProgramTest, SandboxRunPrintsTheReportAndRepeatsWithItsSeed) {
    const Outcome first =
        Run({"--headless", "--scene", "sandbox", "--seconds", "10", "--seed", "7", "--report", "-"});
    ASSERT_EQ(first.status, 0) << Stderr();
    // With exceptions turned off, text that is not JSON gives a discarded value instead of a
    // throw, so the next assertion can show what the program printed.
    const nlohmann::json report = nlohmann::json::parse(first.out, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << first.out;
    EXPECT_EQ(report["seed"], 7);
    EXPECT_EQ(report["scene"], "sandbox");
    // 10 seconds at 60 frames per game second. The count follows game time, so a slow machine
    // still gives exactly 600.
    EXPECT_EQ(report["frames"], 600);
    // The tolerance leaves room for rounding in the game time, and is far smaller than one frame
    // (about 0.0167).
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
    // Only the wanderer is compared: the whole reports would differ by their "seed" field alone
    // and prove nothing about the game.
    EXPECT_NE(nlohmann::json::parse(other.out)["sandbox"]["wanderer"], report["sandbox"]["wanderer"]);
}

TEST_F(ProgramTest, PrintsTheSeedWhenNoneIsGivenAndWritesTheTrace) {
    const std::filesystem::path trace = dataDir_ / "trace.jsonl";
    const Outcome outcome =
        Run({"--headless", "--scene", "sandbox", "--frames", "5", "--trace", trace.string()});
    ASSERT_EQ(outcome.status, 0) << Stderr();
    // Stderr() reads the file that each Run overwrites, so it has to be checked before the next
    // Run.
    EXPECT_NE(Stderr().find("compline: seed "), std::string::npos);
    // the boot scene comes first, whatever scene the run starts in
    std::ifstream in(trace);
    // One trace line is one JSON object, so the first two lines are enough to check the order:
    // boot, then the scene asked for.
    std::string boot, first;
    ASSERT_TRUE(std::getline(in, boot));
    ASSERT_TRUE(std::getline(in, first));
    EXPECT_EQ(nlohmann::json::parse(boot)["name"], "boot");
    const nlohmann::json line = nlohmann::json::parse(first);
    EXPECT_EQ(line["ev"], "scene");
    EXPECT_EQ(line["name"], "sandbox");
    EXPECT_TRUE(line["t"].is_number());
}

// An unknown flag and a value that is not a number both end with status 2, apart from the 3 of
// content errors and the 1 of failed output.
TEST_F(ProgramTest, BadArgumentsExitWithTwo) {
    EXPECT_EQ(Run({"--headless", "--bogus"}).status, 2);
    EXPECT_NE(Stderr().find("usage: compline"), std::string::npos);
    EXPECT_EQ(Run({"--headless", "--frames", "ten"}).status, 2);
}

TEST_F(ProgramTest, ContentErrorsExitWithThreeAndNameTheFile) {
    const std::filesystem::path content = CopyContent();
    // Run puts this text in front of the command, where the shell reads it as a variable for that
    // one command only. Quote keeps a path with spaces in one piece.
    const std::string environment = "COMPLINE_CONTENT_DIR=" + Quote(content.string());
    {
        // The inner block closes the stream, so the broken scene is fully on disk before the
        // program starts.
        std::ofstream broken(content / "scenes" / "sandbox.json");
        broken << R"({"objects": [{"id": "a", "components": [{"type": "NoSuchThing"}]}]})";
    }
    EXPECT_EQ(Run({"--headless", "--scene", "sandbox", "--frames", "1"}, environment).status, 3);
    EXPECT_NE(Stderr().find("sandbox.json"), std::string::npos) << Stderr();
    EXPECT_NE(Stderr().find("NoSuchThing"), std::string::npos) << Stderr();

    // No environment is passed, so this run reads the real content and fails only because the
    // scene does not exist.
    EXPECT_EQ(Run({"--headless", "--scene", "nowhere", "--frames", "1"}).status, 3);

    const std::filesystem::path timeline = dataDir_ / "timeline.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before Run reads it.
    std::ofstream(timeline) << R"({"events": [{"t": 1, "type": 3}]})";
    EXPECT_EQ(Run({"--headless", "--scene", "sandbox", "--frames", "1", "--input", timeline.string()}).status,
              3);
    EXPECT_NE(Stderr().find("timeline.json"), std::string::npos) << Stderr();
}

TEST_F(ProgramTest, AnUnwritableDataFolderStillPlaysFromDefaults) {
    // A regular file stands where a parent folder is needed, so creating "data" below it fails
    // even for root, whom permission bits would not stop.
    const std::filesystem::path blocker = dataDir_ / "file";
    std::ofstream(blocker) << "not a folder";
    // Giving --data-dir here keeps Run from adding its own writable folder.
    const Outcome outcome =
        Run({"--headless", "--scene", "sandbox", "--frames", "3", "--data-dir", (blocker / "data").string()});
    EXPECT_EQ(outcome.status, 0) << Stderr();
    EXPECT_NE(Stderr().find("data"), std::string::npos);
}

// The later picture is named first, so the times on the command line are out of order. No
// --seconds is given: the last picture ends the run.
TEST_F(ProgramTest, TakesScreenshotsOffscreenAndStopsAfterTheLast) {
    const std::filesystem::path early = dataDir_ / "early.png";
    const std::filesystem::path late = dataDir_ / "late.png";
    const Outcome outcome =
        Run({"--headless", "--scene", "presentation", "--screenshot", late.string(), "--at", "0.5",
             "--screenshot", early.string(), "--at", "0.1", "--report", "-"});
    ASSERT_EQ(outcome.status, 0) << Stderr();
    for (const auto& picture : {early, late}) {
        std::ifstream in(picture, std::ios::binary);
        // A PNG starts with an 8-byte signature, then the header chunk's length and type (4 bytes
        // each), then width at byte 16 and height at byte 20: 24 bytes in all.
        char header[24] = {};
        ASSERT_TRUE(in.read(header, sizeof header)) << picture;
        // Byte 0 of the signature is not a letter; the name follows in bytes 1 to 3.
        EXPECT_EQ(std::string(header + 1, 3), "PNG");
        // PNG stores numbers with the high byte first: 720 is 00 00 02 D0, so 2 * 256 + 208.
        // Without the unsigned casts, D0 could be read as a negative char, whose sign bits would
        // spoil the upper bytes.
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
    // The last picture is due at 0.5; the limit allows about one more frame of 1/60 second (0.517)
    // and no further play.
    EXPECT_LE(report["game_seconds"].get<double>(), 0.52);
    EXPECT_GT(report["render"]["draw_calls"].get<int>(), 0);

    // The picture's folder does not exist, so the run fails with the status of an output that
    // cannot be written.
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
    // An unknown viewpoint counts as a content error, and the message repeats the name asked for.
    EXPECT_EQ(Run({"--headless", "--scene", "sandbox", "--viewpoint", "attic", "--frames", "1"}).status, 3);
    EXPECT_NE(Stderr().find("no viewpoint named 'attic'"), std::string::npos) << Stderr();
}

TEST_F(ProgramTest, TheSchoolLoadsWithItsPlacesAndAGraphCachedForTheNextRun) {
    // Both runs use the same arguments and so the same default data folder, which SetUp left
    // empty: the first has to build the graph, the second finds it. Separate folders would make
    // both build it.
    const std::vector<std::string> arguments = {"--headless", "--scene",  "school", "--frames",
                                                "5",          "--report", "-"};
    const Outcome first = Run(arguments);
    ASSERT_EQ(first.status, 0) << Stderr();
    const nlohmann::json built = nlohmann::json::parse(first.out);
    // This count belongs to the school scene's content and has to change with it.
    EXPECT_EQ(built["places"], 26);
    EXPECT_EQ(built["nav"]["from_cache"], false);
    const Outcome second = Run(arguments);
    ASSERT_EQ(second.status, 0) << Stderr();
    const nlohmann::json cached = nlohmann::json::parse(second.out);
    EXPECT_EQ(cached["nav"]["from_cache"], true);
    // An equal polygon count shows that the cache gave back a graph of the same size as the one
    // built.
    EXPECT_EQ(cached["nav"]["polys"], built["nav"]["polys"]);
}

TEST_F(ProgramTest, DrawsTheNavigationMap) {
    const std::filesystem::path map = dataDir_ / "nav.png";
    const Outcome outcome = Run(
        {"--headless", "--scene", "nav_test", "--seconds", "2", "--nav-map", map.string(), "--report", "-"});
    ASSERT_EQ(outcome.status, 0) << Stderr();
    // The size only rules out an empty or stub file; what the map shows is not checked.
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
    // nlohmann::json compares numbers by value, so a recording that writes 100.0 for 100 still
    // matches.
    EXPECT_EQ(document["events"][1]["tap"], nlohmann::json::array({100, 200}));
}

// A run whose report or trace cannot be written has failed, and says which file.
TEST_F(ProgramTest, AnOutputThatCannotBeWrittenFailsTheRunNamingIt) {
    // /dev/full opens normally but refuses every write for lack of space, so the program has to
    // notice failures when writing or flushing, not just when opening.
    for (const char* flag : {"--report", "--trace"}) {
        SCOPED_TRACE(flag);
        EXPECT_EQ(Run({"--headless", "--scene", "sandbox", "--frames", "5", flag, "/dev/full"}).status, 1);
        EXPECT_NE(Stderr().find("compline: /dev/full: cannot be written"), std::string::npos) << Stderr();
    }
    // The environment text goes to the shell as it stands, so it can hold a whole command: exec
    // points the shell's standard output at /dev/full and the program inherits it.
    EXPECT_EQ(Run({"--headless", "--scene", "sandbox", "--frames", "5", "--report", "-"}, "exec >/dev/full;")
                  .status,
              1);
    EXPECT_NE(Stderr().find("compline: standard output: cannot be written"), std::string::npos) << Stderr();
}

// Every file the program reads gives one clear line naming it, never an escaped exception.
TEST_F(ProgramTest, AnInputThatIsNoTimelineFileExitsWithThreeNamingIt) {
    const std::filesystem::path deep = dataDir_ / "deep.json";
    // The brackets balance, so the syntax is valid, but 100000 levels of nesting could exhaust the
    // stack of a reader that recurses.
    std::ofstream(deep) << R"({"events": )" << std::string(100000, '[') << std::string(100000, ']') << "}";
    // Three different failures: a folder, a file that opens but cannot be read from its start, and
    // a file nested too deeply.
    for (const std::string& input : {dataDir_.string(), std::string("/proc/self/mem"), deep.string()}) {
        SCOPED_TRACE(input);
        EXPECT_EQ(Run({"--headless", "--scene", "sandbox", "--frames", "1", "--input", input}).status, 3);
        EXPECT_NE(Stderr().find("compline: " + input + ": "), std::string::npos) << Stderr();
        // The C++ runtime prints this word when an exception leaves the program uncaught.
        EXPECT_EQ(Stderr().find("terminate"), std::string::npos) << Stderr();
    }
}

TEST_F(ProgramTest, ABrokenOrMissingPhysicsFileIsAContentError) {
    const std::filesystem::path content = CopyContent();
    const std::string environment = "COMPLINE_CONTENT_DIR=" + Quote(content.string());
    // The array is never closed, so parsing fails at the end of the file. Only the test's copy of
    // the content is changed.
    std::ofstream(content / "physics.json") << R"({"ignore": [)";
    EXPECT_EQ(Run({"--headless", "--scene", "sandbox", "--frames", "1"}, environment).status, 3);
    EXPECT_NE(Stderr().find("physics.json: malformed JSON"), std::string::npos) << Stderr();
    std::filesystem::remove(content / "physics.json");
    EXPECT_EQ(Run({"--headless", "--scene", "sandbox", "--frames", "1"}, environment).status, 3);
    EXPECT_NE(Stderr().find("physics.json: no such file"), std::string::npos) << Stderr();
}

// Whatever --record writes, --input plays back to the same trace, byte for byte: keys, taps,
// drags and a held stick, in the school.
TEST_F(ProgramTest, ARecordingWithKeyPressesReplaysToTheSameTrace) {
    const std::filesystem::path input = dataDir_ / "input.json";
    const std::filesystem::path recorded = dataDir_ / "recorded.json";
    const std::filesystem::path firstTrace = dataDir_ / "first.jsonl";
    const std::filesystem::path replayTrace = dataDir_ / "replay.jsonl";
    // The stick is held from 0.5 to 2.0, across two keys and a drag that lasts from 1.5 to 1.9.
    // The tap and the key at 2.5 share one time, so the recording has to keep them in an order
    // that replays the same.
    std::ofstream(input) << R"({"events": [
        {"t": 0.5, "axis": [0, 1]}, {"t": 1.0, "key": "w"}, {"t": 1.2, "key": "e"},
        {"t": 1.5, "drag": {"from": [900, 300], "by": [-200, 40], "seconds": 0.4}},
        {"t": 2.0, "axis": [0, 0]}, {"t": 2.2, "key": "c"}, {"t": 2.5, "tap": [1100, 600]},
        {"t": 2.5, "key": "escape"}, {"t": 3.0, "key": "escape"}, {"t": 3.2, "press": "action"}]})";
    ASSERT_EQ(Run({"--headless", "--scene", "school", "--seconds", "4", "--seed", "3", "--input",
                   input.string(), "--record", recorded.string(), "--trace", firstTrace.string()})
                  .status,
              0)
        << Stderr();
    // Seed and length match the first run; only the input differs, now the recording instead of
    // the handwritten timeline.
    ASSERT_EQ(Run({"--headless", "--scene", "school", "--seconds", "4", "--seed", "3", "--input",
                   recorded.string(), "--trace", replayTrace.string()})
                  .status,
              0)
        << Stderr();
    // Reads the file as raw characters, without skipping white space, so the comparison also
    // covers field order and number format.
    const auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // A missing file reads as an empty string, and two empty traces would compare equal.
    EXPECT_GT(read(firstTrace).size(), 0u);
    EXPECT_EQ(read(replayTrace), read(firstTrace));
}

}  // namespace
}  // namespace compline
