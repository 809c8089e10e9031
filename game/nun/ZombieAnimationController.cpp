/*
 * Answers the messages DoStop and DoContinue by setting the maximum speed of the NavAgent found
 * among the parents to 0.45 or 1.05; without such an agent, a message changes nothing.
 */
#include "game/nun/ZombieAnimationController.h"

#include "platform/core/GameObject.h"
#include "platform/nav/NavAgent.h"

namespace compline {
namespace {

constexpr float kStoppedSpeed = 0.45f;
constexpr float kContinuedSpeed = 1.05f;

}  // namespace

void ZombieAnimationController::Awake() {
    // Handlers are registered by text, so these strings must match the message names exactly.
    RegisterMessage("DoStop", [this] { DoStop(); });
    RegisterMessage("DoContinue", [this] { DoContinue(); });
}

void ZombieAnimationController::DoStop() {
    if (NavAgent* agent = GetComponentInParent<NavAgent>()) agent->maxSpeed = kStoppedSpeed;
}

void ZombieAnimationController::DoContinue() {
    if (NavAgent* agent = GetComponentInParent<NavAgent>()) agent->maxSpeed = kContinuedSpeed;
}

}  // namespace compline
