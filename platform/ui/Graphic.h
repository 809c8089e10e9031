#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/render/Overlay.h"
#include "platform/tween/Fadeable.h"
#include "platform/ui/ScreenRect.h"

namespace compline {

class UiSystem;

// Where and how a picture is drawn in this frame, from the layout.
struct UiDrawContext {
    UiSystem& ui;
    ScreenRect rect;
    Vector2 pixelScale;  // screen pixels per reference pixel
    float rotation;      // degrees, clockwise
    float groupAlpha;    // of the canvas groups above
    std::vector<OverlayQuad>& quads;
};

// Something an interface draws in its object's rectangle: an image or a text. With raycastTarget
// it is also what touches land on: the touch goes to the nearest widget at or above it and to
// nothing behind it.
class Graphic : public Behaviour, public Fadeable {
public:
    // set by scene files
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    // Fadeable
    float alpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }

    // A widget shows its state through this (a pressed button darkens); it multiplies the colour.
    void SetTint(const Color& tint) { tint_ = tint; }
    const Color& tint() const { return tint_; }

    // the colour drawn under canvas groups of this alpha
    Color DrawColor(float groupAlpha) const;
    virtual void Draw(const UiDrawContext& context) = 0;

protected:
    Graphic() = default;

private:
    Color tint_{1.0f, 1.0f, 1.0f, 1.0f};
};

}  // namespace compline
