/*
 * Keeps the difficulty check boxes to one selection through CheckBoxGroup. Both the start-up
 * choice and a click go through OnSwitchDifficulty, which leaves the result in selectedDifficulty
 * and does not write difficultyMode itself.
 */
#include "game/interface/DifficultyMenuManager.h"

#include "game/flow/VariablesGlobales.h"
#include "game/interface/CheckBoxGroup.h"

namespace compline {

DifficultyMenuManager* DifficultyMenuManager::instance = nullptr;

void DifficultyMenuManager::Awake() {
    instance = this;
}

void DifficultyMenuManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void DifficultyMenuManager::OnInitialize() {
    const int wanted =
        VariablesGlobales::difficultyMode == -1 ? defaultDifficulty : VariablesGlobales::difficultyMode;
    const DifficultyItem* const member = GetDifficulty(wanted);
    // With no member for the wanted id a null box goes in. It matches nothing, so every box goes
    // off and Switch falls back to the member of difficultyMode; if there is none either,
    // selectedDifficulty becomes -1.
    OnSwitchDifficulty(member != nullptr ? member->item.get() : nullptr, true);
}

void DifficultyMenuManager::OnSwitchDifficulty(const CustomCheckBoxBehaviour* box, const bool wanted) {
    selectedDifficulty = CheckBoxGroup::Switch(difficulties, box, wanted, VariablesGlobales::difficultyMode,
                                               &DifficultyItem::id)
                             .value_or(-1);
}

const DifficultyItem* DifficultyMenuManager::GetDifficulty(const int id) const {
    return CheckBoxGroup::Find(difficulties, id, &DifficultyItem::id);
}

const DifficultyItem* DifficultyMenuManager::GetDifficulty(const CustomCheckBoxBehaviour* box) const {
    return CheckBoxGroup::FindByBox(difficulties, box);
}

}  // namespace compline
