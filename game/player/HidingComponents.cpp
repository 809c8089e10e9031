/*
 * Binds the two kinds of hiding place, and their scene fields, to the names they are registered
 * under.
 */
#include "game/GameComponents.h"
#include "game/player/FastHide.h"
#include "game/player/HiddenTrigger.h"
#include "game/world/OpenCloseBehaviour.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldCodec.h"
#include "platform/core/Transform.h"

namespace compline {

void RegisterHidingComponents(ComponentRegistry& registry) {
    registry.Register<HiddenTrigger>("HiddenTrigger")
        .Field("door", &HiddenTrigger::door)
        .Field("isHiddenHere", &HiddenTrigger::isHiddenHere);
    // No base is named for either type, so door and isHiddenHere, both inherited from
    // HiddenElement, are listed again here.
    registry.Register<FastHide>("FastHide")
        .Field("door", &FastHide::door)
        .Field("isHiddenHere", &FastHide::isHiddenHere)
        .Field("camPosition", &FastHide::camPosition)
        .Field("nunPositionDiscover", &FastHide::nunPositionDiscover);
}

}  // namespace compline
