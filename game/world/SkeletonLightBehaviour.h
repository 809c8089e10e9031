#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace compline {

class Light;

// The lamp that the generator starts: once the power is on it flickers for the rest of the game.
class SkeletonLightBehaviour final : public Behaviour {
public:
    // scene fields
    Ref<Light> l;

    void OnLightEnabled();  // starts the flicker

private:
    Routine LightFlickering();
    void Switch(bool on);
};

}  // namespace compline
