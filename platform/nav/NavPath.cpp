/*
 * Adds up the straight distances between corners; fewer than two corners give zero.
 */
#include "platform/nav/NavPath.h"

namespace compline {

float NavPath::Length() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += Math::Distance(corners[i - 1], corners[i]);
    return length;
}

}  // namespace compline
