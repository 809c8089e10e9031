#pragma once

#include <optional>
#include <string>

#include "tools/schoolgen/SchoolScene.h"

// The pieces the rooms are dressed with (Dressing.cpp): props, and the things that hang on walls.
// A thing on a wall names the wall by the side of the room it bounds and by its line (the z of a
// north or south wall, the x of an east or west one), and says how far along the wall it is.
namespace schoolgen {

// A piece of dressing: a mesh, solid when it stands in the way, and then an obstacle to the Nun's
// paths when it is big enough to matter.
struct Prop {
    std::string id;
    Vec3 at;  // the middle
    float pitch = 0, yaw = 0, roll = 0;
    const char* mesh = nullptr;  // null for a box
    Vec3 size;
    Rgb color;
    Rgb emission{};
    std::optional<Surface> surface{};
    bool solid = false;
};
ordered_json& AddProp(Scene& scene, const Prop& prop);

// Which way a thing on a wall faces: into the room from its north, east, south or west wall. The
// yaw turns a quad's face (-Z) and a flat box's width (X) along the wall.
enum class WallSide { North, East, South, West };
float YawOn(WallSide side);

// A place on a wall.
struct WallSpot {
    WallSide side;
    float wall, along;
};

// A flat thing hung on a wall, its back against the wall's face; or, projecting, standing out from
// the wall edge on, to be read from along the corridor either way.
struct OnWall {
    std::string id;
    WallSpot on;
    float y;    // its middle
    Vec3 size;  // across the wall, up it, and out of it
    Rgb color;
    std::optional<Surface> surface{};
    Rgb emission{};
    bool projecting = false;
};
ordered_json& Hang(Scene& scene, const OnWall& thing);

// A cross on a wall, brown wood or black.
struct Cross {
    std::string id;
    Vec3 at;  // the middle of its upright
    WallSide side;
    float height;
    bool black = false;
};
void HangCross(Scene& scene, const Cross& cross);

// A candle standing on a floor or a table, lit when it gives light.
struct Candle {
    std::string id;
    float x, z;
    float base;  // what it stands on, how high
    float height;
    double light = 0;  // its light's intensity; 0 for none
};
void AddCandle(Scene& scene, const Candle& candle);

// A sheet of paper lying on the floor.
struct Paper {
    std::string id;
    float x, z;
    float floorY = 0;
    float yaw = 0;
};
void AddPaper(Scene& scene, const Paper& paper);

// A cobweb in the top corner of a wall, its hub where the wall meets the ceiling and the next wall
// (the one at `corner` along it).
struct Cobweb {
    std::string id;
    std::string room;
    WallSide side;
    float wall, corner;
};
void AddCobweb(Scene& scene, const Cobweb& web);

// Blood smeared on a wall and run down it, painted over the wall's own colour, `ground`; where it
// ran far it has pooled on the floor at the wall's foot.
struct Smear {
    std::string id;
    WallSpot on;
    float y;      // its middle
    float width;  // it is twice as high
    Rgb ground;
    float floorY = 0;
    bool pooled = false;
};
void AddSmear(Scene& scene, const Smear& smear);

// A fixture at the usual height on a wall of a floor: a radiator, a notice board, a row of coat
// hooks with a few coats left behind.
struct Fixture {
    std::string id;
    WallSpot on;
    float floorY = 0;
    int coats = 0;  // on coat hooks
};
void AddRadiator(Scene& scene, const Fixture& at);
void AddNoticeBoard(Scene& scene, const Fixture& at);
void AddCoatHooks(Scene& scene, const Fixture& at);

}  // namespace schoolgen
