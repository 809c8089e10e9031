#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

// The parts of the school generator, and the file each lives in. BuildScene (Main.cpp) calls the
// scene steps in the order they are listed here, which is the order of the objects in the scene;
// Prefabs calls the prefab steps after the furniture prefabs are made, so a step may add parts to
// them. The tables the steps read are declared in SchoolTables.h, the pieces the steps write with
// in SchoolScene.h, the dressing's in Dressing.h, the display's in HudWidgets.h and the Nun's in
// Nun.h.
namespace schoolgen {

// What a room's surfaces are made of and their colours. A wall picture that runs from the ceiling
// to the floor is stretched to the room's height; the wall under a window, which does not reach the
// ceiling, takes `underWindow`.
struct Palette {
    Rgb wall, floor, ceiling;
    Surface wallSurface = kPlaster;
    Surface floorSurface = kBoards;  // the ceiling is always tiled
    Surface underWindow = kPlaster;
};
Palette PaletteOf(const Room& room);  // Structure.cpp

// the rows of the furniture table, room by room, in the order of the scene
std::vector<std::vector<Furniture>> GroundFloorFurniture();  // FurnitureGroundFloor.cpp
std::vector<std::vector<Furniture>> UpperFloorFurniture();   // FurnitureUpperFloor.cpp

// the building, room by room
void BuildRoom(Scene& scene, const Room& room);         // Structure.cpp: floor, ceiling and walls
void BuildStairs(Scene& scene);                         // Structure.cpp
void HangLamps(Scene& scene, const Room& room);         // Lighting.cpp
void MarkPlace(Scene& scene, const Room& room);         // Places.cpp: the Nun's markers and the viewpoint
void BuildOpening(Scene& scene, const Opening& o);      // OpeningObjects.cpp
void PlaceFurniture(Scene& scene, const Furniture& f);  // Furniture.cpp: calls AddSlots
void AddSlots(Scene& scene, const Furniture& f);        // Dealing.cpp: where dealt items lie, in it
void AddDealtItems(Scene& scene);                       // Dealing.cpp: the items and their manager
struct OpenBox {
    std::string id;  // a box of the scene, made into an open one
    Vec3 size;
    Rgb color;
    std::optional<Surface> surface;
};
void MakeOpenBox(Scene& scene, const OpenBox& box);  // Dealing.cpp: panels round an open front

// the puzzles, the sets of the endings and the dressing
void AddPuzzleObjects(Scene& scene);  // Puzzles.cpp
void AddCinematicSets(Scene& scene);  // Endings.cpp: the escape's camera, the game-over set
void DressGroundFloor(Scene& scene);  // DressingGroundFloor.cpp
void DressUpperFloor(Scene& scene);   // DressingUpperFloor.cpp
void AddOutside(Scene& scene);        // DressingGroundFloor.cpp: the yard outside the exit
void AddClipPlayers(Scene& scene);    // WorldClips.cpp: the Animation of each object with clips
void AddSoundscape(Scene& scene);     // Soundscape.cpp: room tone, wind, drips, distant sounds
void AddWayfinding(Scene& scene);     // Wayfinding.cpp: signs over doors, way signs, landmarks

// what each area of the game puts into the school once everything above exists
void AddPlayer(Scene& scene);      // Player.cpp: the child, loose objects, noise traps, pushables
void AddRig(Scene& scene);         // Rig.cpp: the look rig, camera mount, camera and hand point
void AddHud(Scene& scene);         // Hud.cpp: the head-up display
void AddGuests(Scene& scene);      // Guests.cpp: the board that greets the player, the guests' things
void WireOpenables(Scene& scene);  // Openables.cpp: doors, lockers, drawers, shutters, windows, hiding
void FurnishRooms(Scene& scene);   // Furnishing.cpp: the furniture's fronts, tops and legs
void AddNun(Scene& scene);         // Nun.cpp: the Nun in the school
void AddEndings(Scene& scene);     // Endings.cpp: the cinematics and the exit
void WirePuzzles(Scene& scene);    // PuzzleWiring.cpp: the puzzles' behaviours, labels and keys
void AddDoll(Scene& scene);        // Doll.cpp: the doll character, its blast, the explosive doll
void WireElevator(Scene& scene);   // Elevator.cpp: the trips, the cage's load, the buttons, the note

// the prefabs, by name
std::map<std::string, ordered_json> Prefabs();                              // Prefabs.cpp
void AddOpenablePrefabParts(std::map<std::string, ordered_json>& prefabs);  // Openables.cpp
void AddLampPrefabs(std::map<std::string, ordered_json>& prefabs);          // Lighting.cpp

// Further content files, by path below the content folder.
std::map<std::string, ordered_json> NunFiles();        // Nun.cpp: her prefab and her clips
std::map<std::string, ordered_json> RigFiles();        // Rig.cpp: the camera mount's clips
std::map<std::string, ordered_json> WorldClipFiles();  // WorldClips.cpp: clips of the school's machines

// the dealing (Dealing.cpp): false, with the reasons written to `out`, when a deal could fail
bool CheckDealing(std::ostream& out);
std::string DealingTable();  // which container takes which items, as a Markdown table

}  // namespace schoolgen
