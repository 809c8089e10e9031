#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace compline {

// The root of one interface, laid out over the whole screen and scaled from a reference
// resolution. Scaling follows the height by default: phones held in landscape differ in width far
// more than in height, so the layout keeps its vertical proportions and the edge-anchored widgets
// take up the extra width. 0 follows the width; values between blend the two geometrically.
// A canvas under another canvas is a root of its own.
class Canvas final : public Behaviour {
public:
    // set by scene files
    Vector2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 1.0f;  // 0 width, 1 height
    int sortOrder = 0;                // higher draws on top and is touched first

    // scale
    float ScaleFor(Vector2 screenPixels) const;         // screen pixels per reference pixel
    float scaleFactor() const { return scaleFactor_; }  // of the latest layout

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;

    float scaleFactor_ = 1.0f;
};

}  // namespace compline
