#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

// A skull that can be put into the ritual.
struct SkullData {
    bool inRitual = false;  // it has been put into the ritual
    Ref<Behaviour> skull;   // the skull object's touchable component
};

}  // namespace compline
