#include <string>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolTables.h"

// The ends of a game: the sets of the two cinematics (the escape's camera, the laundry closet and
// the game-over scene), the cinematics' manager that plays them, the exit's lock that starts the
// escape with the master key, and the first room's analytics volume.
namespace schoolgen {
namespace {

// The camera of the escape shot, off until the escape.
void AddEscapeCamera(Scene& scene) {
    ordered_json camera = Component("Camera", {{"fieldOfView", 62},
                                               {"nearClipPlane", 0.05},
                                               {"farClipPlane", 80},
                                               {"depth", -1},
                                               {"fog", false},
                                               {"clearColor", Vec(0.01f, 0.012f, 0.02f)}});
    camera["enabled"] = false;
    scene.Add({.id = "cinematic_camera",
               .name = "cinematic_camera",
               .at = {kEscapeStartX, kEscapeStartY, kEscapeStartZ},
               .yaw = kEscapeStartYaw},
              {camera, Component("CinematicaCameraAnimationEvents")});
}

// The laundry door is the ritual room's closet, shut all game: hinged at its west edge, shut at
// yaw 0, a dark hollow behind it.
void AddLaundryCloset(Scene& scene) {
    scene.Add(
        {.id = "laundry_hollow",
         .name = "Closet",
         .at = {kLaundryHingeX + kLaundryWidth / 2, kFloor2 + kDoorHeight / 2 - 0.05f, kLaundryZ + 0.025f}},
        {Mesh({.size = {kLaundryWidth, kDoorHeight - 0.1f, 0.01f}, .color = {0.01f, 0.01f, 0.01f}})});
    scene.Add(
        {.id = "laundryDoor", .name = "laundryDoor", .at = {kLaundryHingeX, kFloor2, kLaundryZ - 0.03f}});
    scene.Add({.id = "laundryDoor_leaf",
               .name = "Leaf",
               .at = {kLaundryWidth / 2, kDoorHeight / 2 - 0.05f, 0},
               .parent = "laundryDoor"},
              {Mesh({.size = {kLaundryWidth - 0.02f, kDoorHeight - 0.12f, 0.04f},
                     .color = {0.3f, 0.24f, 0.2f},
                     .surface = kWood})});
    scene.Add({.id = "laundryDoor_knob",
               .name = "Knob",
               .at = {kLaundryWidth - 0.1f, 1.0f, -0.04f},
               .parent = "laundryDoor"},
              {Mesh({.mesh = "Sphere", .size = {0.05f, 0.05f, 0.05f}, .color = {0.5f, 0.45f, 0.3f}})});
}

// The game-over scene in the ritual room, off until the last capture: the camera's carrier over
// the child on the floor, the Nun's place over it, the lamp swinging on its cord, and the mask that
// turns up when the Nun's comes off, hanging in the dark before her.
void AddGameOverSet(Scene& scene) {
    scene.Add({.id = "game_over_scene", .name = "game_over_scene"},
              {Component("LaundryAnimationEvents")})["active"] = false;
    scene.Add({.id = "gameover1AnimationParent",
               .name = "gameover1AnimationParent",
               .at = {kLyingX, kFloor2 + 0.8f, kLyingZ},
               .pitch = -115,
               .yaw = 220,
               .parent = "game_over_scene"},
              {Component("LaundryAnimationEvents")});  // its clip calls them too
    scene.Point({.id = "nunPositionInGameOver01",
                 .name = "nunPositionInGameOver01",
                 .at = {kNunOverX, kFloor2 + 0.86f, kNunOverZ},
                 .yaw = kNunOverYaw,
                 .parent = "game_over_scene"});
    scene.Add({.id = "swing_lamp",
               .name = "swing_lamp",
               .at = {kSwingLampX, kFloor2 + kRoomHeight - 0.02f, kSwingLampZ},
               .parent = "game_over_scene"});
    scene.Add({.id = "swing_lamp_cord", .name = "Cord", .at = {0, -0.6f, 0}, .parent = "swing_lamp"},
              {Mesh({.mesh = "Cylinder", .size = {0.015f, 1.2f, 0.015f}, .color = {0.1f, 0.1f, 0.1f}})});
    scene.Add({.id = "swing_lamp_shade", .name = "Shade", .at = {0, -1.28f, 0}, .parent = "swing_lamp"},
              {Mesh({.mesh = "Cylinder",
                     .size = {0.34f, 0.2f, 0.34f},
                     .color = {0.12f, 0.12f, 0.1f},
                     .emission = {0.9f, 0.7f, 0.45f}})});
    scene.Add({.id = "swing_lamp_light", .name = "Light", .at = {0, -1.45f, 0}, .parent = "swing_lamp"},
              {PointLight({.color = {1.0f, 0.72f, 0.45f}, .intensity = 2.6, .range = 6})});
    scene.Add(
        {.id = "GameOverMask",
         .name = "GameOverMask",
         .at = {28.9f, kFloor2 + 1.8f, 11.6f},
         .yaw = 200,
         .parent = "game_over_scene"},
        {Mesh({.mesh = "Sphere", .size = {0.2f, 0.26f, 0.08f}, .color = {0.85f, 0.82f, 0.76f}})})["active"] =
        false;
    for (int i = 0; i < 2; ++i)
        scene.Add({.id = "GameOverMask_eye_" + std::to_string(i + 1),
                   .name = "Eye",
                   .at = {i == 0 ? -0.045f : 0.045f, 0.03f, 0.035f},
                   .parent = "GameOverMask"},
                  {Mesh({.mesh = "Sphere", .size = {0.04f, 0.03f, 0.02f}, .color = {0, 0, 0}})});
}

}  // namespace

// The two endings' sets: the escape's camera, and the game-over scene in the ritual room.
void AddCinematicSets(Scene& scene) {
    AddEscapeCamera(scene);
    AddLaundryCloset(scene);
    AddGameOverSet(scene);
}

void AddEndings(Scene& scene) {
    // the escape starts where the cinematic camera stands
    const ordered_json& cinematic = scene.Require("cinematic_camera");
    const ordered_json& start = cinematic["transform"];
    scene.Add(
        {.id = "cinematics", .name = "CinematicsManager"},
        {Component("AudioSource",
                   {{"clip", "sounds/ritual_animation.ogg"}, {"playOnAwake", false}, {"volume", 0}}),
         Component("CinematicsManager", {{"camera", ObjectRef("cinematic_camera")},
                                         {"gameCam", ObjectRef("main_camera")},
                                         {"blackScreen", ObjectRef("hud_black_screen")},
                                         {"nunPositionInGameOver01", ObjectRef("nunPositionInGameOver01")},
                                         {"gameover1AnimationParent", ObjectRef("gameover1AnimationParent")},
                                         {"gameOver1AnimationObject", ObjectRef("game_over_scene")},
                                         {"gameOver1Anim", ObjectRef("game_over_scene")},
                                         {"mask", ObjectRef("GameOverMask")},
                                         {"exitSchoolCameraPosition", start["position"]},
                                         {"exitSchoolCameraRotation",
                                          start.contains("rotation") ? start["rotation"] : Vec(0, 0, 0)},
                                         {"laundryDoor", ObjectRef("laundryDoor")},
                                         {"source", ObjectRef("cinematics")}})});

    // the exit's lock opens with the master key and plays the door's "unlock"
    ordered_json& lock = scene.Require("ExitLock");
    lock["layer"] = kTouchableLayer;
    lock["components"].push_back(Component("TouchExitBehaviour", {{"labelName", "label_exit_door"},
                                                                  {"actionName", "action_unlock"},
                                                                  {"anim", ObjectRef("ExitDoor")}}));

    // the first pass out of the start room, reported once per installation
    scene.Require("ExitRoomTrigger")["components"].push_back(
        Component("AnalyticsTrigger", {{"type", "EXIT_ROOM"}}));
}

}  // namespace schoolgen
