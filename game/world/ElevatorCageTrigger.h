#pragma once

#include <vector>

#include "game/flow/SavedPart.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class Collider;
class GameObject;

// The volume over the cage's floor: it keeps the takeable things lying in the cage in the order they
// came, makes them ride with the cage, and tells the elevator their weight whenever the load changes.
class ElevatorCageTrigger final : public Behaviour, public SavedPart {
public:
    static ElevatorCageTrigger* instance;

    // ids of the explosive doll's parts
    static constexpr int kDollPart = 500, kDollItem = 1000, kDynamite = 501, kRope = 502;

    // scene fields
    std::vector<Ref<Collider>> currentItems;  // in order of arrival

    void RemoveItem(const Collider& item);  // taken out by hand: no message
    bool IsMaterialForDoll();               // at the bottom: the doll, dynamite and rope are all in
    void RemoveItemsInCage(bool destroyDollItems);

    // SavedPart: the things in the cage, in the order they came (where each lies is its own)
    std::string_view SavedKind() const override { return "cage"; }
    void Save(SaveWriter& out) const override;
    SaveRestore Load(const SaveReader& in) override;

    // lifecycle and physics
    void Awake() override;
    void OnDestroy() override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool Holds(const Collider& item) const;
    void Forget(const Collider& item);
    void WeighLoad() const;
    static void TakeAway(GameObject& object);  // out of the cage and out of play
};

}  // namespace compline
