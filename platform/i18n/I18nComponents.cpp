/*
 * Binds the scene-file name "LocalizedText" to its component type, with the term as a loadable
 * field.
 */
#include "platform/i18n/I18nComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/i18n/LocalizedText.h"

namespace compline {

void RegisterI18nComponents(ComponentRegistry& registry) {
    registry.Register<LocalizedText>("LocalizedText").Field("term", &LocalizedText::term);
}

}  // namespace compline
