#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class CustomCheckBoxBehaviour;

struct DifficultyItem {
    Ref<CustomCheckBoxBehaviour> item;
    int id = 0;  // the value for difficultyMode, 0 to 2
};

// The main menu's difficulty: easy, normal and hard, exactly one selected.
class DifficultyMenuManager final : public Behaviour {
public:
    static DifficultyMenuManager* instance;  // the live one; the last created wins

    // scene fields
    std::vector<DifficultyItem> difficulties;
    int defaultDifficulty = 1;  // used while the record holds -1

    int selectedDifficulty = -1;  // the selected member's id; -1 when none is

    void OnInitialize();  // selects the record's difficulty; the main menu calls it
    void OnSwitchDifficulty(const CustomCheckBoxBehaviour* box, bool wanted);
    const DifficultyItem* GetDifficulty(int id) const;
    const DifficultyItem* GetDifficulty(const CustomCheckBoxBehaviour* box) const;

    // lifecycle
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace compline
