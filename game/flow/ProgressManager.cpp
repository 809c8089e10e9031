#include "game/flow/ProgressManager.h"

namespace compline {

ProgressManager* ProgressManager::instance = nullptr;

void ProgressManager::Awake() {
    instance = this;
}

void ProgressManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ProgressManager::SwitchLightOn() {
    lightState = true;
}

}  // namespace compline
