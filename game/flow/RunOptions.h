#pragma once

#include <optional>
#include <string>

namespace compline {

// What the command line fixes for one run (--difficulty, --name, --autopilot). The command line
// stands in for the main menu's choices: applied over the saved settings each time they are
// loaded, into the same global record the menu writes, so a scripted run plays the same whatever
// the store holds.
struct RunOptions {
    static std::optional<int> difficulty;
    static std::optional<std::string> playerName;
    static bool autopilot;

    // Writes the difficulty and the own name into the global record, as the main menu does when a
    // game starts.
    static void ApplyMenuChoices();
    static void Clear();
};

}  // namespace compline
