/*
 * Adds the elevator's controller object, then hangs sound, trigger, button, machinery and note
 * components on objects that have to be in the scene already. The controller holds references to
 * the other parts, while both buttons and the machinery box refer back to it by the id "Elevator".
 * Most components are appended, so a second run on the same scene would double them.
 */
#include <string>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolTables.h"

// What makes the elevator's objects (Puzzles.cpp) work: the machine that runs the trips and weighs
// the load, the cage's volume, the buttons, the machinery box and the note the first trip brings.
namespace schoolgen {

void WireElevator(Scene& scene) {
    // anim and cageAudioSource both name ElevatorCage, which is why the cage itself gets the
    // AudioSource below.
    scene.Add({.id = "Elevator", .name = "Elevator", .at = {kElevatorX, kFloor2, kElevatorZ}},
              {Component("ElevatorBehaviour", {{"aguja", ObjectRef("ElevatorNeedle")},
                                               {"anim", ObjectRef("ElevatorCage")},
                                               {"cagetrigger", ObjectRef("ElevatorCageTrigger")},
                                               {"itemPosition", ObjectRef("ElevatorItemPosition")},
                                               {"explosiveBomb", ObjectRef("ExplosiveDoll")},
                                               {"mechanic", ObjectRef("ElevatorMechanic")},
                                               {"cageAudioSource", ObjectRef("ElevatorCage")},
                                               {"loopClip", "sounds/elevator_loop.wav"},
                                               {"finishClip", "sounds/elevator_stop.wav"},
                                               {"helpNote", ObjectRef("ElevatorHelpNote")}})});
    // No clip is set here: the loop and stop sounds are fields of ElevatorBehaviour.
    scene.Require("ElevatorCage")["components"].push_back(Component(
        "AudioSource",
        {{"playOnAwake", false}, {"spatialBlend", 1.0}, {"minDistance", 1.5}, {"maxDistance", 20.0}}));
    scene.Require("ElevatorCageTrigger")["components"].push_back(Component("ElevatorCageTrigger"));
    // Both buttons get identical fields; in this loop the floor shows only in the id's suffix.
    for (const char* floor : {"_floor1", "_floor2"})
        scene.Require(std::string("ElevatorButton") + floor)["components"].push_back(
            Component("ElevatorButtonBehaviour", {{"labelName", "label_elevator_button"},
                                                  {"actionName", "action_press"},
                                                  {"elevator", ObjectRef("Elevator")}}));
    scene.Require("ElevatorMechanic")["components"].push_back(
        Component("ElevatorMechanicSystemBehaviour", {{"labelName", "label_elevator_machinery"},
                                                      {"actionName", "action_use"},
                                                      {"elevator", ObjectRef("Elevator")}}));
    // the note lies on the classroom's floor beside the shaft from the first trip on
    constexpr Vec3 kPaper = {0.2f, 0.006f, 0.28f};
    ordered_json& note = scene.Require("ElevatorHelpNote");
    note["tag"] = "Touchable";
    note["layer"] = kTouchableLayer;
    // Assigned whole, not appended as above, so any components the note already had are dropped.
    // The collider keeps the paper's 0.2 by 0.28 m footprint but is 0.03 m high against 0.006, a
    // target five times as thick.
    note["components"] = {
        Mesh({.size = kPaper, .color = {0.85f, 0.82f, 0.72f}}), BoxCollider({kPaper.x, 0.03f, kPaper.z}),
        Component(
            "TouchableMessage",
            {{"labelName", "label_note"}, {"actionName", "action_read"}, {"key", "elevator_help_note"}})};
}

}  // namespace schoolgen
