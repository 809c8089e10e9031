/*
 * Turns anchors, pivot and offsets into a screen rectangle; a layout counts as current only in the
 * frame that stamped it.
 */
#include "platform/ui/UiRect.h"

#include "platform/core/World.h"

namespace compline {

void UiRect::SetAnchors(const Vector2 min, const Vector2 max) {
    anchorMin = min;
    anchorMax = max;
}

void UiRect::Stretch() {
    SetAnchors(Vector2(0.0f), Vector2(1.0f));
    sizeDelta = Vector2(0.0f);
    anchoredPosition = Vector2(0.0f);
}

ScreenRect UiRect::Place(const ScreenRect& parent, const Vector2 pixelScale) const {
    const Vector2 anchorLow = parent.min() + anchorMin * parent.size();
    const Vector2 anchorHigh = parent.min() + anchorMax * parent.size();
    const Vector2 size = anchorHigh - anchorLow + sizeDelta * pixelScale;
    // With a parent 800 wide from 0, default anchors, pivot and sizeDelta, anchoredPosition.x 10
    // and scale 2, the pivot lands at 420 and x spans 320 to 520.
    const Vector2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition * pixelScale;
    const Vector2 corner = pivotPoint - pivot * size;
    return ScreenRect{corner.x, corner.y, size.x, size.y};
}

bool UiRect::laidOut() const {
    return laidOutFrame_ == world().time().frameCount();
}

}  // namespace compline
