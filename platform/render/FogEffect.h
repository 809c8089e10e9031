#pragma once

#include "platform/core/Behaviour.h"
#include "platform/render/RenderEnvironment.h"

namespace compline {

// A fog of a camera's own: while it is enabled, the camera on the same object draws this fog in
// place of the scene's, also where the scene has none. Switching it is how a game thickens the
// night for one view (the hard difficulty) without touching the scene.
class FogEffect final : public Behaviour {
public:
    // scene fields, as the scene's fog has them
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.01f, 0.01f, 0.015f, 1.0f};
    float fogDensity = 0.16f;  // per metre, ExponentialSquared
    float fogStart = 1.0f;     // metres, Linear
    float fogEnd = 10.0f;
};

}  // namespace compline
