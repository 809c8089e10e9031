#pragma once

namespace compline {

class ComponentRegistry;

// Makes the localization components nameable in scene files.
void RegisterI18nComponents(ComponentRegistry& registry);

}  // namespace compline
