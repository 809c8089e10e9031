#include <string>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolTables.h"

// The ends of a game: the cinematics' manager with the objects its two sequences move, the exit's
// lock that starts the escape, the master key, and the first room's analytics volume.
namespace schoolgen {
namespace {

void Push(ordered_json& object, ordered_json component) {
    if (!object.contains("components")) object["components"] = ordered_json::array();
    object["components"].push_back(std::move(component));
}

}  // namespace

void AddEndings(Scene& scene) {
    // the escape starts where the cinematic camera stands
    const ordered_json& cinematic = scene.Require("cinematic_camera");
    const ordered_json& start = cinematic["transform"];
    ordered_json& manager = scene.Add({.id = "cinematics", .name = "CinematicsManager"});
    Push(manager,
         Component("AudioSource",
                   {{"clip", "sounds/ritual_animation.ogg"}, {"playOnAwake", false}, {"volume", 0}}));
    Push(manager,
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
                                         {"source", ObjectRef("cinematics")}}));

    // the exit's lock opens with the master key and plays the door's "unlock"
    ordered_json& lock = scene.Require("ExitLock");
    lock["layer"] = 12;  // Touchable
    Push(lock, Component("TouchExitBehaviour", {{"labelName", "label_exit_door"},
                                                {"actionName", "action_unlock"},
                                                {"anim", ObjectRef("ExitDoor")}}));

    // the master key, hidden in the mannequin until the rope is cut
    ordered_json& key = scene.Require("MasterKey");
    key["layer"] = 12;
    Push(key, Component("BoxCollider", {{"size", Vec(0.12f, 0.03f, 0.05f)}}));
    Push(key, Component("Rigidbody", {{"mass", 0.2}, {"isKinematic", true}}));
    Push(key, Component("MasterKeyBehaviour", {{"id", 50},
                                               {"labelName", "label_master_key"},
                                               {"actionName", "action_take"},
                                               {"noiseDistance", 2}}));

    // the first pass out of the start room, reported once per installation
    Push(scene.Require("ExitRoomTrigger"), Component("AnalyticsTrigger", {{"type", "EXIT_ROOM"}}));
}

}  // namespace schoolgen
