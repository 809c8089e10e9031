#pragma once

#include "game/world/OpenCloseBehaviour.h"

namespace compline {

// The elevator's shutter: an openable like any other, usable once the board across it is gone.
class PersianaElevatorBehaviour final : public OpenCloseBehaviour {};

}  // namespace compline
