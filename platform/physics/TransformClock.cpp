/*
 * Remembers the last value seen of the shared transform change counter, so that one comparison
 * reveals any later change.
 */
#include "platform/physics/TransformClock.h"

#include "platform/core/Transform.h"

namespace compline {

bool TransformClock::MovedSinceLastLook() {
    const std::uint64_t now = Transform::changeClock();
    const bool moved = now != seen_;
    seen_ = now;
    return moved;
}

void TransformClock::Settle() { seen_ = Transform::changeClock(); }

}  // namespace compline
