#include "game/GameComponents.h"
#include "platform/content/ComponentRegistry.h"

namespace compline {

void RegisterPlayerComponents(ComponentRegistry& /*registry*/) {}

}  // namespace compline
