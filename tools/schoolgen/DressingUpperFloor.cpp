#include <string>

#include "tools/schoolgen/Dressing.h"
#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

// The dressing of the upper floor.
namespace schoolgen {

void DressUpperFloor(Scene& scene) {
    using W = WallSide;
    const float U = kFloor2;
    const float wood[3] = {0.32f, 0.22f, 0.14f};
    // the upper hall: the skeleton on its stand, waiting for its head, its cloak and a bone
    const float boneWhite[3] = {0.82f, 0.79f, 0.7f};
    struct Bone {
        const char* id;
        const char* mesh;
        float x, y, z, sx, sy, sz, roll;
    };
    const Bone skeleton[] = {
        {"ribs", "Sphere", 0, 0.38f, 0, 0.34f, 0.42f, 0.22f, 0},
        {"pelvis", "Box", 0, -0.12f, 0, 0.3f, 0.14f, 0.14f, 0},
        {"arm_l", "Capsule", -0.21f, 0.2f, 0, 0.05f, 0.66f, 0.05f, -4},
        {"arm_r", "Capsule", 0.21f, 0.2f, 0, 0.05f, 0.66f, 0.05f, 4},
        {"leg_l", "Capsule", -0.09f, -0.52f, 0, 0.06f, 0.72f, 0.06f, 0},
        {"stand", "Cylinder", 0, -0.85f, -0.12f, 0.4f, 0.04f, 0.4f, 0},
        {"pole", "Cylinder", 0, 0.0f, -0.14f, 0.03f, 1.7f, 0.03f, 0},
    };
    for (const Bone& b : skeleton) {
        ordered_json& bone = scene.Add({.id = std::string("skeleton_") + b.id,
                                        .name = "Skeleton part",
                                        .at = {b.x, b.y, b.z},
                                        .parent = "Skeleton"});
        if (b.roll != 0) bone["transform"]["rotation"] = Vec(0, 0, b.roll);
        const bool metal = std::string(b.id) == "stand" || std::string(b.id) == "pole";
        bone["components"].push_back(Mesh({.mesh = b.mesh,
                                           .size = {b.sx, b.sy, b.sz},
                                           .color = {metal ? 0.2f : boneWhite[0], metal ? 0.2f : boneWhite[1],
                                                     metal ? 0.22f : boneWhite[2]}}));
    }
    NoticeBoard(scene, "hall_board", W::South, 11.5f, 12, U);
    Radiator(scene, "hall_radiator", W::North, 7.1f, 16, U);
    Cross(scene, "hall_cross", 6.12f, U + 2.3f, 14, W::West, 0.5f);
    Cobweb(scene, "hall_web", "skeleton_zone", W::North, 6, 16);
    // classrooms: the cross over the board, the teacher's chair, a bookshelf, a globe, papers
    for (int i = 0; i < 2; ++i) {
        const std::string n = "class" + std::to_string(i + 1);
        const float boardX = i == 0 ? 10.35f : 12.7f, deskX = i == 0 ? 10.3f : 16.2f;
        Cross(scene, n + "_cross", boardX, U + 2.45f, 16.12f, W::South, 0.4f);
        ApplySurface(Prop(scene, n + "_chair", deskX, U + 0.22f, 16.55f, 0, nullptr, 0.42f, 0.44f, 0.42f,
                          wood[0], wood[1], wood[2], true),
                     kWood);
        Prop(scene, n + "_chair_back", deskX, U + 0.7f, 16.36f, 0, nullptr, 0.42f, 0.5f, 0.04f, wood[0],
             wood[1], wood[2]);
    }
    ApplySurface(Prop(scene, "class1_shelf", 9.5f, U + 0.9f, 25.78f, 0, nullptr, 1.6f, 1.8f, 0.36f, 0.5f,
                      0.45f, 0.4f, true),
                 kBooks);
    Prop(scene, "class1_globe", 10.0f, U + 0.92f, 17.1f, 0, "Sphere", 0.26f, 0.26f, 0.26f, 0.25f, 0.35f,
         0.3f);
    Paper(scene, "class1_paper_1", 9.0f, U, 19.4f, 15);
    Paper(scene, "class1_paper_2", 7.2f, U, 21.6f, 100);
    Cobweb(scene, "class1_web", "classroom1", W::North, 6, 26);
    ApplySurface(Prop(scene, "class2_cupboard", 16.3f, U + 0.95f, 25.72f, 0, nullptr, 1.2f, 1.9f, 0.46f,
                      wood[0], wood[1], wood[2], true),
                 kWood);
    Paper(scene, "class2_paper_1", 14.4f, U, 21.4f, 60);
    // the lab: a glass cabinet, a drip stand by the bed, old blood on the sheet
    ApplySurface(Prop(scene, "lab_cabinet", 9.5f, U + 0.95f, 6.32f, 0, nullptr, 1.4f, 1.9f, 0.4f, 0.3f, 0.32f,
                      0.32f, true),
                 kMetal);
    ordered_json& glass = Prop(scene, "lab_cabinet_glass", 9.5f, U + 1.0f, 6.525f, 0, nullptr, 1.28f, 1.7f,
                               0.01f, 0.3f, 0.4f, 0.4f);
    glass["components"][0]["fields"]["emission"] = Vec(0.03f, 0.045f, 0.045f);
    Prop(scene, "lab_jar_1", 9.1f, U + 2.0f, 6.3f, 0, "Cylinder", 0.16f, 0.2f, 0.16f, 0.45f, 0.5f, 0.35f);
    Prop(scene, "lab_jar_2", 9.85f, U + 2.04f, 6.3f, 0, "Cylinder", 0.12f, 0.28f, 0.12f, 0.5f, 0.35f, 0.3f);
    Prop(scene, "lab_stand", 7.0f, U + 0.9f, 9.45f, 0, "Cylinder", 0.03f, 1.8f, 0.03f, 0.6f, 0.6f, 0.62f);
    Prop(scene, "lab_drip", 7.0f, U + 1.7f, 9.5f, 0, nullptr, 0.12f, 0.2f, 0.05f, 0.5f, 0.3f, 0.28f);
    Prop(scene, "lab_bed_stain", 7.1f, U + 0.703f, 8.2f, 20, "Cylinder", 0.5f, 0.004f, 0.4f, 0.3f, 0.02f,
         0.02f);
    // heads room: a second bookcase, the head's chair, a desk lamp's small pool of light, a portrait
    ApplySurface(Prop(scene, "heads_bookcase", 12.25f, U + 1.0f, 8.4f, 0, nullptr, 0.4f, 2.0f, 1.6f, 0.5f,
                      0.45f, 0.4f, true),
                 kBooks);
    Prop(scene, "heads_chair", 14.5f, U + 0.25f, 8.2f, 0, nullptr, 0.5f, 0.5f, 0.5f, 0.25f, 0.1f, 0.08f,
         true);
    Prop(scene, "heads_chair_back", 14.5f, U + 0.8f, 7.97f, 0, nullptr, 0.5f, 0.65f, 0.05f, 0.25f, 0.1f,
         0.08f);
    ordered_json& deskLamp = Prop(scene, "heads_desk_lamp", 15.1f, U + 0.88f, 9.2f, 0, "Cylinder", 0.2f,
                                  0.16f, 0.2f, 0.1f, 0.3f, 0.15f);
    deskLamp["components"][0]["fields"]["emission"] = Vec(0.45f, 0.4f, 0.2f);
    deskLamp["components"].push_back(Component(
        "Light",
        {{"type", "Point"}, {"color", Vec(1.0f, 0.85f, 0.55f)}, {"intensity", 1.4}, {"range", 2.6}}));
    OnWall(scene, "heads_portrait", W::South, 14, 6, U + 1.7f, 0.6f, 0.8f, 0.03f, 0.16f, 0.12f, 0.1f);
    Prop(scene, "heads_papers", 14.1f, U + 0.785f, 9.1f, 15, "Plane", 0.3f, 0, 0.22f, 0.6f, 0.58f, 0.5f);
    // hole room: crates in a corner, a chair on its side, webs
    Prop(scene, "hole_crate_1", 17.45f, U + 0.3f, 11.5f, 0, nullptr, 0.7f, 0.6f, 0.6f, 0.36f, 0.27f, 0.17f,
         true);
    Prop(scene, "hole_crate_2", 17.5f, U + 0.83f, 11.45f, 15, nullptr, 0.5f, 0.45f, 0.5f, 0.3f, 0.22f, 0.14f);
    ordered_json& chair = Prop(scene, "hole_chair", 20.9f, U + 0.21f, 10.0f, 0, nullptr, 0.42f, 0.42f, 0.42f,
                               wood[0], wood[1], wood[2]);
    chair["transform"]["rotation"] = Vec(0, 35, 80);
    Cobweb(scene, "hole_web_1", "hole_room", W::East, 12, 22);
    Cobweb(scene, "hole_web_2", "hole_room", W::West, 6, 17);
    // the nuns' corridor: a cross, a candle on a small table, a portrait of a sister
    Cross(scene, "nuns_cross", 22.12f, U + 1.8f, 14, W::West, 0.45f);
    Prop(scene, "nuns_table", 22.3f, U + 0.4f, 15.6f, 0, nullptr, 0.4f, 0.8f, 0.6f, wood[0], wood[1], wood[2],
         true);
    Candle(scene, "nuns_candle", 22.3f, U + 0.8f, 15.6f, 0.16f, 1.0);
    OnWall(scene, "nuns_portrait", W::West, 8, 22, U + 1.6f, 0.7f, 0.9f, 0.03f, 0.14f, 0.11f, 0.1f);
    // the nuns' room: the cross over the radio, a kneeler before it, a wardrobe
    Cross(scene, "nunroom_cross", 28.5f, U + 1.9f, 21.88f, W::North, 0.6f);
    Prop(scene, "nunroom_kneeler", 28.5f, U + 0.12f, 20.55f, 0, nullptr, 0.6f, 0.24f, 0.32f, wood[0], wood[1],
         wood[2], true);
    Prop(scene, "nunroom_kneeler_rest", 28.5f, U + 0.6f, 20.8f, 0, nullptr, 0.6f, 0.08f, 0.22f, wood[0],
         wood[1], wood[2]);
    ApplySurface(Prop(scene, "nunroom_wardrobe", 28, U + 1.0f, 14.33f, 0, nullptr, 1.2f, 2.0f, 0.55f, 0.26f,
                      0.18f, 0.12f, true),
                 kWood);
    // the ritual room: the altar's black cloth, a great cross behind it, candles on the floor round
    // the pray zone, bones, blood on the wall
    Prop(scene, "ritual_cloth", 31.2f, U + 0.915f, 10, 0, nullptr, 0.9f, 0.03f, 2.1f, 0.06f, 0.02f, 0.02f);
    Cross(scene, "ritual_cross", 31.88f, U + 1.9f, 10, W::East, 1.3f, true);
    const float ring[][2] = {{28.6f, 8.6f}, {28.2f, 10.0f}, {28.6f, 11.4f}, {29.9f, 11.9f}, {29.9f, 8.1f}};
    for (int i = 0; i < 5; ++i)
        Candle(scene, "ritual_floor_candle_" + std::to_string(i + 1), ring[i][0], U, ring[i][1],
               0.12f + 0.04f * static_cast<float>(i % 3), i == 1 ? 1.1 : 0);
    const float bones[][4] = {
        {30.4f, 11.9f, 30, 0.42f}, {30.6f, 12.2f, 110, 0.36f}, {26.4f, 7.0f, 75, 0.45f}};
    for (int i = 0; i < 3; ++i) {
        ordered_json& bone =
            Prop(scene, "ritual_bone_" + std::to_string(i + 1), bones[i][0], U + 0.03f, bones[i][1],
                 bones[i][2], "Capsule", 0.06f, bones[i][3], 0.06f, 0.8f, 0.77f, 0.68f);
        bone["transform"]["rotation"] = Vec(90, bones[i][2], 0);
    }
    Prop(scene, "ritual_skull", 30.2f, U + 0.09f, 12.4f, 40, "Sphere", 0.17f, 0.18f, 0.2f, 0.82f, 0.78f,
         0.7f);
    WallBlood(scene, "ritual_smear", W::East, 11.6f, 32, U + 1.2f, 0.7f, 1.1f);
    Cobweb(scene, "ritual_web", "ritual_room", W::South, 32, 6);
}

}  // namespace schoolgen
