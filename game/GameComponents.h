#pragma once

namespace compline {

class ComponentRegistry;

// Every component type that scene files may name: the engine's and the game's.
void RegisterAllComponents(ComponentRegistry& registry);

// the game's, one function per area
void RegisterFlowComponents(ComponentRegistry& registry);
void RegisterSandboxComponents(ComponentRegistry& registry);
void RegisterPlayerComponents(ComponentRegistry& registry);     // touchables and the characters
void RegisterLookComponents(ComponentRegistry& registry);       // the look and the camera mount
void RegisterHidingComponents(ComponentRegistry& registry);     // hiding places
void RegisterInterfaceComponents(ComponentRegistry& registry);  // the head-up display
void RegisterWorldComponents(ComponentRegistry& registry);      // openables
void RegisterPuzzleComponents(ComponentRegistry& registry);     // the puzzles and their items
void RegisterLampComponents(ComponentRegistry& registry);       // failing lamps
void RegisterElevatorComponents(ComponentRegistry& registry);   // the goods elevator

}  // namespace compline
