/*
 * Holds the command line's choices and copies the difficulty and the name, where set, over the
 * global record's values.
 */
#include "game/flow/RunOptions.h"

#include "game/flow/VariablesGlobales.h"

namespace compline {

std::optional<int> RunOptions::difficulty;
std::optional<std::string> RunOptions::playerName;
bool RunOptions::autopilot = false;

void RunOptions::ApplyMenuChoices() {
    if (difficulty) VariablesGlobales::difficultyMode = *difficulty;
    // An empty name counts as none given.
    if (playerName && !playerName->empty()) {
        VariablesGlobales::ownName = true;
        VariablesGlobales::playerOwnName = *playerName;
    }
}

void RunOptions::Clear() {
    difficulty.reset();
    playerName.reset();
    autopilot = false;
}

}  // namespace compline
