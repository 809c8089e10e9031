#include <string>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

// What the school sounds like when nothing happens in it: the room tone of the empty building
// everywhere, the wind at every window, a tap dripping in the washroom, and the creaks, ticks and
// knocks the soundscape plays somewhere in the building now and then. The failing tubes hum in
// their own prefab (Lighting.cpp). All of it stays well under her steps five metres away.
namespace schoolgen {
namespace {

constexpr double kRoomToneVolume = 0.04;
constexpr double kWindVolume = 0.09;
constexpr double kDripVolume = 0.15;

// The mix holds a source at its farthest distance's loudness beyond it, so the loops' farthest
// distance lies past the whole school: they fade with distance all the way across it.
constexpr double kAcrossTheSchool = 60;

ordered_json Loop(const std::string& clip, const double volume, const double near) {
    return Component("AudioSource", {{"clip", "sounds/" + clip + ".wav"},
                                     {"loop", true},
                                     {"volume", volume},
                                     {"spatialBlend", 1.0},
                                     {"minDistance", near},
                                     {"maxDistance", kAcrossTheSchool}});
}

// the distant sounds, each at the volume it is played at from a few metres
ordered_json DistantSounds() {
    const struct {
        const char* name;
        double volume;
    } sounds[] = {{"creak_1", 0.55}, {"creak_2", 0.55},    {"creak_3", 0.5},     {"tick_1", 0.6},
                  {"tick_2", 0.55},  {"pipe_knock", 0.45}, {"settle_groan", 0.5}};
    ordered_json rows = ordered_json::array();
    for (const auto& sound : sounds)
        rows.push_back({{"clipName", sound.name},
                        {"volume", sound.volume},
                        {"clip", std::string("sounds/") + sound.name + ".wav"}});
    return rows;
}

}  // namespace

void AddSoundscape(Scene& scene) {
    ordered_json loops = ordered_json::array();
    int window = 0;
    for (const Opening& o : Openings()) {
        if (o.kind != OpeningKind::Window) continue;
        const std::string id = "wind_" + o.id;
        // three winds, so that two windows in earshot never sound alike
        scene.Add({.id = id, .name = "Wind", .at = {o.x, FloorY(o.floor) + 1.6f, o.z}},
                  {Loop("wind_" + std::to_string(window++ % 3 + 1), kWindVolume, 1.5)});
        loops.push_back(ObjectRef(id, "AudioSource"));
    }
    scene.Add({.id = "washroom_drips", .name = "Dripping tap", .at = {6.3f, 0.95f, 6.0f}},
              {Loop("drips", kDripVolume, 0.5)});
    loops.push_back(ObjectRef("washroom_drips", "AudioSource"));
    scene.Add(
        {.id = "soundscape", .name = "Soundscape"},
        {Component("AudioSource",
                   {{"clip", "sounds/room_tone.wav"}, {"loop", true}, {"volume", kRoomToneVolume}}),
         Component("SoundscapeManager", {{"roomTone", ObjectRef("soundscape", "AudioSource")},
                                         {"loops", loops},
                                         {"distantSounds", DistantSounds()},
                                         {"minInterval", 6.0},
                                         {"maxInterval", 16.0},
                                         {"minDistance", 7.0},
                                         {"maxDistance", 15.0},
                                         {"heightSpread", 2.5},
                                         {"buildingMin", Vec(0, 0.3f, 0)},
                                         {"buildingMax", Vec(kExitX, kFloor2 + kRoomHeight - 0.3f, 26)}})});
}

}  // namespace schoolgen
