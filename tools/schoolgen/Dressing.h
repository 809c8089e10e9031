#pragma once

#include <string>

#include "tools/schoolgen/SchoolScene.h"

// The pieces the rooms are dressed with (Dressing.cpp): props, and the things that hang on walls.
namespace schoolgen {

// A piece of dressing: a mesh, solid when it stands in the way, and an obstacle to the Nun's paths
// when it is big enough to matter.
ordered_json& Prop(Scene& scene, const std::string& id, float x, float y, float z, float yaw,
                   const char* mesh, float sx, float sy, float sz, float r, float g, float b,
                   bool solid = false);

// Which way a thing on a wall faces: into the room from its north, east, south or west wall. The
// yaw turns a quad's face (-Z) and a flat box's width (X) along the wall.
enum class WallSide { North, East, South, West };
float YawOn(WallSide side);

void Cross(Scene& scene, const std::string& id, float x, float y, float z, WallSide side, float h,
           bool black = false);
void Candle(Scene& scene, const std::string& id, float x, float floorY, float z, float h, double light = 0);
ordered_json& OnWall(Scene& scene, const std::string& id, WallSide side, float along, float wall, float y,
                     float w, float h, float depth, float r, float g, float b);
void Cobweb(Scene& scene, const std::string& id, const std::string& roomId, WallSide side, float corner,
            float wall);
void WallBlood(Scene& scene, const std::string& id, WallSide side, float along, float wall, float y, float w,
               float h);
void Paper(Scene& scene, const std::string& id, float x, float floorY, float z, float yaw);
void Radiator(Scene& scene, const std::string& id, WallSide side, float along, float wall, float floorY);
void NoticeBoard(Scene& scene, const std::string& id, WallSide side, float along, float wall, float floorY);
void CoatHooks(Scene& scene, const std::string& id, WallSide side, float along, float wall, float floorY,
               int coats);

}  // namespace schoolgen
