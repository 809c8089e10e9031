/*
 * Hands each place marker to the registry on its first frame, or warns and leaves it out.
 */
#include "game/nun/PositionBehaviour.h"

#include "game/nun/PositionsController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace compline {

void PositionBehaviour::Start() {
    if (PositionsController::instance == nullptr) {
        // The fixed key is shared by all markers, so one warning stands for them all.
        Log::WriteOnce(
            "place markers without a registry", Log::Level::Warning,
            "place marker '" + name() + "': the scene has no PositionsController; it is not registered");
        return;
    }
    PositionsController::instance->AddPosition(*this);
}

}  // namespace compline
