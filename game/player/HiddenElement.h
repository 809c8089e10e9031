#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class OpenCloseBehaviour;

// The base of hiding places: with a door it is a locker (HiddenTrigger), without one a quick hiding
// spot (FastHide). Code tells the two apart by the door.
class HiddenElement : public Behaviour {
public:
    // scene fields
    Ref<OpenCloseBehaviour> door;
    bool isHiddenHere = false;

protected:
    HiddenElement() = default;
};

}  // namespace compline
