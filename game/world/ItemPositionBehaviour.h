#pragma once

#include "game/world/ItemName.h"
#include "platform/core/Behaviour.h"

namespace compline {

// A slot of a container, made for one item identity: a dealt item lies at the slot's place, turned
// as the slot is.
class ItemPositionBehaviour final : public Behaviour {
public:
    // scene fields
    itemName type = itemName::CABLE;
};

}  // namespace compline
