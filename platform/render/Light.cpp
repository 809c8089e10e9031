/*
 * Computes how light fades with distance and keeps enabled lights registered with the world's
 * renderer.
 */
#include "platform/render/Light.h"

#include "platform/core/World.h"
#include "platform/render/Renderer.h"

namespace compline {

// The lit shader computes the same curve per pixel.
float Light::Attenuation(const float distance, const float range) {
    if (range <= 0.0f) return 0.0f;
    const float x = distance / range;
    // At half the range x is 0.5, so the window is 0.9375 and the result 0.879 / 7.25, about 0.12.
    const float window = Math::Clamp01(1.0f - x * x * x * x);
    return window * window / (1.0f + 25.0f * x * x);
}

void Light::OnEnable() {
    if (Renderer* renderer = Renderer::Of(world())) renderer->Register(*this);
}

void Light::OnDisable() {
    if (Renderer* renderer = Renderer::Of(world())) renderer->Unregister(*this);
}

}  // namespace compline
