#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/ScreenRect.h"

namespace compline {

// Where an interface object sits inside its parent's rectangle (the canvas's is the whole screen),
// in the anchored-rectangle model. Everything runs from the top left with +y down, and lengths are
// reference pixels of the canvas:
//   anchorMin, anchorMax  fractions of the parent's rectangle (0,0 its top left, 1,1 its bottom right);
//                         equal anchors pin a point, apart they stretch with the parent's edges
//   sizeDelta             added to the size the anchors span: the size itself when they meet
//   pivot                 the point of this rectangle, in fractions of it, that anchoredPosition
//                         places relative to the anchors
// The transform's local scale scales the rectangle about its pivot, children included; its Z
// rotation turns the pictures drawn (clockwise), not the touch areas. An object without a UiRect
// fills its parent's rectangle.
class UiRect final : public Component {
public:
    // set by scene files
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    // shortcuts
    void SetAnchors(Vector2 min, Vector2 max);
    void Stretch();  // fills the parent: anchors at the corners, no size of its own

    // The rectangle in a parent's rectangle, at `pixelScale` screen pixels per reference pixel.
    ScreenRect Place(const ScreenRect& parent, Vector2 pixelScale) const;

    // the latest layout
    bool laidOut() const;  // in this frame: active under an enabled canvas
    const ScreenRect& screenRect() const { return screenRect_; }
    Vector2 pixelScale() const { return pixelScale_; }    // the canvas's scale times the local scales
    float rotation() const { return rotation_; }          // degrees, clockwise
    float visibleAlpha() const { return visibleAlpha_; }  // of the canvas groups here and above

private:
    friend class UiSystem;

    ScreenRect screenRect_;
    Vector2 pixelScale_{1.0f, 1.0f};
    float rotation_ = 0.0f;
    float visibleAlpha_ = 1.0f;
    std::int64_t laidOutFrame_ = -1;
};

}  // namespace compline
