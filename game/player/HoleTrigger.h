#pragma once

#include "platform/core/Behaviour.h"

namespace compline {

// The volume in a hole of the floor: the child who steps in falls, and the day ends.
class HoleTrigger final : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace compline
