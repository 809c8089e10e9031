/*
 * Turns the program's arguments into a CommandLine, or into one error message. ParseCommandLine
 * walks the list once from left to right, and each flag that takes a value pulls the next argument
 * through a shared lambda, so values are never looked at as flags. Numbers go through one strict
 * parser and are then checked against the range of their flag. Rules that span several flags are
 * checked as the walk goes on or after it ends. On failure the output may already hold the flags
 * read so far, so it is only meaningful when the result is true.
 */
#include "apps/compline/CommandLine.h"

#include <charconv>
#include <cmath>

namespace compline {
namespace {

// Accepts the text only when all of it is one number: from_chars skips no leading spaces and takes
// no plus sign, and it needs no locale. A number too large for the type fails as well. The output
// can be written even when the result is false: "12x" stores 12 and then fails.
template <typename Number>
bool ParseNumber(const std::string& text, Number& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    // For "12x" there is no error code, but the end stops at the x, so only the comparison with
    // the end of the text rejects it.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return false;
    // from_chars reads "inf" and "nan" as valid floating-point text. NaN must stop here, because
    // it compares false with everything and would slip through the callers' range checks.
    if constexpr (std::is_floating_point_v<Number>) return std::isfinite(out);
    return true;
}

// The result is always false, so that a caller can set the message and leave in one return
// statement.
bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// "WxH" in whole pixels, each side from 64 to 8192
bool ParseSize(const std::string& text, int& width, int& height) {
    constexpr int kSmallest = 64, kLargest = 8192;
    // Splits at the first x: "1280x720" gives "1280" and "720", while "1x2x3" leaves "2x3" for the
    // height, which the number parser refuses.
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height) &&
           width >= kSmallest && height >= kSmallest && width <= kLargest && height <= kLargest;
}

}  // namespace

// The limits in this text are typed by hand, as they are in the error messages below; a change to
// a constant or a range has to be repeated in both.
const char* Usage() {
    return "usage: compline [options]\n"
           "  --headless                    no window and no audio device\n"
           "  --scene NAME|INDEX            start in that scene instead of the boot scene\n"
           "  --seed N                      random seed (printed when not given)\n"
           "  --seconds T | --frames N      stop after T seconds (up to 10000000) or N frames (up to "
           "600000000)\n"
           "  --input FILE                  scripted input timeline\n"
           "  --record FILE                 record this run's input as a timeline\n"
           "  --trace FILE|-                game events as JSON lines\n"
           "  --report FILE|-               a JSON summary at exit\n"
           "  --screenshot FILE --at T      render offscreen at time T and save a PNG (repeatable)\n"
           "  --size WxH                    the window or the pictures in pixels (1280x720)\n"
           "  --viewpoint NAME              place the camera at a named viewpoint of the scene first\n"
           "  --nav-map FILE                draw a top view of the navigation graph, places and paths (PNG)\n"
           "  --data-dir DIR                where the settings store lives\n"
           "  --difficulty 0|1|2            difficulty for this run\n"
           "  --name TEXT                   play with this own name\n"
           "  --autopilot                   the built-in player plays the game\n"
           "  --help                        this text\n";
}

bool ParseCommandLine(const std::vector<std::string>& arguments, CommandLine& out, std::string& error) {
    std::optional<std::filesystem::path> pendingScreenshot;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Moves the index on to the value, so the loop's own step then passes over it. Whatever
        // follows is taken, even text that looks like a flag: "--name --help" sets the name to
        // "--help".
        auto value = [&](std::string& text) {
            if (i + 1 >= arguments.size()) {
                error = flag + " needs a value";
                return false;
            }
            text = arguments[++i];
            return true;
        };
        std::string text;
        if (flag == "--headless") {
            out.headless = true;
        } else if (flag == "--autopilot") {
            out.autopilot = true;
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this, so a bad argument later in the list still fails the
            // whole line.
            out.help = true;
        } else if (flag == "--scene") {
            if (!value(text)) return false;
            if (text.empty()) return Fail(error, "--scene needs a name or a build index");
            out.scene = text;
        } else if (flag == "--seed") {
            std::uint32_t seed = 0;
            if (!value(text)) return false;
            // The unsigned 32-bit type sets the range: "-1" and "4294967296" both fail in the
            // parser, so no comparison is needed.
            if (!ParseNumber(text, seed))
                return Fail(error, "--seed takes a whole number from 0 to 4294967295, got '" + text + "'");
            out.seed = seed;
        } else if (flag == "--seconds") {
            double seconds = 0.0;
            if (!value(text)) return false;
            if (!ParseNumber(text, seconds) || seconds <= 0.0 || seconds > CommandLine::kLongestSeconds)
                return Fail(error, "--seconds takes a number above 0 up to 10000000, got '" + text + "'");
            out.seconds = seconds;
        } else if (flag == "--frames") {
            long long frames = 0;
            if (!value(text)) return false;
            if (!ParseNumber(text, frames) || frames <= 0 || frames > CommandLine::kMostFrames)
                return Fail(error, "--frames takes a whole number from 1 to 600000000, got '" + text + "'");
            out.frames = frames;
        } else if (flag == "--input") {
            if (!value(text)) return false;
            out.input = text;
        } else if (flag == "--record") {
            if (!value(text)) return false;
            out.record = text;
        } else if (flag == "--trace") {
            if (!value(text)) return false;
            out.trace = text;
        } else if (flag == "--report") {
            if (!value(text)) return false;
            out.report = text;
        } else if (flag == "--screenshot") {
            if (!value(text)) return false;
            // One picture at a time may wait for its time; a second file before --at would
            // otherwise replace the first silently.
            if (pendingScreenshot)
                return Fail(error, "--screenshot " + pendingScreenshot->string() + " needs --at T first");
            pendingScreenshot = text;
        } else if (flag == "--at") {
            double at = 0.0;
            if (!value(text)) return false;
            if (!pendingScreenshot) return Fail(error, "--at follows a --screenshot FILE");
            if (!ParseNumber(text, at) || at < 0.0 || at > CommandLine::kLongestSeconds)
                return Fail(error, "--at takes a time from 0 to 10000000, got '" + text + "'");
            out.screenshots.push_back({*pendingScreenshot, at});
            // Closes the pair, so another --at needs a new --screenshot before it. "--screenshot
            // a.png --at 2 --screenshot b.png --at 5" gives two entries.
            pendingScreenshot.reset();
        } else if (flag == "--size") {
            if (!value(text)) return false;
            if (!ParseSize(text, out.width, out.height))
                return Fail(error, "--size takes WxH in pixels, each from 64 to 8192, got '" + text + "'");
        } else if (flag == "--viewpoint") {
            if (!value(text)) return false;
            out.viewpoint = text;
        } else if (flag == "--nav-map") {
            if (!value(text)) return false;
            out.navMap = text;
        } else if (flag == "--data-dir") {
            if (!value(text)) return false;
            if (text.empty()) return Fail(error, "--data-dir needs a folder");
            out.dataDir = text;
        } else if (flag == "--difficulty") {
            int difficulty = 0;
            if (!value(text)) return false;
            if (!ParseNumber(text, difficulty) || difficulty < 0 || difficulty > 2) {
                return Fail(error, "--difficulty takes 0, 1 or 2, got '" + text + "'");
            }
            out.difficulty = difficulty;
        } else if (flag == "--name") {
            if (!value(text)) return false;
            out.name = text;
        } else {
            error = "unknown option '" + flag + "'";
            return false;
        }
    }
    // A file still waiting here was the last one named and never got its time.
    if (pendingScreenshot) {
        error = "--screenshot " + pendingScreenshot->string() + " needs --at T";
        return false;
    }
    // Checked after the loop, so the order of the two flags does not matter.
    if (out.seconds && out.frames) {
        error = "give --seconds or --frames, not both";
        return false;
    }
    return true;
}

}  // namespace compline
