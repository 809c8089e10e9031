#pragma once

#include <string>
#include <vector>

#include "tools/schoolgen/SchoolScene.h"

// The school as tables: rooms are rectangles on a floor, openings sit on the shared edge of two
// rooms (or on an outer wall), and furniture stands in a room. X runs east, Z north, Y up.
namespace schoolgen {

inline constexpr float kFloor2 = 3.2f;      // height of the upper floor's walking surface
inline constexpr float kRoomHeight = 3.0f;  // floor to ceiling
inline constexpr float kWallHalf = 0.1f;    // each room builds its half of a shared wall
inline constexpr float kDoorHeight = 2.2f;

// the walking surface of a floor: 0 ground, 1 upper
inline float FloorY(const int floor) {
    return floor == 0 ? 0.0f : kFloor2;
}

struct Rect {
    float x0, z0, x1, z1;
};

struct Room {
    std::string id;       // object id, and the place it is when `place` is set
    std::string place{};  // PositionPlace name, empty for rooms that are no place (the loft)
    std::string type{};   // PositionType of the centre marker
    int floor;            // 0 ground, 1 upper
    Rect area;
    float height = kRoomHeight;        // floor to ceiling
    bool gated = false;                // only reachable once the entrance shutter has opened
    bool warmLight = false;            // rooms warm, corridors cold
    bool ceiling = true;               // false where the room above shares the stairwell
    std::vector<Rect> floorHoles{};    // openings in the walking surface
    std::vector<Rect> ceilingHoles{};  // openings in the ceiling
};

enum class OpeningKind { Arch, Door, Window, Crawl, Shutter, Exit, Hidden };

struct Opening {
    std::string id;
    OpeningKind kind;
    int floor;
    float x, z;  // a point on the wall line
    float width;
    int doorId = 0;  // the touchable id the lock logic tests (100, 99); 0 where it does not matter
};

// One piece of furniture: a prefab, or a plain box; a container holds dealt items.
struct Furniture {
    std::string id;
    std::string name;  // what game code looks the object up by
    std::string room;
    float x, z;  // centre of the footprint, world
    float yaw = 0;
    std::string prefab{};     // empty: a plain box of `size` and `color`
    Vec3 size{};              // the box
    Rgb color{};              // the box
    std::string container{};  // itemPlace name, empty when it holds no dealt item
};

// where every day starts: the start room's spawn point, facing yaw 185
inline constexpr float kSpawnX = 3.2f, kSpawnZ = 24.6f, kSpawnYaw = 185;

// The puzzles' places, where the scene, the rig and the map must agree.
inline constexpr float kTrapDoorX = 3.6f, kTrapDoorZ = 23.8f;   // in the start room's ceiling
inline constexpr float kHoleX = 19.5f, kHoleZ = 8.5f;           // in the hole room's floor
inline constexpr float kPrayZoneX = 23.5f, kPrayZoneZ = 10.5f;  // the nuns' corridor, by the ritual room
inline constexpr float kPrayX = 23.2f, kPrayZ = 10;             // where she kneels, facing its door
inline constexpr float kChainX = 16.5f, kChainZ = 5.5f;         // from the generator room's ceiling

// The dealt items wait under the school until the dealing; the two open containers hold them on
// a shelf at this height above the floor.
inline constexpr float kItemStoreY = -3;
inline constexpr float kFridgeShelf = 1.0f, kKitchenShelfBoard = 1.0f;

// The machines and the cinematics, where the scene and their clips must agree.
inline constexpr float kElevatorX = 12.3f, kElevatorZ = 25.2f;      // the shaft's centre
inline constexpr float kCageUpperY = kFloor2 + 0.05f;               // the cage floor's centre, upper stop
inline constexpr float kCageLowerY = 0.05f;                         // and lower stop
inline constexpr float kExitX = 45, kExitZ = 5, kExitWidth = 1.8f;  // the main exit in the east wall
inline constexpr float kShutterX = 25, kShutterZ = 1.5f;            // the entrance shutter
inline constexpr float kShutterClosedY = 1.1f;                      // its centre, down and rolled up
inline constexpr float kShutterOpenY = 3.28f;
// the escape shot starts in the entrance hall, looking at the exit
inline constexpr float kEscapeStartX = 43.6f, kEscapeStartY = 1.35f, kEscapeStartZ = 5.0f;
inline constexpr float kEscapeStartYaw = 90;
// the game-over shot: the child lies on the ritual room's floor, the Nun over it
inline constexpr float kLyingX = 27.6f, kLyingZ = 9.45f;
inline constexpr float kNunOverX = 28.4f, kNunOverZ = 10.3f, kNunOverYaw = 222;
inline constexpr float kSwingLampX = 27.4f, kSwingLampZ = 10.4f;
inline constexpr float kLaundryHingeX = 27.0f, kLaundryZ = 13.87f, kLaundryWidth = 0.9f;

// A clip of the school's machines and cinematics (WorldClips.cpp) and the object that plays it;
// an object's first clip is its default clip.
struct WorldClip {
    std::string object;  // id of the object with the Animation
    std::string name;    // what game code plays
    std::string file;    // below the content folder
};
const std::vector<WorldClip>& WorldClips();

// the tables
const std::vector<Room>& Rooms();        // School.cpp
const std::vector<Opening>& Openings();  // School.cpp
const Room* RoomById(const std::string& id);
const std::vector<Furniture>& FurnitureTable();  // Furniture.cpp

}  // namespace schoolgen
