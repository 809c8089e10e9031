/*
 * Registers the sandbox behaviours by name, pairing each one's public settings with the names used
 * to fill them in. The private counters are left out, so they start from zero in every new object.
 */
#include "game/GameComponents.h"
#include "game/sandbox/SandboxBehaviours.h"
#include "platform/content/ComponentRegistry.h"

namespace compline {

void RegisterSandboxComponents(ComponentRegistry& registry) {
    registry.Register<Spinner>("Spinner").Field("degreesPerSecond", &Spinner::degreesPerSecond);
    registry.Register<Wanderer>("Wanderer")
        .Field("areaCentre", &Wanderer::areaCentre)
        .Field("areaSize", &Wanderer::areaSize)
        .Field("speed", &Wanderer::speed)
        .Field("pause", &Wanderer::pause);
    registry.Register<Flicker>("Flicker")
        .Field("minInterval", &Flicker::minInterval)
        .Field("maxInterval", &Flicker::maxInterval);
    registry.Register<Breather>("Breather")
        .Field("scale", &Breather::scale)
        .Field("period", &Breather::period);
    registry.Register<Dropper>("Dropper")
        .Field("prefab", &Dropper::prefab)
        .Field("interval", &Dropper::interval)
        .Field("lifetime", &Dropper::lifetime)
        .Field("spawnPoint", &Dropper::spawnPoint);
    // These references decide what the report contains: one left unset drops its entries, while
    // the scene's object count is written regardless.
    registry.Register<SandboxReport>("SandboxReport")
        .Field("spinner", &SandboxReport::spinner)
        .Field("wanderer", &SandboxReport::wanderer)
        .Field("flicker", &SandboxReport::flicker)
        .Field("dropper", &SandboxReport::dropper);
}

}  // namespace compline
