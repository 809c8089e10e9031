#pragma once

#include "game/world/ItemName.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace compline {

// One item to deal: its identity and its object.
struct ItemPositionData {
    itemName type = itemName::CABLE;
    Ref<GameObject> item;
};

}  // namespace compline
