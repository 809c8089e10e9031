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
    Rgb color;
    double intensity = 0;
};
std::optional<LampTint> LampTintOf(const Room& room) {
    if (room.id.starts_with("kitchen")) return LampTint{.color = {0.82f, 0.92f, 0.78f}, .intensity = 2.4};
    // the washroom's tube a sickly yellow, and each toilet lit its own way: a weak cold tube, a
    // green one, a bare warm bulb
    if (room.id == "baths") return LampTint{.color = {0.82f, 0.84f, 0.58f}, .intensity = 1.8};
    if (room.id == "bath1") return LampTint{.color = {0.74f, 0.8f, 0.86f}, .intensity = 1.5};
    if (room.id == "bath2") return LampTint{.color = {0.62f, 0.86f, 0.56f}, .intensity = 1.7};
    if (room.id == "bath3") return LampTint{.color = {1.0f, 0.7f, 0.45f}, .intensity = 1.3};
    if (room.id == "heads_room") return LampTint{.color = {1.0f, 0.82f, 0.48f}, .intensity = 2.4};
    if (room.id == "nun_room1") return LampTint{.color = {0.95f, 0.62f, 0.66f}, .intensity = 2.3};
    if (room.id == "ritual_room") return LampTint{.color = {1.0f, 0.52f, 0.38f}, .intensity = 3.0};
    if (room.id == "gym") return LampTint{.color = {0.92f, 0.86f, 0.7f}};
    if (room.id == "main_entrance_room") return LampTint{.color = {1.0f, 0.8f, 0.56f}, .intensity = 3.8};
    return std::nullopt;
}

// The few tubes that are failing: over the baths and the hole, and one in each of three corridors.
bool Failing(const Room& room, const int index, const int count) {
    if (room.id == "baths" || room.id == "hole_room") return true;
    if (room.id == "start_room_pasillo" || room.id == "nuns_rooms_pasillo") return index == count - 1;
    if (room.id == "floor1_pass2") return index == 1;
    return false;
}

// The hum of a failing tube, heard a few metres round it; the starter's ticks come from the same
// place. Its farthest distance lies past the school, so that it keeps fading all the way.
constexpr double kHumVolume = 0.045;
ordered_json TubeSource(const char* clip, const double volume) {
    ordered_json fields = {
        {"spatialBlend", 1.0}, {"minDistance", 1.0}, {"maxDistance", 60.0}, {"volume", volume}};
    if (clip != nullptr) {
        fields["clip"] = clip;
        fields["loop"] = true;
    } else {
        fields["playOnAwake"] = false;
    }
    return Component("AudioSource", fields);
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
        const char* const prefab = room.warmLight                   ? "school_lamp_warm"
                                   : Failing(room, i, count * rows) ? "school_lamp_failing"
                                                                    : "school_lamp_cold";
        ordered_json& lamp = scene.Instance({.id = scene.Unique("lamp_" + room.id),
                                             .name = room.warmLight ? "Lamp warm" : "Lamp cold",
                                             .at = {x, y, z}},
                                            prefab);
        if (room.id == "start_room_loft") {
            lamp["overrides"] = {
                {"light", {{"components", {{"Light", {{"intensity", 0.6}, {"range", 3}}}}}}}};
        } else if (const std::optional<LampTint> tint = LampTintOf(room)) {
            ordered_json light = {{"color", Vec(tint->color)}};
            if (tint->intensity > 0) light["intensity"] = tint->intensity;
            lamp["overrides"] = {{"light", {{"components", {{"Light", light}}}}}};
        }
    }
}

void AddLampPrefabs(std::map<std::string, ordered_json>& prefabs) {
    // lamps: a shade that glows and the light under it
    for (const bool warm : {true, false}) {
        const ordered_json shade =
            Mesh({.size = {0.5f, 0.06f, 0.5f},
                  .color = {0.1f, 0.1f, 0.1f},
                  .emission = warm ? Rgb{0.9f, 0.65f, 0.35f} : Rgb{0.55f, 0.7f, 0.9f}});
        const ordered_json light =
            PointLight({.color = warm ? Rgb{1.0f, 0.77f, 0.5f} : Rgb{0.68f, 0.8f, 0.98f},
                        .intensity = warm ? 3.0 : 2.5,
                        .range = 6.5});
        prefabs[warm ? "school_lamp_warm" : "school_lamp_cold"] = Prefab({
            PrefabRoot("Lamp", {shade}),
            Obj({.id = "light", .name = "Light", .at = {0, -0.25f, 0}, .components = {light}}),
        });
        if (!warm)  // the same tube, failing: its ballast hums and its starter ticks
            prefabs["school_lamp_failing"] = Prefab({
                PrefabRoot("Lamp",
                           {shade, Component("LampFlicker"), TubeSource("sounds/tube_hum.wav", kHumVolume),
                            Component("TubeHumBehaviour",
                                      {{"volume", kHumVolume},
                                       {"starter", ObjectRef("light")},
                                       {"ticks", {"sounds/tube_tick_1.wav", "sounds/tube_tick_2.wav"}},
                                       {"tickVolume", 0.25}})}),
                Obj({.id = "light",
                     .name = "Light",
                     .at = {0, -0.25f, 0},
                     .components = {light, TubeSource(nullptr, 1.0)}}),
            });
    }
}

}  // namespace schoolgen
