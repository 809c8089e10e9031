#pragma once

#include "game/flow/VariablesGlobales.h"

namespace compline {

// The three difficulties, as the global record's difficultyMode and the saved "diff" hold them.
enum class Difficulty { EASY = 0, NORMAL = 1, HARD = 2 };

// The difficulty of the game being played; a value outside the three (-1, "not chosen yet") plays
// as the default, normal.
inline Difficulty CurrentDifficulty() {
    switch (VariablesGlobales::difficultyMode) {
        case 0:
            return Difficulty::EASY;
        case 2:
            return Difficulty::HARD;
        default:
            return Difficulty::NORMAL;
    }
}
inline bool IsEasy() {
    return CurrentDifficulty() == Difficulty::EASY;
}
inline bool IsHard() {
    return CurrentDifficulty() == Difficulty::HARD;
}

}  // namespace compline
