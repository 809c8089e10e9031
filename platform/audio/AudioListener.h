#pragma once

#include "platform/core/Behaviour.h"

namespace compline {

// The ears of the scene, on the camera. The audio system follows the transform of the listener
// enabled last; a scene switches listeners by enabling and disabling them.
class AudioListener : public Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace compline
