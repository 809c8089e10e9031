#pragma once

#include <string>

namespace compline {

// The game's few global settings, shared by every scene for the whole run. Static fields only;
// SettingsController fills them from the settings store, and the Parts that own a value change it.
// Read and written on the main thread only.
struct VariablesGlobales {
    static bool musicEnabled;            // the music switch; SettingsController sets it on before loading
    static std::string currentLanguage;  // the chosen language's identifier; empty when none is chosen yet
    static int plays;                    // character starts counted so far; only stored
    static std::string randomName;       // the random player name drawn by the main menu for this visit
    static bool ownName;                 // the player switched the own-name option on; never saved
    static std::string playerOwnName;    // the name the player typed, taken when a game starts
    static int difficultyMode;           // 0 easy, 1 normal, 2 hard; -1 lets the panel use its default
    static int qualityMode;              // graphics quality level; -1 lets the panel use its default
    static float distanceToInteract;     // reach in metres of the child's touch ray
    static bool captionsEnabled;         // short captions for what the child hears and cannot see

    // Back to the values a new run starts with (tests; a run never needs it).
    static void ResetToDefaults();
};

}  // namespace compline
