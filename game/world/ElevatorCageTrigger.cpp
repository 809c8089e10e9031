/*
 * Tracks what lies in the elevator cage and, on request, hands over the doll's parts or clears
 * things out. Trigger contacts add and remove colliders in currentItems, and each such change goes
 * to the elevator as a new load. IsMaterialForDoll looks the list over and passes its verdict to
 * RemoveItemsInCage, which takes out what need not stay. Saving keeps the order of the list.
 */
#include "game/world/ElevatorCageTrigger.h"

#include <algorithm>
#include <string>

#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"
#include "game/interface/MessagesManager.h"
#include "game/player/BabyController.h"
#include "game/player/PlayersManager.h"
#include "game/player/TakeableObject.h"
#include "game/world/ElevatorBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace compline {
namespace {

int IdOf(const Collider& item) {
    const TakeableObject* takeable = item.GetComponent<TakeableObject>();
    return takeable != nullptr ? takeable->id : -1;
}

// Null without a players manager, without a baby, or with a baby of another controller type;
// RemoveItemsInCage then still takes the parts away but stores them nowhere.
BabyController* Doll() {
    return PlayersManager::instance != nullptr
               ? dynamic_cast<BabyController*>(PlayersManager::instance->GetBaby())
               : nullptr;
}

constexpr std::size_t kMostItems = 256;  // more than the school has

void SayCount(const std::size_t count) {
    if (MessagesManager::instance != nullptr)
        MessagesManager::instance->ShowMessage("elevator_items_amount", std::to_string(count));
}

}  // namespace

ElevatorCageTrigger* ElevatorCageTrigger::instance = nullptr;

void ElevatorCageTrigger::Awake() {
    instance = this;
    currentItems.clear();
}

void ElevatorCageTrigger::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool ElevatorCageTrigger::Holds(const Collider& item) const {
    return std::any_of(currentItems.begin(), currentItems.end(),
                       [&](const Ref<Collider>& held) { return held.get() == &item; });
}

void ElevatorCageTrigger::Forget(const Collider& item) {
    std::erase_if(currentItems, [&](const Ref<Collider>& held) { return held.get() == &item; });
}

void ElevatorCageTrigger::WeighLoad() const {
    ElevatorBehaviour* const elevator = ElevatorBehaviour::instance;
    if (elevator != nullptr) elevator->UpdateWeight(currentItems);
}

// things coming and going

void ElevatorCageTrigger::OnTriggerStay(Collider& other) {
    // Stay fires again and again while a thing lies here, so Holds lets only the first contact
    // through; otherwise the count and the messages would repeat.
    if (!other.CompareTag("Takeable") || Holds(other)) return;
    currentItems.emplace_back(&other);
    other.transform().SetParent(&transform());  // it rides with the cage
    if (const TakeableObject* takeable = other.GetComponent<TakeableObject>()) {
        if (takeable->usefullItem) {
            if (MessagesManager::instance != nullptr)
                MessagesManager::instance->ShowMessage("elevator_item_advice");
        } else {
            SayCount(currentItems.size());
        }
    }
    WeighLoad();
}

void ElevatorCageTrigger::OnTriggerExit(Collider& other) {
    // Things already dropped by RemoveItem or RemoveItemsInCage stop here, so a late exit neither
    // changes their parent nor announces a count.
    if (!other.CompareTag("Takeable") || !Holds(other)) return;
    Forget(other);
    other.transform().SetParent(nullptr);
    SayCount(currentItems.size());
    WeighLoad();
}

void ElevatorCageTrigger::RemoveItem(const Collider& item) {
    if (!Holds(item)) return;
    Forget(item);
    WeighLoad();
}

// the bottom of the shaft

bool ElevatorCageTrigger::IsMaterialForDoll() {
    bool doll = false, dynamite = false, rope = false;
    for (const Ref<Collider>& item : currentItems) {
        if (!item) continue;
        const int id = IdOf(*item);
        // Either doll id counts: 1000 with 501 and 502 passes just as 500 does.
        doll |= id == kDollPart || id == kDollItem;
        dynamite |= id == kDynamite;
        rope |= id == kRope;
    }
    const bool all = doll && dynamite && rope;
    // The cage is gone through whatever the verdict: with all three in, the parts are handed over;
    // otherwise they stay and only other things are taken away.
    RemoveItemsInCage(all);
    if (all) Log::Info("ha detectado muñeca y dinamita, crear muñeca bomba");
    return all;
}

// Last in, first handled: of several dolls or ropes the doll keeps the one that came first.
void ElevatorCageTrigger::RemoveItemsInCage(const bool destroyDollItems) {
    BabyController* const baby = Doll();
    bool dynamiteTaken = false;
    // Walking backwards keeps the indices still to visit valid after an erase. With ropes A then B
    // in the list, B is stored first and A then overwrites it.
    for (std::size_t i = currentItems.size(); i-- > 0;) {
        Collider* const item = currentItems[i].get();
        if (item == nullptr) {
            currentItems.erase(currentItems.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const int id = IdOf(*item);
        Ref<GameObject>* kept = nullptr;  // where the doll keeps this part
        if (id == kDollItem) continue;    // it is what the bomb is made into: it stays
        // Only the first dynamite met, the last to arrive, is kept; once dynamiteTaken is set,
        // others skip this branch and are taken away like ordinary things. With destroyDollItems
        // false the flag is not set, so every dynamite stays.
        if (id == kDollPart || (id == kDynamite && !dynamiteTaken) || id == kRope) {
            if (!destroyDollItems) continue;  // parts wait in the cage for the others
            if (baby != nullptr)
                kept = id == kDollPart ? &baby->doll : id == kRope ? &baby->rope : &baby->dynamite;
            dynamiteTaken |= id == kDynamite;
        }
        GameObject& object = item->gameObject();
        // Erased before TakeAway, so an exit event for the object would find it no longer held and
        // do nothing.
        currentItems.erase(currentItems.begin() + static_cast<std::ptrdiff_t>(i));
        TakeAway(object);
        if (kept != nullptr) *kept = &object;
    }
}

void ElevatorCageTrigger::TakeAway(GameObject& object) {
    object.transform().SetParent(nullptr);
    object.SetActive(false);
}

// saving

void ElevatorCageTrigger::Save(SaveWriter& out) const {
    std::vector<const GameObject*> items;
    for (const Ref<Collider>& item : currentItems)
        if (item) items.push_back(&item->gameObject());
    out.Objects("items", items);
}

SaveRestore ElevatorCageTrigger::Load(const SaveReader& in) {
    const std::vector<GameObject*> objects = in.Objects("items", kMostItems);
    if (!in.ok()) return {};
    std::vector<Ref<Collider>> items;
    for (GameObject* const object : objects) {
        // the collider its trigger met: the one a thing to take touches with
        const TakeableObject* const takeable =
            object != nullptr ? object->GetComponent<TakeableObject>() : nullptr;
        // Prefers the takeable's own col, since Holds compares collider addresses: if another
        // collider of the same object were stored, the next contact would add the thing a second
        // time.
        Collider* const collider = takeable == nullptr ? nullptr
                                   : takeable->col     ? takeable->col.get()
                                                       : object->GetComponent<Collider>();
        if (collider == nullptr || !collider->CompareTag("Takeable")) {
            in.Refuse("items", "holds something that is not a thing to take");
            return {};
        }
        items.emplace_back(collider);
    }
    // The current load is replaced only when this runs, after the whole list has passed the
    // checks.
    return [this, items = std::move(items)] { currentItems = items; };
}

}  // namespace compline
