#pragma once

#include "platform/core/Math.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/Widget.h"

namespace compline {

// A region that turns one finger's drag into motion (the look zone of the head-up display): it
// announces where the drag begins, each step's delta in pixels, and where it ends. A second finger
// that lands while one drags is caught but ignored.
class DragArea final : public Widget {
public:
    // set by scene files
    UiEvent<Vector2> onBeginDrag;  // the position
    UiEvent<Vector2> onDrag;       // the delta
    UiEvent<Vector2> onEndDrag;    // the position

    // the drag
    bool dragging() const { return fingerId_ >= 0; }
    Vector2 frameDelta() const;  // the sum of this frame's deltas

    // Widget
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    // lifecycle
    void OnDisable() override;

private:
    int fingerId_ = -1;
    Vector2 frameDelta_{0.0f};
    std::int64_t deltaFrame_ = -1;
};

}  // namespace compline
