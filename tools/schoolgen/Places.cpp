#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

// Each room's place markers, where the Nun goes and looks around, and its viewpoint.
namespace schoolgen {

void MarkPlace(Scene& scene, const Room& room) {
    const Rect r = room.area;
    const float y = FloorY(room.floor);
    const float cx = (r.x0 + r.x1) / 2, cz = (r.z0 + r.z1) / 2;
    ordered_json fields;
    fields["place"] = room.place;
    fields["type"] = room.type;
    fields["isCenter"] = true;
    if (room.gated) fields["needSchoolOpened"] = true;
    float mx = cx, mz = cz;
    if (room.id == "stairs_zone_floor2" || room.id == "stairs_zone_floor1") mx = 18.8f, mz = 17;
    if (room.id == "hole_room") mx = 20.5f, mz = 11;
    if (room.id == "gym") mx = 29, mz = 8;
    if (room.id == "kitchen_big") mx = 13, mz = 14;
    if (room.id == "heads_room") mx = 13.2f, mz = 7.8f;
    ordered_json& centre = scene.Add({.id = "place_" + room.id, .name = room.place, .at = {mx, y, mz}});
    centre["components"].push_back(Component("PositionBehaviour", fields));
    // two more markers towards the corners, where the Nun looks around
    const float ix = std::min(1.2f, (r.x1 - r.x0) / 4), iz = std::min(1.2f, (r.z1 - r.z0) / 4);
    const float corners[2][2] = {{r.x0 + ix + 0.3f, r.z0 + iz + 0.3f}, {r.x1 - ix - 0.3f, r.z1 - iz - 0.3f}};
    for (int i = 0; i < 2; ++i) {
        float px = corners[i][0], pz = corners[i][1];
        if (room.id.starts_with("stairs_zone")) px = 18.6f;
        ordered_json& m = scene.Add(
            {.id = "place_" + room.id + "_" + std::to_string(i + 1), .name = room.place, .at = {px, y, pz}});
        m["components"].push_back(Component("PositionBehaviour", {{"place", room.place}}));
    }
    // the viewpoint: from a corner near the entrance, over the room
    // the viewpoint: just inside the room's first door, looking in towards the far side
    float vx = r.x0 + 0.6f, vz = r.z0 + 0.6f;
    for (const Opening& o : Openings()) {
        if (o.floor != room.floor || o.kind == OpeningKind::Window || o.kind == OpeningKind::Crawl) continue;
        const bool onX = std::fabs(o.z - r.z0) < 0.01f || std::fabs(o.z - r.z1) < 0.01f;
        const bool onZ = std::fabs(o.x - r.x0) < 0.01f || std::fabs(o.x - r.x1) < 0.01f;
        if (onX && o.x > r.x0 && o.x < r.x1) {
            vx = o.x, vz = std::fabs(o.z - r.z0) < 0.01f ? r.z0 + 0.5f : r.z1 - 0.5f;
            break;
        }
        if (onZ && o.z > r.z0 && o.z < r.z1) {
            vz = o.z, vx = std::fabs(o.x - r.x0) < 0.01f ? r.x0 + 0.5f : r.x1 - 0.5f;
            break;
        }
    }
    const float fx = cx + (cx - vx) * 0.6f, fz = cz + (cz - vz) * 0.6f;
    float yaw = std::atan2(fx - vx, fz - vz) * 180.0f / 3.14159265f;
    if (room.id == "start_room") vx = kSpawnX, vz = kSpawnZ, yaw = kSpawnYaw;
    if (room.id == "stairs_zone_floor1") vx = 17.6f, vz = 12.6f, yaw = 30;
    if (room.id == "stairs_zone_floor2") vx = 17.6f, vz = 21.4f, yaw = 160;
    std::string lower = room.place;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ordered_json& vp = scene.Add({.id = "viewpoint_" + room.id, .name = lower, .at = {vx, y + 1.5f, vz}});
    vp["transform"]["rotation"] = Vec(12, yaw, 0);
    vp["components"].push_back(Component("Viewpoint", {{"viewpointName", lower}}));
}

}  // namespace schoolgen
