/*
 * Registers the live instance and saves two progress flags; Load reads both first and changes
 * nothing until the function it returns is run.
 */
#include "game/flow/ProgressManager.h"

#include "game/flow/SaveReader.h"
#include "game/flow/SaveWriter.h"

namespace compline {

ProgressManager* ProgressManager::instance = nullptr;

void ProgressManager::Awake() {
    instance = this;
}

void ProgressManager::OnDestroy() {
    // A newer instance may already have replaced this one, and its registration must survive.
    if (instance == this) instance = nullptr;
}

void ProgressManager::SwitchLightOn() {
    lightState = true;
}

void ProgressManager::Save(SaveWriter& out) const {
    out.Bool("lightState", lightState);
    out.Bool("schoolOpened", schoolOpened);
}

SaveRestore ProgressManager::Load(const SaveReader& in) {
    const bool light = in.Bool("lightState");
    const bool opened = in.Bool("schoolOpened");
    if (!in.ok()) return {};
    return [this, light, opened] {
        lightState = light;
        schoolOpened = opened;
    };
}

}  // namespace compline
