#include "game/GameComponents.h"
#include "platform/content/ComponentRegistry.h"

namespace compline {

void RegisterLookComponents(ComponentRegistry& /*registry*/) {}

}  // namespace compline
