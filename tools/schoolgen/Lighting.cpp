#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

// The school's lamps: how many hang in each room, their tints, the failing tubes, and their prefabs.
namespace schoolgen {
namespace {

// Rooms whose lamps are not the plain warm or cold tube: the kitchens' and baths' pale
// fluorescents, the heads' yellow bulb, the nuns' dim rose and the ritual room's red. The
// intensity is 0 where the prefab's own stays.
struct LampTint {
    float r, g, b;
    double intensity;
};
std::optional<LampTint> LampTintOf(const Room& room) {
    if (room.id.starts_with("kitchen")) return LampTint{0.82f, 0.92f, 0.78f, 2.4};
    if (room.id.starts_with("bath")) return LampTint{0.62f, 0.88f, 0.84f, 0};
    if (room.id == "heads_room") return LampTint{1.0f, 0.82f, 0.48f, 2.4};
    if (room.id == "nun_room1") return LampTint{0.95f, 0.62f, 0.66f, 2.3};
    if (room.id == "ritual_room") return LampTint{1.0f, 0.52f, 0.38f, 3.0};
    if (room.id == "gym") return LampTint{0.92f, 0.86f, 0.7f, 0};
    if (room.id == "main_entrance_room") return LampTint{1.0f, 0.8f, 0.56f, 3.8};
    return std::nullopt;
}

// The few tubes that are failing: over the baths and the hole, and one in each of three corridors.
bool Failing(const Room& room, const int index, const int count) {
    if (room.id == "baths" || room.id == "hole_room") return true;
    if (room.id == "start_room_pasillo" || room.id == "nuns_rooms_pasillo") return index == count - 1;
    if (room.id == "floor1_pass2") return index == 1;
    return false;
}

}  // namespace

void HangLamps(Scene& scene, const Room& room) {
    const Rect r = room.area;
    const float y = FloorY(room.floor) + room.height - 0.08f;
    const float w = r.x1 - r.x0, d = r.z1 - r.z0;
    const int count = std::max(1, static_cast<int>(std::round(std::max(w, d) / 7.0f)));
    const int rows = std::min(w, d) > 8 ? 2 : 1;  // the gym gets two rows
    for (int i = 0; i < count * rows; ++i) {
        const float t = (static_cast<float>(i % count) + 0.5f) / static_cast<float>(count);
        const float u = (static_cast<float>(i / count) + 0.5f) / static_cast<float>(rows);
        const float x = w >= d ? r.x0 + w * t : r.x0 + w * u;
        const float z = w >= d ? r.z0 + d * u : r.z0 + d * t;
        ordered_json& lamp = scene.Add({.id = scene.Unique("lamp_" + room.id),
                                        .name = room.warmLight ? "Lamp warm" : "Lamp cold",
                                        .at = {x, 0, z}});
        lamp.erase("components");
        lamp["prefab"] = room.warmLight                   ? "school_lamp_warm"
                         : Failing(room, i, count * rows) ? "school_lamp_failing"
                                                          : "school_lamp_cold";
        lamp["transform"]["position"] = Vec(x, y, z);
        if (room.id == "start_room_loft") {
            lamp["overrides"] = {
                {"light", {{"components", {{"Light", {{"intensity", 0.6}, {"range", 3}}}}}}}};
        } else if (const std::optional<LampTint> tint = LampTintOf(room)) {
            ordered_json light = {{"color", Vec(tint->r, tint->g, tint->b)}};
            if (tint->intensity > 0) light["intensity"] = tint->intensity;
            lamp["overrides"] = {{"light", {{"components", {{"Light", light}}}}}};
        }
    }
}

void AddLampPrefabs(std::map<std::string, ordered_json>& prefabs) {
    // lamps: a shade that glows and the light under it
    for (const bool warm : {true, false}) {
        const ordered_json color = warm ? Vec(1.0f, 0.77f, 0.5f) : Vec(0.62f, 0.78f, 1.0f);
        ordered_json shade = Mesh({.size = {0.5f, 0.06f, 0.5f}, .color = {0.1f, 0.1f, 0.1f}});
        shade["fields"]["emission"] = warm ? Vec(0.9f, 0.65f, 0.35f) : Vec(0.55f, 0.7f, 0.9f);
        ordered_json light = Component(
            "Light", {{"type", "Point"}, {"color", color}, {"intensity", warm ? 3.0 : 2.5}, {"range", 6.5}});
        prefabs[warm ? "school_lamp_warm" : "school_lamp_cold"] = Prefab({
            Obj("root", "Lamp", nullptr, "", {shade}),
            Obj("light", "Light", Vec(0, -0.25f, 0), "root", {light}),
        });
        if (!warm)  // the same tube, failing
            prefabs["school_lamp_failing"] = Prefab({
                Obj("root", "Lamp", nullptr, "", {shade, Component("LampFlicker")}),
                Obj("light", "Light", Vec(0, -0.25f, 0), "root", {light}),
            });
    }
}

}  // namespace schoolgen
