#pragma once

namespace compline {

class ComponentRegistry;

// Every component type that scene files may name: the engine's and the game's.
void RegisterAllComponents(ComponentRegistry& registry);

// the game's, one function per area
void RegisterFlowComponents(ComponentRegistry& registry);
void RegisterSandboxComponents(ComponentRegistry& registry);

}  // namespace compline
