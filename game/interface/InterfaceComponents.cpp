#include "game/GameComponents.h"
#include "platform/content/ComponentRegistry.h"

namespace compline {

void RegisterInterfaceComponents(ComponentRegistry& /*registry*/) {}

}  // namespace compline
