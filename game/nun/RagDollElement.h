#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace compline {

class Rigidbody;

// One body of the Nun's ragdoll: the body on one of her bones and that bone's rest pose under its
// parent, recorded when she is created and given back when she gets up.
struct RagDollElement {
    Ref<Rigidbody> rb;
    Vector3 localpos{0.0f};
    Vector3 localeuler{0.0f};  // degrees
};

}  // namespace compline
