/*
 * Each frame the lamp's level scales the hum's volume, and a crossing between zero and above it
 * also sounds the starter.
 */
#include "game/audio/TubeHumBehaviour.h"

#include "game/world/LampFlicker.h"
#include "platform/core/GameObject.h"

namespace compline {

void TubeHumBehaviour::Start() {
    if (!lamp) lamp = GetComponentInParent<LampFlicker>();
    if (!hum) hum = GetComponent<AudioSource>();
    if (hum) hum->SetVolume(volume);
}

void TubeHumBehaviour::Update() {
    if (!lamp || !hum) return;
    const float level = lamp->level();
    if (level == lastLevel_) return;
    hum->SetVolume(volume * level);
    // Compared before lastLevel_ is overwritten: 0.4 to 0 ticks, 0.8 to 0.4 does not.
    if ((level > 0.0f) != (lastLevel_ > 0.0f)) Tick();
    lastLevel_ = level;
}

void TubeHumBehaviour::Tick() {
    if (!starter || ticks.empty()) return;
    starter->PlayOneShot(ticks[nextTick_ % ticks.size()], tickVolume);
    ++nextTick_;
}

}  // namespace compline
