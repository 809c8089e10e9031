#include "game/GameComponents.h"
#include "platform/content/ComponentRegistry.h"

namespace compline {

void RegisterWorldComponents(ComponentRegistry& /*registry*/) {}

}  // namespace compline
