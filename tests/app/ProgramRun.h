#pragma once

// Runs the real program, as the play command starts it, with a private data folder: the fixture of
// the program-level tests.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace compline {

struct Outcome {
    int status = -1;
    std::string out;
};

inline std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class ProgramTest : public testing::Test {
protected:
    void SetUp() override {
        // one folder per test and process: the same test may run from another build at the same time
        dataDir_ = std::filesystem::path(testing::TempDir()) /
                   ("program-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                    "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir_); }

    // Runs the program with these arguments (and a private data folder); standard error is kept in a file.
    Outcome Run(const std::vector<std::string>& arguments, const std::string& environment = "") {
        std::string command = environment + " " + Quote(COMPLINE_BINARY);
        bool hasDataDir = false;
        for (const std::string& argument : arguments) {
            command += " " + Quote(argument);
            hasDataDir |= argument == "--data-dir";
        }
        if (!hasDataDir) command += " --data-dir " + Quote((dataDir_ / "data").string());
        command += " 2>" + Quote((dataDir_ / "stderr.txt").string());
        Outcome outcome;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return outcome;
        char buffer[4096];
        std::size_t read = 0;
        while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            outcome.out.append(buffer, read);
        const int status = pclose(pipe);
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return outcome;
    }

    // Runs the program, which must succeed, and returns the report it wrote on standard output.
    nlohmann::json RunReport(const std::vector<std::string>& arguments) {
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 0) << Stderr();
        return nlohmann::json::parse(outcome.out, nullptr, false);
    }

    // Starts the program without waiting for it (and with a private data folder): the test watches
    // it and ends it. Standard output and error go to files of the data folder.
    pid_t Spawn(const std::vector<std::string>& arguments) {
        std::vector<std::string> all = {COMPLINE_BINARY};
        all.insert(all.end(), arguments.begin(), arguments.end());
        all.insert(all.end(), {"--data-dir", (dataDir_ / "data").string()});
        std::vector<char*> argv;
        for (std::string& argument : all)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, (dataDir_ / "stdout.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, (dataDir_ / "stderr.txt").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&files);
        return pid;
    }
    // Ends it at once, as a phone's system or a crash would: no chance to save anything.
    static void Kill(const pid_t pid) {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }

    std::string Stderr() const {
        std::ifstream in(dataDir_ / "stderr.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path TraceFile() const { return dataDir_ / "trace.jsonl"; }

    // Plays headless for `seconds` with seed 1 and the timeline's events, from the boot scene unless
    // `extra` names another; the report is returned, the trace kept in TraceFile().
    nlohmann::json PlayFor(const double seconds, const std::string& events,
                           const std::vector<std::string>& extra = {}) {
        std::vector<std::string> arguments = {"--headless",
                                              "--seconds",
                                              std::to_string(seconds),
                                              "--seed",
                                              "1",
                                              "--input",
                                              Timeline("input", events),
                                              "--trace",
                                              TraceFile().string(),
                                              "--report",
                                              "-"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return RunForReport(arguments);
    }
    // Runs the program with these arguments (one of them "--report -") to a clean end; the report
    // it writes out is returned.
    nlohmann::json RunForReport(const std::vector<std::string>& arguments) {
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 0) << Stderr();
        return nlohmann::json::parse(outcome.out, nullptr, false);
    }

    // A content folder copied from the real one, to be broken on purpose.
    std::filesystem::path CopyContent() const {
        const std::filesystem::path copy = dataDir_ / "content";
        std::filesystem::copy(COMPLINE_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
        return copy;
    }

    // A timeline file for --input, from its events.
    std::string Timeline(const std::string& name, const std::string& eventsJson) const {
        const std::filesystem::path file = dataDir_ / (name + ".json");
        std::ofstream(file) << R"({"events": )" << eventsJson << "}";
        return file.string();
    }
    // The lines of a trace file.
    static std::vector<nlohmann::json> ReadTrace(const std::filesystem::path& file) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    static std::vector<nlohmann::json> Events(const std::vector<nlohmann::json>& trace,
                                              const std::string& name) {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& line : trace)
            if (line["ev"] == name) found.push_back(line);
        return found;
    }

    std::filesystem::path dataDir_;
};

}  // namespace compline
