#pragma once

#include "platform/core/Behaviour.h"

namespace compline {

// On the Nun's model: the speed dip inside her door gestures, set between two decision steps.
class ZombieAnimationController final : public Behaviour {
public:
    void DoStop();
    void DoContinue();

    // lifecycle
    void Awake() override;
};

}  // namespace compline
