/*
 * Turns the chosen difficulty into view distance, fog and Nun sight when the scene starts; a later
 * change of difficulty does not alter them here. Hard has its own values, while easy and normal
 * share one set.
 */
#include "game/flow/DifficultyManager.h"

#include "game/flow/Difficulty.h"
#include "game/nun/ZombieBehaviour.h"
#include "platform/render/Camera.h"
#include "platform/render/FogEffect.h"

namespace compline {
namespace {

// the table of the difficulties, easy and normal alike
constexpr float kHardFarClip = 10.0f;
constexpr float kFarClip = 30.0f;
constexpr float kHardFogAfter = 0.5f;
constexpr float kHardSight = 8.0f;
constexpr float kSight = 15.0f;
constexpr float kReach = 1.5f;

}  // namespace

void DifficultyManager::Start() {
    if (!mainCamera) mainCamera = Camera::main(world());
    const bool hard = IsHard();
    if (mainCamera) mainCamera->farClipPlane = hard ? kHardFarClip : kFarClip;
    if (hard) {
        // On hard the view is shortened at once and the fog follows half a second later. Otherwise
        // the fog is switched off explicitly, in case the scene had it on.
        Invoke("EnableFog", kHardFogAfter, [this] { EnableFog(); });
    } else {
        SetFog(false);
    }
    if (ZombieBehaviour::instance != nullptr)
        ZombieBehaviour::instance->distanceToSeePlayer = hard ? kHardSight : kSight;
    // The reach is the same on every difficulty.
    VariablesGlobales::distanceToInteract = kReach;
}

void DifficultyManager::EnableFog() {
    SetFog(true);
}

void DifficultyManager::SetFog(const bool on) {
    if (fog) fog->SetEnabled(on);
}

}  // namespace compline
