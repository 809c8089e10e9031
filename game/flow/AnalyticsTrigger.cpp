/*
 * Reports the player's first entry into a trigger volume, with a saved key that makes later
 * entries count for nothing.
 */
#include "game/flow/AnalyticsTrigger.h"

#include "game/flow/Analytics.h"
#include "game/flow/SavedKeys.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/store/KeyValueStore.h"

namespace compline {

void AnalyticsTrigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag("Player")) return;
    KeyValueStore& store = world().store();
    // The key is built from the enum's number, so volumes of one type share it and renumbering the
    // enum would break the link to saved keys.
    const std::string key = SavedKeys::AnalyticsTriggerKey(static_cast<int>(type));
    if (store.HasKey(key)) return;
    Log::Info("ha entrado en trigger analytics:", EnumName(type));
    store.SetInt(key, 1);
    if (type == AnalyticsTriggerType::EXIT_ROOM) {
        if (Analytics* analytics = Analytics::Of(world())) analytics->SendCustomEvent("Exit_First_Room");
    }
}

}  // namespace compline
