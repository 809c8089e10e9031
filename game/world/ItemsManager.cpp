/*
 * Spreads the scene's items over the containers at random, then reports and saves where each one
 * went. Start schedules ReorderItems, which draws a container for each item in turn and places it
 * through PutInto, adding an entry to dealt_. That list is the shared record: Dealing, Whereabouts
 * and Save read it, and a restored save replaces it. Containers must have joined before the draw,
 * or they cannot be chosen.
 */
#include "game/world/ItemsManager.h"

#include <algorithm>

#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/player/MyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/TakeableObject.h"
#include "game/world/ItemsContainerBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace compline {

ItemsManager* ItemsManager::instance = nullptr;

namespace {

constexpr float kDealAfter = 0.5f;  // by then every container has joined

bool Holds(const MyController* controller, const GameObject& item) {
    return controller != nullptr && controller->hasObjectOnHand && controller->objectOnHand &&
           &controller->objectOnHand->gameObject() == &item;
}

// Climbs the parent chain, so an item at any depth below the container counts; the container
// itself does not.
bool IsInside(const Transform& item, const Transform& container) {
    for (const Transform* up = item.parent(); up != nullptr; up = up->parent())
        if (up == &container) return true;
    return false;
}

}  // namespace

void ItemsManager::Awake() {
    instance = this;
    containers.clear();
}

// The name lets a restored save cancel this dealing while it is still pending.
void ItemsManager::Start() {
    Invoke("ReorderItems", kDealAfter, [this] { ReorderItems(); });
}

void ItemsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// Earlier items draw first. If one takes the only container that also fits a later one, the later
// item stays put with a warning; there is no going back to redraw.
void ItemsManager::ReorderItems() {
    std::vector<ItemsContainerBehaviour*> used;
    for (const ItemPositionData& item : reorderableItems) {
        if (!item.item) continue;
        ItemsContainerBehaviour* const container = DrawContainerFor(item, used);
        if (container == nullptr) {
            Log::Warning("no free container takes the item '", item.item->name(), "' (", EnumName(item.type),
                         "): it stays where the scene put it");
            continue;
        }
        PutInto(item, *container);
        used.push_back(container);
    }
}

// Uniform among the containers that fit the item and are still free in this dealing; none when
// there is no such container, so the drawing always ends.
ItemsContainerBehaviour* ItemsManager::DrawContainerFor(const ItemPositionData& item,
                                                        const std::vector<ItemsContainerBehaviour*>& used) {
    std::vector<ItemsContainerBehaviour*> free;
    for (const Ref<ItemsContainerBehaviour>& container : containers)
        if (container && container->ContainsItem(item) &&
            std::find(used.begin(), used.end(), container.get()) == used.end())
            free.push_back(container.get());
    if (free.empty()) return nullptr;
    // Relies on Range leaving out its upper bound: three free containers give index 0, 1 or 2.
    return free[static_cast<std::size_t>(random().Range(0, static_cast<int>(free.size())))];
}

// The container must have a slot for the item, which DrawContainerFor has checked through
// ContainsItem; slot is used as it comes.
void ItemsManager::PutInto(const ItemPositionData& item, ItemsContainerBehaviour& container) {
    const Transform* const slot = container.GetPositionForItem(item);
    Transform& placed = item.item->transform();
    // Parenting comes first, because local angles count from the parent; WhereIs also looks for
    // the container among the item's ancestors later on.
    placed.SetParent(&container.transform());
    placed.SetPosition(slot->position());
    placed.SetLocalEulerAngles(slot->localEulerAngles());
    dealt_.push_back({item, &container, container.name()});
    world().trace().Emit(
        "placed",
        {{"item", EnumName(item.type)}, {"container", container.name()}, {"object", item.item->name()}});
}

// The tests run in order: gone or inactive, then in hand, then inside its container. An item in
// hand thus reads "held" even if it is still parented to the container.
std::string ItemsManager::WhereIs(const Dealt& dealt) const {
    const GameObject* const item = dealt.item.item.get();
    if (item == nullptr || !item->activeSelf()) return "used";
    const PlayersManager* const players = PlayersManager::instance;
    if (players != nullptr && (Holds(players->GetChild(), *item) || Holds(players->GetBaby(), *item)))
        return "held";
    if (dealt.container && IsInside(item->transform(), dealt.container->transform()))
        return dealt.containerName;
    return "loose";
}

nlohmann::json ItemsManager::Dealing() const {
    nlohmann::json dealing = nlohmann::json::object();
    for (const Dealt& dealt : dealt_)
        dealing[std::string(EnumName(dealt.item.type))] = dealt.containerName;
    return dealing;
}

nlohmann::json ItemsManager::Whereabouts() const {
    nlohmann::json where = nlohmann::json::object();
    for (const Dealt& dealt : dealt_)
        where[std::string(EnumName(dealt.item.type))] = WhereIs(dealt);
    return where;
}

// saving

// Each item by its place in the dealing order, which the scene fixes: one that a puzzle has used up
// is no longer in the scene, and its container is still part of the dealing.
void ItemsManager::Save(SaveWriter& out) const {
    std::vector<int> items;
    std::vector<const GameObject*> into;
    for (const Dealt& dealt : dealt_) {
        // Matched by identity, so identities must be unique in reorderableItems: of two alike,
        // both would be saved under the first one's index.
        const auto record =
            std::find_if(reorderableItems.begin(), reorderableItems.end(),
                         [&](const ItemPositionData& data) { return data.type == dealt.item.type; });
        items.push_back(static_cast<int>(record - reorderableItems.begin()));
        into.push_back(dealt.container ? &dealt.container->gameObject() : nullptr);
    }
    out.Ints("items", items);
    out.Objects("containers", into);
}

SaveRestore ItemsManager::Load(const SaveReader& in) {
    const std::size_t count = reorderableItems.size();
    // Each index must lie in 0 to count - 1, so ten items allow 0 to 9; the lookups in
    // reorderableItems below depend on it.
    const std::vector<int> items = in.Ints("items", 0, static_cast<int>(count) - 1, count);
    const std::vector<GameObject*> into = in.Objects("containers", count);
    if (!in.ok()) return {};
    if (items.size() != into.size()) {
        in.Refuse("containers", "are not one for each item");
        return {};
    }
    std::vector<Dealt> dealing;
    for (std::size_t i = 0; i < items.size(); ++i) {
        ItemsContainerBehaviour* const container =
            into[i] != nullptr ? into[i]->GetComponent<ItemsContainerBehaviour>() : nullptr;
        if (container == nullptr) {
            in.Refuse("containers", "holds something that is not a container");
            return {};
        }
        // Compares with the entries accepted so far: the same item listed twice, or two items in
        // one container, is refused at the second.
        const bool twice = std::any_of(dealing.begin(), dealing.end(), [&](const Dealt& dealt) {
            return dealt.item.type == reorderableItems[items[i]].type || dealt.container.get() == container;
        });
        if (twice) {
            in.Refuse("items", "deals an item or fills a container twice");
            return {};
        }
        dealing.push_back({reorderableItems[items[i]], container, container->name()});
    }
    return [this, dealing = std::move(dealing)] {
        // A save restored in the first half second would otherwise be followed by a fresh dealing
        // on top of it.
        CancelInvoke("ReorderItems");
        dealt_ = dealing;
    };
}

}  // namespace compline
