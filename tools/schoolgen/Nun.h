#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/schoolgen/SchoolScene.h"

// The Nun's parts: her skeleton (Nun.cpp), what she wears on it (NunLook.cpp) and her clips
// (NunClips.cpp). NunFiles (SchoolParts.h) writes them.
namespace schoolgen {

// One bone of her skeleton: where it sits on its parent and its part of the ragdoll.
struct Bone {
    const char* id;
    const char* parent = "";  // empty for the model's root bone
    Vec3 at;
    float length;      // how far the body reaches from the joint: up the trunk and head, down the limbs
    float mass = 0;    // ragdoll body; 0: no body of its own
    float radius = 0;  // the body's capsule
};
const std::vector<Bone>& Bones();
std::string PathOf(const std::string& bone);  // from the model's root, as clips name it

// One primitive she wears on a bone: placed and turned in the bone's space.
struct Piece {
    std::string id;
    const char* name;
    std::string bone;
    Vec3 at;
    Vec3 turn{};  // pitch, yaw, roll
    const char* mesh;
    Vec3 size;
    Rgb color;
    Rgb glow{};
};
const std::vector<Piece>& Pieces();

// her clips, by name
std::map<std::string, ordered_json> NunClips();

// The light on her face when she strikes (in the model's space, her feet at the origin): where it
// waits the rest of the time, out of reach of anything it could light, and where the attack
// brings it, a little below her face and before it.
inline constexpr Vec3 kFaceLightAway{0, -30, 0};
inline constexpr Vec3 kFaceLightOnFace{0, 1.55f, 0.5f};

}  // namespace schoolgen
