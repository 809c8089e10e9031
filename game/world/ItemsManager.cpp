#include "game/world/ItemsManager.h"

#include <algorithm>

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

void ItemsManager::Start() {
    Invoke("ReorderItems", kDealAfter, [this] { ReorderItems(); });
}

void ItemsManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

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
    return free[static_cast<std::size_t>(random().Range(0, static_cast<int>(free.size())))];
}

void ItemsManager::PutInto(const ItemPositionData& item, ItemsContainerBehaviour& container) {
    const Transform* const slot = container.GetPositionForItem(item);
    Transform& placed = item.item->transform();
    placed.SetParent(&container.transform());
    placed.SetPosition(slot->position());
    placed.SetLocalEulerAngles(slot->localEulerAngles());
    dealt_.push_back({item, &container, container.name()});
    world().trace().Emit(
        "placed",
        {{"item", EnumName(item.type)}, {"container", container.name()}, {"object", item.item->name()}});
}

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

}  // namespace compline
