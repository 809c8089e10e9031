#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolTables.h"

// The clips of the school's machines and of the two cinematics. Positions and rotations are local
// to the animated object's parent, which for every root object here is the world.
namespace schoolgen {
namespace {

using Key = ClipKey;
using Clip = ClipFile;

constexpr float kDegrees = 3.14159265f / 180.0f;

// The cage sinks from the upper stop to the lower one: the brake lets go with a drop and a catch,
// the cage runs down, overshoots a little and settles. Played backwards it rises.
Clip GoDown() {
    const float x = kElevatorX, z = kElevatorZ, top = kCageUpperY, bottom = kCageLowerY;
    Clip c(6.0f, "Once");
    c.Move("", {{0, x, top, z},
                {0.12f, x, top - 0.06f, z},
                {0.28f, x, top - 0.02f, z},
                {0.6f, x, top - 0.1f, z},
                {5.2f, x, bottom + 0.1f, z},
                {5.5f, x, bottom - 0.03f, z},
                {5.75f, x, bottom + 0.02f, z},
                {6.0f, x, bottom, z}});
    c.Rotate("", {{0, 0, 0, 0},
                  {0.12f, 0.8f, 0, -0.6f},
                  {0.28f, -0.4f, 0, 0.3f},
                  {0.6f, 0, 0, 0},
                  {5.5f, 0, 0, 0},
                  {5.62f, -0.5f, 0, 0.4f},
                  {6.0f, 0, 0, 0}});
    return c;
}

// The exit: the bar of the lock turns down with a clunk, then the leaf pops and swings ajar
// outwards about its hinge at the south edge of the doorway.
Clip Unlock() {
    Clip c(2.8f, "Once");
    c.Rotate("ExitLock/ExitBar", {{0, 0, 0, 0}, {0.2f, 0, 0, 0}, {0.65f, 0, 0, -96}, {0.8f, 0, 0, -90}});
    const float hingeZ = kExitZ - kExitWidth / 2, half = kExitWidth / 2;
    const std::vector<std::pair<float, float>> swing = {{0, 0},      {0.9f, 0},  {1.0f, 4},  {1.15f, 3},
                                                        {1.4f, 12},  {1.7f, 24}, {2.0f, 34}, {2.3f, 41},
                                                        {2.55f, 44}, {2.8f, 43}};
    std::vector<Key> position, rotation;
    for (const auto& [t, yaw] : swing) {
        position.push_back({t, kExitX + half * std::sin(yaw * kDegrees), kDoorHeight / 2,
                            hingeZ + half * std::cos(yaw * kDegrees)});
        rotation.push_back({t, 0, yaw, 0});
    }
    c.Move("", position).Rotate("", rotation);
    return c;
}

// The roller shutter goes up in fits: it jerks, stalls, slips back and catches again.
Clip ShutterOpen() {
    const float x = kShutterX, z = kShutterZ, y0 = kShutterClosedY, y1 = kShutterOpenY;
    const float rise = y1 - y0;
    Clip c(3.3f, "Once");
    c.Move("", {{0, x, y0, z},
                {0.3f, x, y0 + rise * 0.08f, z},
                {0.42f, x, y0 + rise * 0.06f, z},
                {0.85f, x, y0 + rise * 0.2f, z},
                {1.2f, x, y0 + rise * 0.2f, z},
                {1.32f, x, y0 + rise * 0.17f, z},
                {1.8f, x, y0 + rise * 0.45f, z},
                {2.0f, x, y0 + rise * 0.47f, z},
                {2.12f, x, y0 + rise * 0.45f, z},
                {3.0f, x, y0 + rise * 0.96f, z},
                {3.3f, x, y1, z}});
    c.Rotate("", {{0, 0, 0, 0},
                  {0.3f, 0, 0, 0.6f},
                  {0.42f, 0, 0, -0.5f},
                  {0.85f, 0, 0, 0},
                  {1.32f, 0, 0, 0.5f},
                  {1.5f, 0, 0, 0},
                  {2.12f, 0, 0, -0.4f},
                  {2.3f, 0, 0, 0}});
    return c;
}

// The escape: the child runs out through the exit ajar, across the yard, slows, turns and the
// camera rises to look back at the dark school.
Clip CompleteGame() {
    Clip c(9.0f, "ClampForever");
    c.Move("", {{0, kEscapeStartX, kEscapeStartY, kEscapeStartZ},
                {0.6f, 44.3f, 1.3f, 5.35f},
                {1.1f, 45.0f, 1.38f, 5.72f},
                {1.6f, 46.2f, 1.3f, 6.2f},
                {2.2f, 48.0f, 1.38f, 6.6f},
                {2.8f, 50.0f, 1.3f, 6.5f},
                {3.4f, 52.0f, 1.38f, 6.2f},
                {4.2f, 54.5f, 1.6f, 5.8f},
                {5.4f, 57.0f, 2.6f, 5.4f},
                {6.8f, 59.0f, 4.4f, 5.0f},
                {8.2f, 60.5f, 5.8f, 5.0f},
                {9.0f, 61.0f, 6.2f, 5.0f}});
    c.Rotate("", {{0, 0, kEscapeStartYaw, 0},
                  {0.6f, 3, 82, 1},
                  {1.1f, 0, 72, -1},
                  {1.6f, 3, 76, 1},
                  {2.2f, 0, 88, -1},
                  {2.8f, 3, 95, 1},
                  {3.4f, 0, 98, 0},
                  {4.2f, 2, 112, 0},
                  {5.4f, 6, 185, 0},
                  {6.8f, 12, 250, 0},
                  {8.2f, 15, 267, 0},
                  {9.0f, 16, 270, 0}});
    c.Event(0.3f, "StartRunning");
    return c;
}

// The game-over shot, seen by the child lying on the ritual room's floor. The camera hangs from its
// carrier looking along the carrier's up axis, so a gaze of (pitch, yaw) is the carrier's rotation
// (-90 - pitch, yaw + 180, 0).
struct Gaze {
    float time;
    Vec3 from;
    float pitch, yaw;
};
const std::vector<Gaze>& GameOverGazes() {
    constexpr float y = kFloor2;
    static const std::vector<Gaze> gazes = {
        {.time = 0, .from = {kLyingX + 0.3f, y + 0.8f, kLyingZ + 0.15f}, .pitch = 25, .yaw = 40},
        {.time = 0.5f, .from = {kLyingX + 0.1f, y + 0.4f, kLyingZ + 0.05f}, .pitch = -10, .yaw = 36},
        {.time = 0.8f, .from = {kLyingX, y + 0.12f, kLyingZ}, .pitch = -55, .yaw = 45},
        {.time = 1.0f, .from = {kLyingX, y + 0.16f, kLyingZ}, .pitch = -50, .yaw = 44},
        {.time = 1.2f, .from = {kLyingX, y + 0.13f, kLyingZ}, .pitch = -53, .yaw = 45},
        {.time = 4.0f, .from = {kLyingX, y + 0.14f, kLyingZ + 0.02f}, .pitch = -49, .yaw = 41},
        {.time = 6.0f, .from = {kLyingX + 0.02f, y + 0.13f, kLyingZ + 0.05f}, .pitch = -45, .yaw = 44},
        {.time = 8.0f, .from = {kLyingX + 0.02f, y + 0.14f, kLyingZ + 0.07f}, .pitch = -42, .yaw = 46},
    };
    return gazes;
}

Clip CarrierMotion(Clip c, const std::string& path) {
    std::vector<Key> position, rotation;
    for (const Gaze& l : GameOverGazes()) {
        position.push_back({l.time, l.from.x, l.from.y, l.from.z});
        rotation.push_back({l.time, -90 - l.pitch, l.yaw + 180, 0});
    }
    return c.Move(path, position).Rotate(path, rotation);
}

// The body hits the floor as the camera lands; later the Nun's mask comes off.
Clip GameOverEvents(Clip c) {
    return c.Event(0.8f, "HitGround").Event(5.5f, "EnableMask");
}

// The whole scene: the camera's fall and stare, and the lamp over the child swinging on its cord.
Clip GameOver() {
    Clip c = CarrierMotion(Clip(8.0f, "ClampForever"), "gameover1AnimationParent");
    std::vector<Key> swing;
    for (int i = 0; i <= 16; ++i) {
        const float t = 0.5f * static_cast<float>(i);
        const float fade = 1.0f - 0.04f * static_cast<float>(i);  // it slowly loses its swing
        swing.push_back({t, 18 * fade * std::sin(t * 2.2f), 0, 9 * fade * std::sin(t * 1.3f + 0.7f)});
    }
    c.Rotate("swing_lamp", swing);
    return GameOverEvents(c);
}

}  // namespace

const std::vector<WorldClip>& WorldClips() {
    static const std::vector<WorldClip> clips = {
        {.object = "ElevatorCage", .name = "go_down", .file = "clips/elevator_go_down.json"},
        {.object = "ExitDoor", .name = "unlock", .file = "clips/exit_unlock.json"},
        {.object = "EntranceShutter", .name = "persiana_open", .file = "clips/entrance_shutter_open.json"},
        {.object = "cinematic_camera", .name = "complete_game_01", .file = "clips/complete_game_01.json"},
        {.object = "game_over_scene", .name = "game_over_01", .file = "clips/game_over_01.json"},
        {.object = "gameover1AnimationParent",
         .name = "game_over_01_camera",
         .file = "clips/game_over_01_camera.json"},
    };
    return clips;
}

std::map<std::string, ordered_json> WorldClipFiles() {
    const std::map<std::string, Clip> byName = {
        {"go_down", GoDown()},
        {"unlock", Unlock()},
        {"persiana_open", ShutterOpen()},
        {"complete_game_01", CompleteGame()},
        {"game_over_01", GameOver()},
        {"game_over_01_camera", GameOverEvents(CarrierMotion(Clip(8.0f, "ClampForever"), ""))},
    };
    std::map<std::string, ordered_json> files;
    for (const WorldClip& clip : WorldClips())
        files[clip.file] = byName.at(clip.name).json();
    return files;
}

// Every object that plays a clip of WorldClips gets an Animation holding its clips; nothing plays
// until game code asks.
void AddClipPlayers(Scene& scene) {
    for (ordered_json& object : scene.objects_) {
        ordered_json clips = ordered_json::array();
        std::string first;
        for (const WorldClip& clip : WorldClips()) {
            if (clip.object != object["id"]) continue;
            if (first.empty()) first = clip.name;
            clips.push_back({{"name", clip.name}, {"file", clip.file}});
        }
        if (clips.empty()) continue;
        object["components"].push_back(
            Component("Animation", {{"clips", clips}, {"clip", first}, {"playAutomatically", false}}));
    }
}

}  // namespace schoolgen
