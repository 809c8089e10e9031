/*
 * Fills a component registry with the platform's groups of components and the game's own, by
 * passing the same registry to one register function per group. The registry belongs to the caller
 * and is changed in place; nothing is returned, so no failure is reported from here. A new group
 * needs its own call in this list to be registered along with the rest.
 */
#include "game/GameComponents.h"

#include "game/audio/AudioComponents.h"
#include "game/nun/NunComponents.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioComponents.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/i18n/I18nComponents.h"
#include "platform/nav/NavComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiComponents.h"

namespace compline {

void RegisterAllComponents(ComponentRegistry& registry) {
    RegisterI18nComponents(registry);
    RegisterAudioComponents(registry);
    RegisterGameAudioComponents(registry);
    RegisterRenderComponents(registry);
    RegisterAnimComponents(registry);
    RegisterUiComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterNavComponents(registry);
    RegisterNunComponents(registry);
    RegisterFlowComponents(registry);
    RegisterSandboxComponents(registry);
    RegisterPlayerComponents(registry);
    RegisterLookComponents(registry);
    RegisterHidingComponents(registry);
    RegisterInterfaceComponents(registry);
    RegisterWorldComponents(registry);
    RegisterPuzzleComponents(registry);
    RegisterLampComponents(registry);
    RegisterElevatorComponents(registry);
}

}  // namespace compline
