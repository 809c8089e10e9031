#include "game/GameComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/i18n/I18nComponents.h"

namespace compline {

void RegisterAllComponents(ComponentRegistry& registry) {
    RegisterI18nComponents(registry);
    RegisterFlowComponents(registry);
    RegisterSandboxComponents(registry);
}

}  // namespace compline
