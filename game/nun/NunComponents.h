#pragma once

namespace compline {

class ComponentRegistry;

// The Nun's components and the place registry, with the fields scene files set. The Nun's base,
// NavAgent, comes with the navigation components.
void RegisterNunComponents(ComponentRegistry& registry);

// The difficulty manager and the easy-mode blockers; RegisterNunComponents calls it.
void RegisterDifficultyComponents(ComponentRegistry& registry);

}  // namespace compline
