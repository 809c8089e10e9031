/*
 * Enters the look, the drag zone and the camera mount in the component registry, tying text names
 * to the classes and their public fields.
 */
#include "game/GameComponents.h"
#include "game/player/CameraMoveAnimation.h"
#include "game/player/DragZone.h"
#include "game/player/SimpleSmoothMouseLook.h"
#include "platform/anim/Animation.h"
#include "platform/content/ComponentRegistry.h"

namespace compline {

void RegisterLookComponents(ComponentRegistry& registry) {
    // The strings are keys of their own: a C++ member can be renamed without touching its string,
    // while a changed string no longer answers to the old name.
    registry.Register<SimpleSmoothMouseLook>("SimpleSmoothMouseLook")
        .Field("itemPosition", &SimpleSmoothMouseLook::itemPosition)
        .Field("gameOverAnim", &SimpleSmoothMouseLook::gameOverAnim)
        .Field("offset", &SimpleSmoothMouseLook::offset)
        .Field("sensivityValue", &SimpleSmoothMouseLook::sensivityValue)
        .Field("bumperDistanceCheck", &SimpleSmoothMouseLook::bumperDistanceCheck)
        .Field("minZoomPosition", &SimpleSmoothMouseLook::minZoomPosition)
        .Field("bumperRayOffset", &SimpleSmoothMouseLook::bumperRayOffset)
        .Field("zoomSpeed", &SimpleSmoothMouseLook::zoomSpeed)
        .Field("player", &SimpleSmoothMouseLook::player)
        .Field("camTransform", &SimpleSmoothMouseLook::camTransform)
        .Field("desiredX", &SimpleSmoothMouseLook::desiredX)
        .Field("desiredY", &SimpleSmoothMouseLook::desiredY)
        .Field("canLook", &SimpleSmoothMouseLook::canLook)
        .Field("invertY", &SimpleSmoothMouseLook::invertY);
    // It has no scene fields, so the name alone is enough.
    registry.Register<DragZone>("DragZone");
    // Fields are chained to the Register call before them, so a new field belongs inside its own
    // class's chain.
    registry.Register<CameraMoveAnimation>("CameraMoveAnimation")
        .Field("anim", &CameraMoveAnimation::anim)
        .Field("canAnimate", &CameraMoveAnimation::canAnimate)
        .Field("fallPosition", &CameraMoveAnimation::fallPosition);
}

}  // namespace compline
