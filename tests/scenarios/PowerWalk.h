#pragma once

// The first links of the chain walked from the start room: to whichever of the cable and the crowbar
// lies nearer (and not behind LOCKER_10's code), into the generator's lever, and on to the entrance
// shutter's button.
#include "tests/scenarios/ChainWalker.h"

namespace compline {

inline constexpr std::uint32_t kPowerWalkSeed = 14;  // a night when the Nun keeps out of the child's way

struct PowerWalk {
    itemName part = itemName::CABLE;
    bool fetched = false, leverPulled = false, buttonPressed = false;
};

inline PowerWalk WalkToThePowerAndTheShutter(ChainWalker& walker) {
    PowerWalk walk;
    const NavigationSystem* nav = NavigationSystem::Of(walker.world());
    auto length = [&](const GameObject* item) {
        const NavPath path = nav->FindPath(walker.Feet(), item->transform().position());
        float total = 0;
        for (std::size_t i = 1; i < path.corners.size(); ++i)
            total += Math::Distance(path.corners[i - 1], path.corners[i]);
        return total;
    };
    // LOCKER_10 opens to its code sheet only: a part in it is left for the other
    auto locked = [&](const itemName item) {
        const Transform* const in = walker.ItemObject(item)->transform().parent();
        return in != nullptr && in->gameObject().name() == "LOCKER_10";
    };
    const bool cableFirst = locked(itemName::CROWBAR) ||
                            (!locked(itemName::CABLE) && length(walker.ItemObject(itemName::CABLE)) <
                                                             length(walker.ItemObject(itemName::CROWBAR)));
    walk.part = cableFirst ? itemName::CABLE : itemName::CROWBAR;
    walk.fetched = walker.Fetch(walk.part);
    if (!walk.fetched) return walk;
    const GameObject& lever = *walker.Object("GeneratorLever");
    walk.leverPulled = walker.GoAndUse(lever.transform().position(), lever);
    if (!walk.leverPulled) return walk;
    walker.Run(1.0);
    const GameObject& button = *walker.Object("EntranceShutterButton");
    walk.buttonPressed = walker.GoAndUse(button.transform().position(), button);
    return walk;
}

}  // namespace compline
