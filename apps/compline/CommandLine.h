#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace compline {

// What one run of the program was asked to do; see Usage().
struct CommandLine {
    // The longest run that may be asked for: about 115 days of game time, or as many frames at
    // sixty a second. A headless run of the school plays this in a day and a half.
    static constexpr double kLongestSeconds = 1.0e7;
    static constexpr long long kMostFrames = 600'000'000;

    struct Screenshot {
        std::filesystem::path file;
        double at = 0.0;
    };

    bool headless = false;
    std::optional<std::string> scene;
    std::optional<std::uint32_t> seed;
    std::optional<double> seconds;
    std::optional<long long> frames;
    std::optional<std::filesystem::path> input;
    std::optional<std::filesystem::path> record;
    std::optional<std::string> trace;   // a file, or "-" for standard output
    std::optional<std::string> report;  // a file, or "-" for standard output
    std::vector<Screenshot> screenshots;
    int width = 1280;  // the window, or the offscreen pictures, in pixels
    int height = 720;
    std::optional<std::string> viewpoint;
    std::optional<std::filesystem::path> navMap;
    std::optional<std::filesystem::path> dataDir;
    std::optional<int> difficulty;
    std::optional<std::string> name;
    bool autopilot = false;
    bool help = false;
};

// Parses the arguments; false with a message naming the flag when one is unknown or malformed.
bool ParseCommandLine(const std::vector<std::string>& arguments, CommandLine& out, std::string& error);
const char* Usage();

}  // namespace compline
