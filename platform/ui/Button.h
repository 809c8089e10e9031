#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/Widget.h"

namespace compline {

// A button: a finger that lands on it and lifts over it without dragging clicks it; one that drags
// goes on to what lies beneath. It darkens its picture while pressed and fades it while not
// interactable.
class Button final : public Widget {
public:
    // set by scene files
    UiEvent<> onClick;
    Ref<Graphic> targetGraphic;  // what shows the state; the object's own picture when not set

    void Click();  // as a finger would, when interactable

    // Widget
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    bool letsDragsThrough() const override { return true; }

    // lifecycle
    void OnDisable() override;
    void LateUpdate() override;

private:
    Graphic* shownGraphic() const;
    void ShowState() const;

    bool pressed_ = false;
};

}  // namespace compline
