/*
 * Sets interactuable before Initialize, so a subclass can still change it there.
 */
#include "game/player/TouchableElement.h"

namespace compline {

void TouchableElement::Start() {
    interactuable = startInteractuable;
    Initialize();
}

}  // namespace compline
