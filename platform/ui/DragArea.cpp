/*
 * Reports one finger's drag through callbacks and also sums its deltas for code that polls once
 * per frame.
 */
#include "platform/ui/DragArea.h"

#include "platform/core/World.h"

namespace compline {

Vector2 DragArea::frameDelta() const {
    // The sum is not cleared when a frame ends; its outdated frame stamp makes it read as zero.
    return deltaFrame_ == world().time().frameCount() ? frameDelta_ : Vector2(0.0f);
}

void DragArea::OnBeginDrag(const PointerEvent& event) {
    if (dragging()) return;
    fingerId_ = event.fingerId;
    onBeginDrag.Invoke(event.position);
}

void DragArea::OnDrag(const PointerEvent& event) {
    if (event.fingerId != fingerId_) return;
    const std::int64_t frame = world().time().frameCount();
    if (deltaFrame_ != frame) {
        deltaFrame_ = frame;
        frameDelta_ = Vector2(0.0f);
    }
    frameDelta_ += event.delta;
    onDrag.Invoke(event.delta);
}

void DragArea::OnEndDrag(const PointerEvent& event) {
    if (event.fingerId != fingerId_) return;
    fingerId_ = -1;
    onEndDrag.Invoke(event.position);
}

void DragArea::OnDisable() {
    // Further events from the old finger no longer match and are ignored.
    fingerId_ = -1;
}

}  // namespace compline
