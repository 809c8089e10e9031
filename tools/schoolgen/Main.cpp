// schoolgen: writes the school: content/scenes/school.json, the school_* prefabs, the clips of its
// machines, cinematics and camera, content/school/map.png and the Nun (content/prefabs/nun.json,
// content/clips/nun_*.json). The rooms and openings are the tables of School.cpp, the furniture the
// rows of FurnitureGroundFloor.cpp and FurnitureUpperFloor.cpp; SchoolParts.h lists the other parts
// and the files they live in.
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
    // The positions are referred to by strings, RitualPosition_1 to RitualPosition_3, so the
    // objects need not be in the scene yet; nothing here checks that they turn up.
    positions["ritualPositions"] = ordered_json::array();
    for (int i = 0; i < 3; ++i)
        positions["ritualPositions"].push_back(
            {{"position", {{"object", "RitualPosition_" + std::to_string(i + 1)}}}});
    // The components go in through the reference that Add returned, and all of them before the
    // next Add, so the reference is not held while the scene grows.
    school["components"].push_back(Component("ProgressManager"));
    school["components"].push_back(Component("DayCycle"));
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
    // The fog has the same colour as the main camera's clearColor, so distant walls fade into the
    // background; change the two together. At the far plane of 30 the squared exponential leaves
    // exp(-(0.075 * 30)^2), under one percent of a surface's own colour, which hides the cut.
    s["render"] = {{"ambientLight", Vec(0.045f, 0.05f, 0.068f)},
                   {"fog", true},
                   {"fogMode", "ExponentialSquared"},
                   {"fogColor", Vec(0.01f, 0.012f, 0.02f)},
                   {"fogDensity", 0.075}};
    // The agent's radius is three cells of cellSize, so a coarser cell also makes the clearance
    // along walls and in doorways coarser.
    s["navigation"] = {{"agentRadius", 0.3}, {"agentHeight", 1.8}, {"agentClimb", 0.35},
                       {"agentSlope", 45},   {"cellSize", 0.1},    {"tileSize", 64}};
    return s;
}

// Passes one scene through all the steps, from the rooms' shells to the wiring. The order is part
// of the result: objects and the ids made by Scene::Unique depend on what was added before, so
// moving a step can change the file even if the school looks the same, and --check would then
// report it.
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
    AddSoundscape(scene);
    AddWayfinding(scene);
    AddPlayer(scene);
    AddRig(scene);
    AddHud(scene);
    AddGuests(scene);
    WireOpenables(scene);
    FurnishRooms(scene);
    AddNun(scene);
    AddEndings(scene);
    WirePuzzles(scene);
    AddDoll(scene);
    WireElevator(scene);
    ordered_json doc;
    doc["settings"] = Settings();
    // Moving the objects out empties the scene, so this must stay after the last step that adds or
    // wires something.
    doc["objects"] = std::move(scene.objects_);
    return doc;
}

// The text must be the same for the same JSON, because main compares it with the file on disk byte
// for byte. Keys keep their insertion order, since the type is ordered_json.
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
            // Values are escaped by dump(), but the key is put between quotes as it is, so
            // top-level keys must be plain words without quotes or backslashes.
            s += "  \"" + key + "\": " + value.dump();
        }
    }
    return s + "\n}\n";
}

// The top view: every room, and a mark for each opening, each piece of furniture the game looks up
// or the child hides under or finds things in, and each puzzle. False when it cannot be written.
bool WriteMap(const std::filesystem::path& file) {
    std::vector<MapRoom> rooms;
    for (const Room& r : Rooms())
        rooms.push_back({.floor = r.floor,
                         .x0 = r.area.x0,
                         .z0 = r.area.z0,
                         .x1 = r.area.x1,
                         .z1 = r.area.z1,
                         .label = r.place.empty() ? r.id : r.place,
                         .gated = r.gated});
    std::vector<MapMark> marks;
    for (const Opening& o : Openings())
        marks.push_back({.floor = o.floor,
                         .x = o.x,
                         .z = o.z,
                         .label = o.id,
                         .kind = o.kind == OpeningKind::Arch ? MarkKind::Arch : MarkKind::Opening});
    for (const Furniture& f : FurnitureTable()) {
        // A row whose name equals its id counts as one the game looks up; other rows need a
        // container or must be beds.
        const bool interesting = !f.container.empty() || f.prefab == "school_bed" || f.name == f.id;
        if (!interesting) continue;
        // A furniture row has no floor of its own, so it takes its room's; `f.room` must therefore
        // be the id of a known room. A bed that is also a container is marked as a container.
        marks.push_back({.floor = RoomById(f.room)->floor,
                         .x = f.x,
                         .z = f.z,
                         .label = f.id,
                         .kind = f.container.empty() ? MarkKind::Furniture : MarkKind::Container});
    }
    struct Puzzle {
        int floor;
        float x, z;
        const char* label;
    };
    // Things that reach through both storeys are listed once for each floor, at the same x and z.
    // The stairs' coordinates are typed in here, so a change to the stairs has to be repeated in
    // these rows.
    const Puzzle puzzles[] = {
        {.floor = 1, .x = kElevatorX, .z = kElevatorZ, .label = "Elevator"},
        {.floor = 0, .x = kElevatorX, .z = kElevatorZ, .label = "Elevator"},
        {.floor = 1, .x = kTrapDoorX, .z = kTrapDoorZ, .label = "TrapDoor"},
        {.floor = 1, .x = kPrayZoneX, .z = kPrayZoneZ, .label = "PrayZone"},
        {.floor = 1, .x = kHoleX, .z = kHoleZ, .label = "Hole"},
        {.floor = 0, .x = kChainX, .z = kChainZ, .label = "Chain"},
        {.floor = 0, .x = kSpawnX, .z = kSpawnZ, .label = "PlayerStart"},
        {.floor = 0, .x = 21.2f, .z = 12.6f, .label = "Stairs (foot, up to the north)"},
        {.floor = 1, .x = 21.2f, .z = 20.2f, .label = "Stairs (top)"},
        {.floor = 0, .x = kTrapDoorX, .z = kTrapDoorZ, .label = "TrapDoor (overhead)"},
    };
    for (const Puzzle& p : puzzles)
        marks.push_back({.floor = p.floor, .x = p.x, .z = p.z, .label = p.label, .kind = MarkKind::Puzzle});
    return WriteTopView(file, rooms, marks);
}

// The JSON files the generator makes, by their path below the content folder.
std::map<std::filesystem::path, std::string> ContentFiles() {
    // Being a map, it hands the files to main sorted by path, so messages come in a steady order.
    // Two sources giving the same path would leave only the later one.
    std::map<std::filesystem::path, std::string> files;
    files["scenes/school.json"] = Dump(BuildScene());
    // Prefabs are keyed by bare name, so "school_lamp_warm" becomes prefabs/school_lamp_warm.json;
    // the three groups after this already use paths below the content folder.
    for (const auto& [name, prefab] : Prefabs())
        files["prefabs/" + name + ".json"] = Dump(prefab);
    for (const auto& [name, file] : NunFiles())
        files[name] = Dump(file);
    for (const auto& [name, file] : RigFiles())
        files[name] = Dump(file);
    for (const auto& [name, file] : WorldClipFiles())
        files[name] = Dump(file);
    return files;
}

// what a file holds, empty when there is none
std::string Read(const std::filesystem::path& path) {
    // Binary mode keeps line endings untranslated, which the comparison in main relies on. A
    // missing file gives an empty text, which differs from any Dump, so it is written or reported
    // like a changed one.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes a file, and the folders it is in; false when that fails.
bool Write(const std::filesystem::path& path, const std::string& text) {
    std::error_code error;
    // The error is not looked at here: if the folder could not be made, opening the file fails and
    // the return value tells.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing flushes the buffer, so a full disk may show only now; the test has to come after it.
    out.close();
    return !out.fail();
}

constexpr const char* kUsage = "usage: schoolgen --content DIR [--check] | --dealing\n";

}  // namespace
}  // namespace schoolgen

// Exit status 0 means done or up to date, 1 a failed dealing check, a difference or a failed
// write, and 2 wrong usage.
int main(int argc, char** argv) {
    using namespace schoolgen;
    std::filesystem::path content;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // A --content with no folder after it matches no branch and ends in the usage message.
        if (a == "--content" && i + 1 < argc)
            content = argv[++i];
        else if (a == "--check")
            check = true;
        else if (a == "--dealing") {
            // Acts as soon as it is read: no content folder is needed, and later arguments are
            // ignored.
            std::cout << DealingTable();
            return 0;
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (content.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    // Comes before anything is generated, so a dealing that fails its check leaves the content
    // folder untouched.
    if (!CheckDealing(std::cerr)) return 1;
    bool ok = true;
    for (const auto& [name, text] : ContentFiles()) {
        const std::filesystem::path path = content / name;
        // Unchanged files are not rewritten, so they keep their modification times.
        if (Read(path) == text) continue;
        if (check) {
            std::cerr << "schoolgen: " << path.string() << " differs from what the tables make\n";
            // The loop goes on after a difference or a failed write, so one run reports them all.
            ok = false;
        } else if (!Write(path, text)) {
            std::cerr << "schoolgen: cannot write " << path.string() << "\n";
            ok = false;
        }
    }
    const std::filesystem::path map = content / "school" / "map.png";
    // The map is not compared with the one on disk: a normal run writes it each time, and --check
    // passes over it.
    if (!check && !WriteMap(map)) {
        std::cerr << "schoolgen: cannot write " << map.string() << "\n";
        ok = false;
    }
    return ok ? 0 : 1;
}
