#pragma once

namespace compline {

class ComponentRegistry;
class ContentLoader;

// NavMeshSource, NavmeshCut and NavAgent, with the fields scene files set.
void RegisterNavComponents(ComponentRegistry& registry);

// The "navigation" section of a scene's settings (NavSettings). A scene without it gets the defaults.
void RegisterNavSettings(ContentLoader& loader);

}  // namespace compline
