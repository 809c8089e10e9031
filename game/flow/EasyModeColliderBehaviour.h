#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace compline {

// A blocker of the Nun's way that exists only on easy, or while its trap door is shut: a box
// collider, a walkable-area cut, or both. Switched off, the Nun walks through.
class EasyModeColliderBehaviour final : public Behaviour {
public:
    // scene fields
    bool automatic = false;  // gone from the start unless the game is easy; else its trap door drives it

    Vector2 rect{0.0f};  // the cut's size, saved at creation

    void DoDisable();
    void DoEnable();

    // lifecycle
    void Awake() override;
    void Start() override;
};

}  // namespace compline
