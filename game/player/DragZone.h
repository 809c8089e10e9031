#pragma once

#include "platform/core/Behaviour.h"

namespace compline {

// Sits on the look area of the head-up display, beside its DragArea, and hands that area's drags
// to the look: where a drag begins, each movement (turned to +y up) and its end.
class DragZone final : public Behaviour {
public:
    void Awake() override;
};

}  // namespace compline
