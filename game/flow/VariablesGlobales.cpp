/*
 * Holds the starting values of the shared settings record, which stand until something loads or
 * changes them.
 */
#include "game/flow/VariablesGlobales.h"

namespace compline {

bool VariablesGlobales::musicEnabled = false;
std::string VariablesGlobales::currentLanguage;
int VariablesGlobales::plays = 0;
std::string VariablesGlobales::randomName;
bool VariablesGlobales::ownName = false;
std::string VariablesGlobales::playerOwnName;
int VariablesGlobales::difficultyMode = 1;
int VariablesGlobales::qualityMode = 1;
float VariablesGlobales::distanceToInteract = 1.5f;
bool VariablesGlobales::captionsEnabled = false;

// Repeats the initial values above one by one; a field changed or added there needs the same here,
// or a reset leaves it different from a fresh run.
void VariablesGlobales::ResetToDefaults() {
    musicEnabled = false;
    currentLanguage.clear();
    plays = 0;
    randomName.clear();
    ownName = false;
    playerOwnName.clear();
    difficultyMode = 1;
    qualityMode = 1;
    distanceToInteract = 1.5f;
    captionsEnabled = false;
}

}  // namespace compline
