#include <set>
#include <string>
#include <vector>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

// The furniture of every room, and the objects it makes in the scene. The rows are in
// FurnitureGroundFloor.cpp and FurnitureUpperFloor.cpp.
namespace schoolgen {

const std::vector<Furniture>& FurnitureTable() {
    static const std::vector<Furniture> table = [] {
        std::vector<Furniture> all;
        for (const auto& floor : {GroundFloorFurniture(), UpperFloorFurniture()})
            for (const std::vector<Furniture>& room : floor)
                all.insert(all.end(), room.begin(), room.end());
        return all;
    }();
    return table;
}

namespace {

constexpr float kBoardFoot = 0.9f;  // chalk boards hang this high above the floor

// The texture of a plain furniture box, by what it is made of; null for a plain colour.
const Surface* SurfaceOf(const Furniture& f) {
    static const std::set<std::string> wooden = {"Wardrobe",   "Kitchen table", "Desk",
                                                 "Side table", "Bench",         "Altar"};
    static const std::set<std::string> metal = {"Kitchen counter", "Tool shelf", "Generator", "Sink",
                                                "Washbasins",      "Oven"};
    if (f.name == "Chalk board" || f.name == "Board") return &kBlackboard;
    if (f.id == "MagicLibraryBlocker") return &kBooks;
    if (wooden.contains(f.name) || f.id.starts_with("KITCHEN_SELF")) return &kWood;
    if (metal.contains(f.name) || f.id == "FRIDGE" || f.id == "StrongBox") return &kMetal;
    return nullptr;
}

// A container made from a prefab: a small holder object that the dealt items' slots hang from,
// with the prefab under it.
void PlacePrefabContainer(Scene& scene, const Furniture& f, const float floorY) {
    scene.Add(
        {.id = f.id, .name = f.name, .at = {f.x, floorY, f.z}, .yaw = f.yaw},
        {Component("BoxCollider",
                   {{"center", Vec(0, 0.1f, 0)}, {"size", Vec(0.05f, 0.05f, 0.05f)}, {"isTrigger", true}})});
    scene.Instance({.id = f.id + "_body", .name = f.prefab, .parent = f.id}, f.prefab);
}

// What the child does with a plain box: takes it, touches it, or nothing.
const char* TagOf(const Furniture& f) {
    if (f.id == "Hammer" || f.id.starts_with("bone")) return "Takeable";
    if (f.id == "Generator" || f.id == "GeneratorLever" || f.id == "Radio" || f.id == "MagicLibrary" ||
        f.id == "Skeleton" || f.id == "StrongBox" || !f.container.empty())
        return "Touchable";
    return nullptr;
}

// A plain box, standing on the floor (a chalk board hangs on the wall), solid unless it is flat,
// and an obstacle to the Nun's paths when it is big enough to matter.
void PlaceBox(Scene& scene, const Furniture& f, const float floorY) {
    const float lift = SurfaceOf(f) == &kBlackboard ? kBoardFoot : 0.0f;
    ordered_json& o =
        scene.Add({.id = f.id, .name = f.name, .at = {f.x, floorY + lift + f.size.y / 2, f.z}, .yaw = f.yaw},
                  {Mesh({.size = f.size, .color = f.color})});
    if (const Surface* surface = SurfaceOf(f)) ApplySurface(o, *surface);
    if (f.id == "BloodDecals") o["components"][0]["fields"]["mesh"] = "Sphere";
    if (f.id == "Skeleton") {  // its figure hangs on the spine; the box stays its collider
        o["components"][0]["fields"]["mesh"] = "Cylinder";
        o["components"][0]["fields"]["size"] = Vec(0.05f, 1.0f, 0.05f);
        o["components"][0]["fields"]["color"] = Vec(0.8f, 0.77f, 0.68f);
    }
    const bool flat = f.size.y < 0.05f;
    if (!flat) o["components"].push_back(BoxCollider({f.size}));
    if (f.size.y > 0.5f && f.size.x * f.size.z > 0.2f && f.id != "MagicLibraryBlocker")  // it moves
        o["components"].push_back(Component("NavMeshSource", {{"size", Vec(f.size)}}));
    if (const char* tag = TagOf(f)) o["tag"] = tag;
    if (f.id == "MagicLibraryBlocker")
        o["components"].push_back(Component("Rigidbody", {{"mass", 15}, {"isKinematic", true}}));
}

}  // namespace

void PlaceFurniture(Scene& scene, const Furniture& f) {
    if (f.id == "Mannequin") return;  // it hangs: AddPuzzleObjects builds it
    const float floorY = FloorY(RoomById(f.room)->floor);
    if (f.prefab.empty())
        PlaceBox(scene, f, floorY);
    else if (f.container.empty())
        scene.Instance({.id = f.id, .name = f.name, .at = {f.x, floorY, f.z}, .yaw = f.yaw}, f.prefab);
    else
        PlacePrefabContainer(scene, f, floorY);
    if (!f.container.empty()) AddSlots(scene, f);
}

}  // namespace schoolgen
