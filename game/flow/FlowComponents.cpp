#include "game/GameComponents.h"
#include "game/flow/GameManager.h"
#include "game/flow/ProgressManager.h"
#include "game/flow/SettingsController.h"
#include "platform/content/ComponentRegistry.h"

namespace compline {

void RegisterFlowComponents(ComponentRegistry& registry) {
    registry.Register<ProgressManager>("ProgressManager")
        .Field("lightState", &ProgressManager::lightState)
        .Field("schoolOpened", &ProgressManager::schoolOpened)
        .Field("day", &ProgressManager::day);
    registry.Register<GameManager>("GameManager");
    registry.Register<SettingsController>("SettingsController");
}

}  // namespace compline
