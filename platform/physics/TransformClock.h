#pragma once

#include <cstdint>

namespace compline {

// Tells the physics world in constant time whether any transform has moved since it last looked,
// so that it can skip the pass over every collider when none has.
class TransformClock {
public:
    // True when a transform changed since the last call to MovedSinceLastLook or Settle.
    bool MovedSinceLastLook();
    void Settle();  // the caller has caught up with every change until now

private:
    std::uint64_t seen_ = 0;
};

}  // namespace compline
