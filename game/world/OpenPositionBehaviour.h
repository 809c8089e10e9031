#pragma once

#include "platform/core/Behaviour.h"

namespace compline {

// Marks a point where the Nun stands to open an openable; its forward is the way she faces.
class OpenPositionBehaviour final : public Behaviour {};

}  // namespace compline
