#pragma once

#include "platform/core/Behaviour.h"

namespace compline {

// A one-time hint about windows, the first time the child walks into its volume.
class WindowMessageTrigger final : public Behaviour {
public:
    // scene fields
    bool used = false;

    // physics
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace compline
