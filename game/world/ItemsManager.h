#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/flow/SavedPart.h"
#include "game/world/ItemPositionData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class ItemsContainerBehaviour;

// Deals the puzzle items into the school's containers, half a second into the game: each item to a
// container with a slot for it, no container twice. One per school scene; the days of a game keep
// the same dealing.
class ItemsManager final : public Behaviour, public SavedPart {
public:
    static ItemsManager* instance;  // the live one; the last created wins

    // scene fields
    std::vector<ItemPositionData> reorderableItems;  // dealt in this order

    std::vector<Ref<ItemsContainerBehaviour>> containers;  // filled by the containers on their first frame

    void ReorderItems();  // the dealing

    // for the run's report: where each dealt item went, and where it is now (its container, "held",
    // "loose" once it has left the container, "used" once a puzzle has taken it)
    nlohmann::json Dealing() const;
    nlohmann::json Whereabouts() const;

    // SavedPart: which container each item was dealt into (where it lies now is the item's own)
    std::string_view SavedKind() const override { return "dealing"; }
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;

    // lifecycle
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Dealt {
        ItemPositionData item;
        Ref<ItemsContainerBehaviour> container;
        std::string containerName;
    };

    ItemsContainerBehaviour* DrawContainerFor(const ItemPositionData& item,
                                              const std::vector<ItemsContainerBehaviour*>& used);
    void PutInto(const ItemPositionData& item, ItemsContainerBehaviour& container);
    std::string WhereIs(const Dealt& dealt) const;

    std::vector<Dealt> dealt_;
};

}  // namespace compline
