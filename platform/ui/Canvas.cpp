/*
 * Computes a canvas's layout scale from the screen size, and keeps the canvas registered with its
 * world's UiSystem while enabled.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace compline {

float Canvas::ScaleFor(const Vector2 screenPixels) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    const float byWidth = screenPixels.x / referenceResolution.x;
    const float byHeight = screenPixels.y / referenceResolution.y;
    if (byWidth <= 0.0f || byHeight <= 0.0f) return 1.0f;
    const float match = Math::Clamp01(matchWidthOrHeight);
    // Averaging logarithms gives byWidth^(1 - match) * byHeight^match: ratios 2 and 0.5 at match
    // 0.5 give 1, not 1.25.
    return std::exp(std::log(byWidth) * (1.0f - match) + std::log(byHeight) * match);
}

void Canvas::OnEnable() {
    if (UiSystem* ui = UiSystem::Of(world())) ui->Register(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Of(world())) ui->Unregister(*this);
}

}  // namespace compline
