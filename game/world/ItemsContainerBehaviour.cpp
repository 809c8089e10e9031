/*
 * Gathers the slots below a container, enters it with the items manager and finds the slot that
 * fits an item.
 */
#include "game/world/ItemsContainerBehaviour.h"

#include "game/world/ItemPositionBehaviour.h"
#include "game/world/ItemPositionData.h"
#include "game/world/ItemsManager.h"
#include "platform/core/GameObject.h"

namespace compline {

void ItemsContainerBehaviour::Awake() {
    positions.clear();
    for (ItemPositionBehaviour* slot : gameObject().GetComponentsInChildren<ItemPositionBehaviour>())
        positions.emplace_back(slot);
}

// Joining waits for Start because ItemsManager::Awake clears containers, and would drop one that
// had joined earlier.
void ItemsContainerBehaviour::Start() {
    if (ItemsManager::instance != nullptr) ItemsManager::instance->containers.emplace_back(this);
}

bool ItemsContainerBehaviour::ContainsItem(const ItemPositionData& item) const {
    return GetPositionForItem(item) != nullptr;
}

// Null when no slot has the item's type; ContainsItem is this same search.
Transform* ItemsContainerBehaviour::GetPositionForItem(const ItemPositionData& item) const {
    for (const Ref<ItemPositionBehaviour>& slot : positions)
        if (slot && slot->type == item.type) return &slot->transform();
    return nullptr;
}

}  // namespace compline
