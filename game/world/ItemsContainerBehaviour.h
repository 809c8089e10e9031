#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class ItemPositionBehaviour;
class Transform;
struct ItemPositionData;

// A drawer, locker, shelf or toilet that items can be dealt into: its slots are the active
// ItemPositionBehaviours on it and below it.
class ItemsContainerBehaviour final : public Behaviour {
public:
    std::vector<Ref<ItemPositionBehaviour>> positions;  // gathered at creation

    bool ContainsItem(const ItemPositionData& item) const;              // a slot fits its identity
    Transform* GetPositionForItem(const ItemPositionData& item) const;  // the first slot that fits

    // lifecycle
    void Awake() override;  // gathers the slots
    void Start() override;  // joins the manager's containers
};

}  // namespace compline
