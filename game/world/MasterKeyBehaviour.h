#pragma once

#include "game/player/TakeableObject.h"

namespace compline {

// The master key: a takeable like any other; the exit tests for it by its id, 50.
class MasterKeyBehaviour final : public TakeableObject {};

}  // namespace compline
