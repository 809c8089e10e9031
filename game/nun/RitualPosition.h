#pragma once

#include "game/nun/SkullData.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace compline {

// A place of the ritual that receives one skull.
struct RitualPosition {
    bool free = true;         // no skull put here yet
    SkullData skull;          // set up in the scene; the registry never writes it
    Ref<Transform> position;  // where the skull goes
};

}  // namespace compline
