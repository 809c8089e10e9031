#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace compline {

class Rigidbody;
class Transform;

// A chain hanging from its anchor: each link hangs just below the one before, hinged to it.
class ChainBehaviour final : public Behaviour {
public:
    Ref<Transform> mTrans;  // its own node
    Ref<Rigidbody> mRb;     // the anchor's body

    void Configure();

    // lifecycle
    void Awake() override;  // configures the links
};

}  // namespace compline
