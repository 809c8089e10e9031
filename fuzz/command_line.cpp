// The command line: the input split into arguments at each zero byte.
#include <string>
#include <vector>

#include "apps/compline/CommandLine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, const std::size_t size) {
    // Starts with one empty argument so back() is valid at the first byte; "a", zero, "b" gives
    // two arguments.
    std::vector<std::string> arguments(1);
    for (const char c : compline::fuzz::Text(data, size)) {
        if (c == '\0') {
            arguments.emplace_back();
        } else {
            arguments.back() += c;
        }
    }
    compline::CommandLine line;
    std::string error;
    // A refused line passes; an accepted one with seconds above the limit aborts, which libFuzzer
    // reports.
    if (compline::ParseCommandLine(arguments, line, error) && line.seconds &&
        *line.seconds > compline::CommandLine::kLongestSeconds)
        abort();
    return 0;
}
