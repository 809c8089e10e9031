#pragma once

#include "platform/core/Behaviour.h"

namespace compline {

// A culling hint on a room's root object. While the portal is closed (its door shut) and the
// camera is outside the room, nothing of the room is drawn: no mesh renderer at or below this
// object. The room is the box around those renderers, worked out each frame.
class OcclusionPortal final : public Behaviour {
public:
    bool open = true;

    void SetOpen(const bool isOpen) { open = isOpen; }

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace compline
