#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiEvent.h"
#include "platform/ui/Widget.h"

namespace compline {

// An on/off switch, the base of check boxes: a click flips it, and its mark shows while it is on.
class Toggle final : public Widget {
public:
    // set by scene files
    bool isOn = false;
    Ref<Graphic> graphic;  // the check mark
    UiEvent<bool> onValueChanged;

    void SetIsOn(bool on);  // announced when it changes
    void SetIsOnWithoutNotify(bool on);

    // Widget
    void OnPointerClick(const PointerEvent& event) override;

    // lifecycle
    void OnEnable() override;
    void LateUpdate() override;

private:
    void ShowState() const;
};

}  // namespace compline
