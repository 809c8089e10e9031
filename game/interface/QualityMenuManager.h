#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class CustomCheckBoxBehaviour;

struct QualityItem {
    Ref<CustomCheckBoxBehaviour> item;
    int id = 0;  // the platform's graphics quality level
};

// The graphics quality of the start menu's settings: one box per level, exactly one selected.
class QualityMenuManager final : public Behaviour {
public:
    static QualityMenuManager* instance;  // the live one; the last created wins

    // scene fields
    std::vector<QualityItem> qualities;
    int defaultQuality = 1;  // used while the record holds -1

    int selectedQuality = -1;  // the selected member's id; -1 when none is

    void OnInitialize();  // selects the record's quality level; run on the first frame
    void OnSwitchQuality(const CustomCheckBoxBehaviour* box, bool wanted);
    const QualityItem* GetQuality(int id) const;
    const QualityItem* GetQuality(const CustomCheckBoxBehaviour* box) const;

    // lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace compline
