#include "game/GameComponents.h"
#include "platform/content/ComponentRegistry.h"

namespace compline {

void RegisterHidingComponents(ComponentRegistry& /*registry*/) {}

}  // namespace compline
