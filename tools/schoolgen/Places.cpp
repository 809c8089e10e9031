/*
 * Turns one room of the tables into four scene objects: a centre marker, two corner markers and a
 * viewpoint. Positions are worked out from the room's rectangle and floor, then replaced by fixed
 * coordinates for certain room ids. The viewpoint also searches the shared list of openings for a
 * door to stand at. The three steps pass nothing to each other; they share only the scene and the
 * room.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

// Each room's place markers, where the Nun goes and looks around, and its viewpoint.
namespace schoolgen {

namespace {

// The centre marker, where the Nun goes when she heads for the room: the room's middle, or a spot
// clear of the stairs and the furniture.
void AddCentre(Scene& scene, const Room& room) {
    const Rect r = room.area;
    float x = (r.x0 + r.x1) / 2, z = (r.z0 + r.z1) / 2;
    if (room.id == "stairs_zone_floor2" || room.id == "stairs_zone_floor1") x = 18.8f, z = 17;
    if (room.id == "hole_room") x = 20.5f, z = 11;
    if (room.id == "gym") x = 29, z = 8;
    if (room.id == "kitchen_big") x = 13, z = 14;
    if (room.id == "heads_room") x = 13.2f, z = 7.8f;
    ordered_json fields;
    fields["place"] = room.place;
    fields["type"] = room.type;
    // Only this marker carries the type and the centre flag; the corner markers hold just the
    // place.
    fields["isCenter"] = true;
    if (room.gated) fields["needSchoolOpened"] = true;
    scene.Add({.id = "place_" + room.id, .name = room.place, .at = {x, FloorY(room.floor), z}},
              {Component("PositionBehaviour", fields)});
}

// Two more markers towards the corners, where the Nun looks around.
void AddCorners(Scene& scene, const Room& room) {
    const Rect r = room.area;
    // The inset is a quarter of the side, capped at 1.2, plus 0.3: a side of 8 gives 1.5 from each
    // wall, a side of 2 gives 0.8. Below 1.2 the two markers would swap sides.
    const float ix = std::min(1.2f, (r.x1 - r.x0) / 4), iz = std::min(1.2f, (r.z1 - r.z0) / 4);
    const Rect inside{r.x0 + ix + 0.3f, r.z0 + iz + 0.3f, r.x1 - ix - 0.3f, r.z1 - iz - 0.3f};
    for (int i = 0; i < 2; ++i) {
        float x = i == 0 ? inside.x0 : inside.x1;
        const float z = i == 0 ? inside.z0 : inside.z1;
        // On the stairs both markers share one x and differ only in z.
        if (room.id.starts_with("stairs_zone")) x = 18.6f;
        scene.Add({.id = "place_" + room.id + "_" + std::to_string(i + 1),
                   .name = room.place,
                   .at = {x, FloorY(room.floor), z}},
                  {Component("PositionBehaviour", {{"place", room.place}})});
    }
}

// The viewpoint: just inside the room's first door, looking in towards the far side.
void AddViewpoint(Scene& scene, const Room& room) {
    const Rect r = room.area;
    const float cx = (r.x0 + r.x1) / 2, cz = (r.z0 + r.z1) / 2;
    // Fallback near the low corner, kept when no opening matches.
    float vx = r.x0 + 0.6f, vz = r.z0 + 0.6f;
    for (const Opening& o : Openings()) {
        if (o.floor != room.floor || o.kind == OpeningKind::Window || o.kind == OpeningKind::Crawl) continue;
        const bool onX = std::fabs(o.z - r.z0) < 0.01f || std::fabs(o.z - r.z1) < 0.01f;
        const bool onZ = std::fabs(o.x - r.x0) < 0.01f || std::fabs(o.x - r.x1) < 0.01f;
        // Strictly between the corners, so an opening at a wall's very end does not count. The
        // first match in table order wins.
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
    // Measured from +z towards +x: a door in the middle of the z0 wall gives 0, one in the middle
    // of the x0 wall gives 90.
    float yaw = std::atan2(fx - vx, fz - vz) * 180.0f / 3.14159265f;
    // These overrides must follow the yaw calculation, which would otherwise overwrite theirs.
    if (room.id == "start_room") vx = kSpawnX, vz = kSpawnZ, yaw = kSpawnYaw;
    if (room.id == "stairs_zone_floor1") vx = 17.6f, vz = 12.6f, yaw = 30;
    if (room.id == "stairs_zone_floor2") vx = 17.6f, vz = 21.4f, yaw = 160;
    std::string lower = room.place;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ordered_json& vp =
        scene.Add({.id = "viewpoint_" + room.id, .name = lower, .at = {vx, FloorY(room.floor) + 1.5f, vz}});
    vp["transform"]["rotation"] = Vec(12, yaw, 0);
    vp["components"].push_back(Component("Viewpoint", {{"viewpointName", lower}}));
}

}  // namespace

// Ids are built from the room's id, so a second call for the same room would repeat them.
void MarkPlace(Scene& scene, const Room& room) {
    AddCentre(scene, room);
    AddCorners(scene, room);
    AddViewpoint(scene, room);
}

}  // namespace schoolgen
