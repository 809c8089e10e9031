/*
 * Selects one graphics quality box by handing the list, the stored level and the id member to
 * CheckBoxGroup, which does the searching and switching. On Start the stored level is looked up
 * and its box is passed through the same switch that takes a box from outside.
 */
#include "game/interface/QualityMenuManager.h"

#include "game/flow/VariablesGlobales.h"
#include "game/interface/CheckBoxGroup.h"

namespace compline {

QualityMenuManager* QualityMenuManager::instance = nullptr;

void QualityMenuManager::Awake() {
    instance = this;
}

void QualityMenuManager::Start() {
    OnInitialize();
}

void QualityMenuManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void QualityMenuManager::OnInitialize() {
    // With the stored level at -1 and a default of 1 this asks for level 1; a stored 2 is used as
    // it is. A level that no box carries ends in a switch with a null box.
    const int wanted = VariablesGlobales::qualityMode == -1 ? defaultQuality : VariablesGlobales::qualityMode;
    const QualityItem* const member = GetQuality(wanted);
    OnSwitchQuality(member != nullptr ? member->item.get() : nullptr, true);
}

void QualityMenuManager::OnSwitchQuality(const CustomCheckBoxBehaviour* box, const bool wanted) {
    selectedQuality =
        CheckBoxGroup::Switch(qualities, box, wanted, VariablesGlobales::qualityMode, &QualityItem::id)
            .value_or(-1);
}

const QualityItem* QualityMenuManager::GetQuality(const int id) const {
    return CheckBoxGroup::Find(qualities, id, &QualityItem::id);
}

const QualityItem* QualityMenuManager::GetQuality(const CustomCheckBoxBehaviour* box) const {
    return CheckBoxGroup::FindByBox(qualities, box);
}

}  // namespace compline
