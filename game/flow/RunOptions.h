#pragma once

#include <optional>
#include <string>

namespace compline {

// What the command line fixes for one run (--difficulty, --name, --autopilot). Applied over the
// saved settings each time they are loaded, so a scripted run plays the same whatever the store
// holds.
struct RunOptions {
    static std::optional<int> difficulty;
    static std::optional<std::string> playerName;
    static bool autopilot;

    static void Clear();
};

}  // namespace compline
