/*
 * Connects the three events of the neighbouring DragArea to the mouse look once, on waking. The
 * listeners look up the current instance at each event, so a look created later is still served,
 * and drags without one are dropped.
 */
#include "game/player/DragZone.h"

#include "game/player/SimpleSmoothMouseLook.h"
#include "platform/core/Log.h"
#include "platform/ui/DragArea.h"

namespace compline {

void DragZone::Awake() {
    DragArea* area = GetComponent<DragArea>();
    if (area == nullptr) {
        Log::Warning("drag zone '", name(), "' has no drag area beside it");
        return;
    }
    // screen pixels run downwards; the look takes its drags with +y up
    area->onBeginDrag.AddListener([](const Vector2 position) {
        if (SimpleSmoothMouseLook::instance != nullptr)
            SimpleSmoothMouseLook::instance->OnStartOrbit(position);
    });
    // A drag of (3, 5) pixels reaches the look as (3, -5).
    area->onDrag.AddListener([](const Vector2 delta) {
        if (SimpleSmoothMouseLook::instance != nullptr)
            SimpleSmoothMouseLook::instance->DoOrbit(Vector2(delta.x, -delta.y));
    });
    area->onEndDrag.AddListener([](const Vector2 position) {
        if (SimpleSmoothMouseLook::instance != nullptr)
            SimpleSmoothMouseLook::instance->OnFinishOrbit(position);
    });
}

}  // namespace compline
