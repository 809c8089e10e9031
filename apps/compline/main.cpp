// The game's program: plays in a window, or runs headless for tests, tools and benchmarks.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <random>
#include <vector>

#include "apps/compline/CommandLine.h"
#include "apps/compline/Run.h"

namespace {
// A signal handler may portably write this type; RunGame holds a reference to it and reads it
// before every frame.
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) {
    stopRequested = 1;
}
}  // namespace

int main(const int argc, char** argv) {
    using namespace compline;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    CommandLine commandLine;
    std::string error;
    if (!ParseCommandLine(arguments, commandLine, error)) {
        std::cerr << "compline: " << error << "\n" << Usage();
        return kExitBadArguments;
    }
    if (commandLine.help) {
        std::cout << Usage();
        return kExitDone;
    }
    // RunGame dereferences the seed unchecked, so one must be set by now. It is printed to
    // standard error, which keeps it out of a trace or report sent to standard output.
    if (!commandLine.seed) {
        commandLine.seed = std::random_device{}();
        std::cerr << "compline: seed " << *commandLine.seed << "\n";
    }
    // With these handlers a signal ends the frame loop, and RunGame still finishes its outputs.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    return RunGame(commandLine, stopRequested);
}
