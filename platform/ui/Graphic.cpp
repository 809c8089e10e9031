/*
 * Multiplies colour by tint per channel; alpha also takes the group's.
 */
#include "platform/ui/Graphic.h"

namespace compline {

Color Graphic::DrawColor(const float groupAlpha) const {
    return Color{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

}  // namespace compline
