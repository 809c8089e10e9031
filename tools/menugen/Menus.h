#pragma once

#include <map>
#include <string>

#include "tools/menugen/Interface.h"

// The scenes around the school: the boot scene with the fade and the advert card, the start menu
// with its settings, the main menu, and the night corridor behind the two menus.
namespace menugen {

using uigen::ordered_json;

// Where the camera stands in the corridor and where it looks (degrees: pitch, yaw).
struct CameraPose {
    float x, y, z;
    float pitch, yaw;
};

// The corridor of the school at night, seen from `pose`, with its camera slowly drifting.
void AddCorridor(uigen::Scene& scene, const CameraPose& pose);
ordered_json CameraDriftClip();
inline constexpr const char* kCameraDriftClip = "clips/menu_camera_drift.json";

uigen::Scene BootScene();
uigen::Scene StartMenuScene();
uigen::Scene MainMenuScene();

// A scene file with one object a line, so that it reads and diffs well.
std::string Dump(const uigen::Scene& scene);

}  // namespace menugen
