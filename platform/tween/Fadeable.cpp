/*
 * Holds the one out-of-line definition of the Fadeable interface's virtual destructor.
 */
#include "platform/tween/Fadeable.h"

namespace compline {

Fadeable::~Fadeable() = default;

}  // namespace compline
