#pragma once

#include "game/player/TakeableObject.h"

namespace compline {

// The locker code sheet (id 45): taken like any loose object; its locker's lock knows it.
class LockerCodeBehaviour final : public TakeableObject {};

}  // namespace compline
