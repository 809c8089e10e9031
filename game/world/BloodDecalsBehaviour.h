#pragma once

#include "platform/core/Behaviour.h"

namespace compline {

// A group of blood stains, each turned at random whenever the group is switched on.
class BloodDecalsBehaviour final : public Behaviour {
public:
    void OnEnable() override;
};

}  // namespace compline
