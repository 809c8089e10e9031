#include "game/flow/GameManager.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace compline {

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() {
    instance = this;
}

void GameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void GameManager::DeletePrefs() {
    world().store().DeleteAll();
    Log::Info("every saved key deleted");
}

}  // namespace compline
