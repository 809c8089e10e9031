// schoolgen: writes the school: content/scenes/school.json, the school_* prefabs, the clips of its
// machines, cinematics and camera, content/school/map.png and the Nun (content/prefabs/nun.json,
// content/clips/nun_*.json). The rooms and openings are the tables of School.cpp, the furniture is
// the table of Furniture.cpp, and SchoolParts.h lists the other parts and the files they live in.
//
//   schoolgen --content DIR [--check] | --dealing
//
// With --check nothing is written; the exit status is 1 when a committed file differs. --dealing
// prints which container takes which items.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"
#include "tools/schoolgen/TopView.h"

namespace schoolgen {
namespace {

void Managers(Scene& scene) {
    ordered_json& school = scene.Add({.id = "school", .name = "School"});
    ordered_json positions;
    positions["ritualPositions"] = ordered_json::array();
    for (int i = 0; i < 3; ++i)
        positions["ritualPositions"].push_back(
            {{"position", {{"object", "RitualPosition_" + std::to_string(i + 1)}}}});
    school["components"].push_back(Component("ProgressManager"));
    school["components"].push_back(Component("PositionsController", positions));
    ordered_json& cam = scene.Add(
        {.id = "main_camera", .name = "Main camera", .at = {kSpawnX, 1.35f, kSpawnZ}, .yaw = kSpawnYaw},
        {Component("Camera", {{"fieldOfView", 62},
                              {"nearClipPlane", 0.05},
                              {"farClipPlane", 30},
                              {"clearColor", Vec(0.01f, 0.012f, 0.02f)}})});
    cam["tag"] = "MainCamera";
}

ordered_json Settings() {
    ordered_json s;
    s["render"] = {{"ambientLight", Vec(0.045f, 0.05f, 0.068f)},
                   {"fog", true},
                   {"fogMode", "ExponentialSquared"},
                   {"fogColor", Vec(0.01f, 0.012f, 0.02f)},
                   {"fogDensity", 0.075}};
    s["navigation"] = {{"agentRadius", 0.3}, {"agentHeight", 1.8}, {"agentClimb", 0.35},
                       {"agentSlope", 45},   {"cellSize", 0.1},    {"tileSize", 64}};
    return s;
}

ordered_json BuildScene() {
    Scene scene;
    Managers(scene);
    for (const Room& room : Rooms())
        BuildRoom(scene, room);
    BuildStairs(scene);
    for (const Room& room : Rooms())
        HangLamps(scene, room);
    for (const Room& room : Rooms())
        if (!room.place.empty()) MarkPlace(scene, room);
    for (const Opening& o : Openings())
        BuildOpening(scene, o);
    for (const Furniture& f : FurnitureTable())
        PlaceFurniture(scene, f);
    AddPuzzleObjects(scene);
    AddCinematicSets(scene);
    DressGroundFloor(scene);
    DressUpperFloor(scene);
    AddOutside(scene);
    AddClipPlayers(scene);
    AddPlayer(scene);
    AddRig(scene);
    AddHud(scene);
    WireOpenables(scene);
    AddNun(scene);
    AddEndings(scene);
    ordered_json doc;
    doc["settings"] = Settings();
    doc["objects"] = std::move(scene.objects_);
    return doc;
}

std::string Dump(const ordered_json& j) {
    // one object per line keeps the committed file readable and its diffs small
    std::string s = "{\n";
    bool first = true;
    for (const auto& [key, value] : j.items()) {
        if (!first) s += ",\n";
        first = false;
        if (key == "objects") {
            s += "  \"objects\": [\n";
            for (std::size_t i = 0; i < value.size(); ++i)
                s += "    " + value[i].dump() + (i + 1 < value.size() ? ",\n" : "\n");
            s += "  ]";
        } else {
            s += "  \"" + key + "\": " + value.dump();
        }
    }
    return s + "\n}\n";
}

}  // namespace
}  // namespace schoolgen

int main(int argc, char** argv) {
    using namespace schoolgen;
    std::filesystem::path content;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--content" && i + 1 < argc)
            content = argv[++i];
        else if (a == "--check")
            check = true;
        else if (a == "--dealing") {
            std::cout << DealingTable();
            return 0;
        } else {
            std::cerr << "usage: schoolgen --content DIR [--check] | --dealing\n";
            return 2;
        }
    }
    if (content.empty()) {
        std::cerr << "usage: schoolgen --content DIR [--check]\n";
        return 2;
    }
    if (!CheckDealing(std::cerr)) return 1;
    std::map<std::filesystem::path, std::string> files;
    files[content / "scenes" / "school.json"] = Dump(BuildScene());
    for (const auto& [name, prefab] : Prefabs())
        files[content / "prefabs" / (name + ".json")] = Dump(prefab);
    for (const auto& [name, file] : NunFiles())
        files[content / name] = Dump(file);
    for (const auto& [name, file] : RigFiles())
        files[content / name] = Dump(file);
    for (const auto& [name, file] : WorldClipFiles())
        files[content / name] = Dump(file);
    bool same = true;
    for (const auto& [path, text] : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream old;
        old << in.rdbuf();
        if (old.str() == text) continue;
        if (check) {
            std::cerr << "schoolgen: " << path.string() << " differs from what the tables make\n";
            same = false;
            continue;
        }
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    if (!check) {
        std::vector<MapRoom> rooms;
        for (const Room& r : Rooms())
            rooms.push_back({r.floor, r.area.x0, r.area.z0, r.area.x1, r.area.z1,
                             r.place.empty() ? r.id : r.place, r.gated});
        std::vector<MapMark> marks;
        for (const Opening& o : Openings())
            marks.push_back({o.floor, o.x, o.z, o.id, static_cast<int>(o.kind)});
        for (const Furniture& f : FurnitureTable()) {
            const Room* room = RoomById(f.room);
            const bool interesting = !f.container.empty() || f.prefab == "school_bed" || f.name == f.id;
            if (interesting) marks.push_back({room->floor, f.x, f.z, f.id, f.container.empty() ? 10 : 11});
        }
        marks.push_back({1, 12.3f, 25.2f, "Elevator", 12});
        marks.push_back({0, 12.3f, 25.2f, "Elevator", 12});
        marks.push_back({0, 3.6f, 23.8f, "TrapDoor", 12});
        marks.push_back({1, 30, 10, "PrayZone", 12});
        marks.push_back({1, 19.5f, 8.5f, "Hole", 12});
        marks.push_back({0, 16.5f, 5.5f, "Chain", 12});
        marks.push_back({0, kSpawnX, kSpawnZ, "PlayerStart", 12});
        marks.push_back({0, 21.2f, 12.6f, "Stairs (foot, up to the north)", 12});
        marks.push_back({1, 21.2f, 20.2f, "Stairs (top)", 12});
        marks.push_back({1, 3.6f, 23.8f, "TrapDoor (from below)", 12});
        WriteTopView(content / "school" / "map.png", rooms, marks);
    }
    return same ? 0 : 1;
}
