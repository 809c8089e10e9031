#pragma once

#include <map>
#include <string>

#include "tools/schoolgen/SchoolScene.h"

// What each area of the game puts into the school once the rooms, openings, furniture and puzzle
// bodies exist. BuildScene calls the scene steps in this order, after everything else; Prefabs calls
// the prefab steps after the furniture prefabs are made, so a step may add parts to them.
namespace schoolgen {

void AddPlayer(Scene& scene);      // Player.cpp: the child, loose objects, noise traps, pushables
void AddRigAndHud(Scene& scene);   // Hud.cpp: the look rig, camera mount, head-up display
void WireOpenables(Scene& scene);  // Openables.cpp: doors, lockers, drawers, shutters, windows, hiding
void AddNun(Scene& scene);         // Nun.cpp: the Nun in the school
void AddEndings(Scene& scene);     // Endings.cpp: the cinematics, the exit, the master key

void AddOpenablePrefabParts(std::map<std::string, ordered_json>& prefabs);  // Openables.cpp

// Further content files, by path below the content folder.
std::map<std::string, ordered_json> RigFiles();        // Hud.cpp: the camera mount's clips
std::map<std::string, ordered_json> WorldClipFiles();  // WorldClips.cpp: clips of the school's machines

}  // namespace schoolgen
