/*
 * Anchors the interface by defining its virtual destructor out of line.
 */
#include "platform/tween/VolumeControl.h"

namespace compline {

VolumeControl::~VolumeControl() = default;

}  // namespace compline
