/*
 * Holds the values fixed for one run and can return them to unset.
 */
#include "game/flow/RunOptions.h"

namespace compline {

std::optional<int> RunOptions::difficulty;
std::optional<std::string> RunOptions::playerName;
bool RunOptions::autopilot = false;

void RunOptions::Clear() {
    difficulty.reset();
    playerName.reset();
    autopilot = false;
}

}  // namespace compline
