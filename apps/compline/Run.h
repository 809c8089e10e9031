#pragma once

#include <csignal>

#include "apps/compline/CommandLine.h"

namespace compline {

// exit statuses of the program
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadArguments = 2;
inline constexpr int kExitContentError = 3;

// Runs the game as the command line asks, until its end condition, a quit or a stop signal;
// writes the trace and the report; returns the exit status.
int RunGame(const CommandLine& commandLine, const volatile std::sig_atomic_t& stopRequested);

}  // namespace compline
