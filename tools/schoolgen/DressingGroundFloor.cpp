#include <string>

#include "tools/schoolgen/Dressing.h"
#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"
#include "tools/schoolgen/SchoolTables.h"

// The dressing of the ground floor, and the yard outside the exit.
namespace schoolgen {

void DressGroundFloor(Scene& scene) {
    using W = WallSide;
    const float wood[3] = {0.32f, 0.22f, 0.14f};
    // start room: a night stand by the bed, the cross over it, a page or two on the floor
    Prop(scene, "start_nightstand", 0.32f, 0.27f, 20.0f, 0, nullptr, 0.42f, 0.54f, 0.4f, wood[0], wood[1],
         wood[2], true);
    Cross(scene, "start_cross", 0.12f, 1.75f, 18.5f, W::West, 0.42f);
    Paper(scene, "start_paper_1", 4.7f, 0, 18.2f, 25);
    Cobweb(scene, "start_web", "start_room", W::North, 0, 26);
    // the corridors: radiators, notice boards, coat hooks, lost papers
    Radiator(scene, "pasillo_radiator", W::West, 15, 6, 0);
    CoatHooks(scene, "pasillo_hooks", W::East, 14.8f, 9, 0, 2);
    Radiator(scene, "pass1_radiator", W::South, 12.5f, 9, 0);
    NoticeBoard(scene, "pass1_board", W::South, 17, 9, 0);
    CoatHooks(scene, "pass1_hooks", W::North, 10.55f, 12, 0, 3);
    Paper(scene, "pass1_paper_1", 15.2f, 0, 10.2f, 70);
    Paper(scene, "pass1_paper_2", 15.6f, 0, 10.6f, 130);
    Radiator(scene, "pass2_radiator", W::West, 16.5f, 22, 0);
    NoticeBoard(scene, "pass2_board", W::West, 6.5f, 22, 0);
    WallBlood(scene, "pass2_smear", W::West, 7.8f, 22, 1.1f, 0.5f, 0.9f);
    Radiator(scene, "pass3_radiator", W::South, 16.5f, 0, 0);
    NoticeBoard(scene, "pass3_board", W::South, 21, 0, 0);
    CoatHooks(scene, "pass4_hooks", W::South, 28.5f, 0, 0, 2);
    Radiator(scene, "pass4_radiator", W::South, 34, 0, 0);
    // kitchens: the range with its hood and pots, the sink in the counter, the scullery's tub
    ApplySurface(Prop(scene, "kitchen_range", 16.6f, 0.45f, 17.6f, 0, nullptr, 0.7f, 0.9f, 1.2f, 0.2f, 0.2f,
                      0.21f, true),
                 kMetal);
    Prop(scene, "kitchen_hood", 16.68f, 2.15f, 17.6f, 0, nullptr, 0.6f, 0.4f, 1.0f, 0.3f, 0.3f, 0.3f);
    Prop(scene, "kitchen_pot_1", 16.55f, 1.02f, 17.3f, 0, "Cylinder", 0.32f, 0.24f, 0.32f, 0.35f, 0.35f,
         0.36f);
    Prop(scene, "kitchen_pot_2", 16.6f, 0.98f, 17.95f, 0, "Cylinder", 0.26f, 0.16f, 0.26f, 0.3f, 0.22f,
         0.15f);
    Prop(scene, "kitchen_sink_basin", 14.2f, 0.905f, 19.45f, 0, nullptr, 0.6f, 0.02f, 0.45f, 0.12f, 0.12f,
         0.13f);
    Prop(scene, "kitchen_tap", 14.2f, 1.05f, 19.72f, 0, "Cylinder", 0.04f, 0.28f, 0.04f, 0.6f, 0.6f, 0.62f);
    Cobweb(scene, "kitchen_web", "kitchen_big", W::South, 17, 12);
    Prop(scene, "scullery_pot_1", 15.2f, 1.02f, 25.5f, 0, "Cylinder", 0.34f, 0.26f, 0.34f, 0.3f, 0.3f, 0.31f);
    Prop(scene, "scullery_pot_2", 15.85f, 0.97f, 25.6f, 0, "Cylinder", 0.24f, 0.14f, 0.24f, 0.32f, 0.2f,
         0.12f);
    ApplySurface(Prop(scene, "scullery_tub", 14.3f, 0.32f, 21.0f, 0, "Cylinder", 0.75f, 0.64f, 0.75f, 0.42f,
                      0.3f, 0.2f, true),
                 kWood);
    Prop(scene, "scullery_bucket", 10.2f, 0.16f, 22.3f, 0, "Cylinder", 0.3f, 0.32f, 0.3f, 0.3f, 0.34f, 0.4f);
    Cobweb(scene, "scullery_web", "kitchen_small", W::North, 9, 26);
    // baths: the long mirror over the basins, their taps, a handprint on the glass
    ordered_json& mirror =
        OnWall(scene, "bath_mirror", W::West, 6, 6, 1.6f, 2.8f, 0.7f, 0.02f, 0.5f, 0.55f, 0.58f);
    mirror["components"][0]["fields"]["emission"] = Vec(0.02f, 0.025f, 0.03f);
    for (int i = 0; i < 3; ++i)
        Prop(scene, "bath_tap_" + std::to_string(i + 1), 6.16f, 0.98f, 5.0f + static_cast<float>(i), 0,
             "Cylinder", 0.04f, 0.22f, 0.04f, 0.62f, 0.62f, 0.64f);
    WallBlood(scene, "bath_handprint", W::West, 6.6f, 6.025f, 1.5f, 0.22f, 0.3f);
    Prop(scene, "bath_drain", 10, 0.003f, 6, 0, "Plane", 0.2f, 0, 0.2f, 0.05f, 0.05f, 0.05f);
    Prop(scene, "bath_bucket", 13.5f, 0.17f, 8.4f, 0, "Cylinder", 0.32f, 0.34f, 0.32f, 0.45f, 0.2f, 0.15f);
    Cobweb(scene, "bath_web", "baths", W::East, 9, 14);
    // generator room: the fuse box, the cable up the wall and along the ceiling, barrels
    OnWall(scene, "switch_fusebox", W::East, 4.2f, 22, 1.5f, 0.5f, 0.6f, 0.1f, 0.36f, 0.38f, 0.36f);
    OnWall(scene, "switch_warning", W::East, 4.2f, 21.9f, 1.6f, 0.3f, 0.2f, 0.01f, 0.7f, 0.55f, 0.05f);
    OnWall(scene, "switch_cable", W::East, 6.0f, 22, 2.1f, 0.05f, 1.7f, 0.05f, 0.06f, 0.06f, 0.06f);
    Prop(scene, "switch_cable_ceiling", 21.9f, 2.95f, 4.5f, 0, nullptr, 0.05f, 0.05f, 3.0f, 0.06f, 0.06f,
         0.06f);
    Prop(scene, "switch_barrel_1", 21.5f, 0.45f, 8.45f, 0, "Cylinder", 0.6f, 0.9f, 0.6f, 0.25f, 0.3f, 0.22f,
         true);
    Prop(scene, "switch_barrel_2", 20.8f, 0.45f, 8.55f, 0, "Cylinder", 0.6f, 0.9f, 0.6f, 0.4f, 0.16f, 0.1f,
         true);
    Cobweb(scene, "switch_web", "switch_zone", W::West, 3, 14);
    // gym: wall bars, a climbing rope, the hoop, a second mat and a ball left out
    ordered_json& bars =
        OnWall(scene, "gym_wallbars", W::West, 9.5f, 25, 1.3f, 3.0f, 2.6f, 0.08f, 0.6f, 0.45f, 0.3f);
    ApplySurface(bars, kWallBars);
    bars["components"].push_back(BoxCollider({3.0f, 2.6f, 0.08f}));
    Prop(scene, "gym_rope", 33, 1.7f, 8, 0, "Cylinder", 0.05f, 2.6f, 0.05f, 0.5f, 0.42f, 0.28f);
    OnWall(scene, "gym_backboard", W::North, 31, 22, 2.55f, 1.2f, 0.8f, 0.04f, 0.7f, 0.7f, 0.68f);
    Prop(scene, "gym_hoop", 31, 2.25f, 21.65f, 0, "Cylinder", 0.45f, 0.02f, 0.45f, 0.6f, 0.25f, 0.08f);
    Prop(scene, "gym_mat_2", 26.3f, 0.05f, 13.5f, 0, nullptr, 1.0f, 0.1f, 2.0f, 0.2f, 0.28f, 0.42f);
    Prop(scene, "gym_ball", 34, 0.12f, 6.5f, 0, "Sphere", 0.24f, 0.24f, 0.24f, 0.6f, 0.28f, 0.1f);
    Cobweb(scene, "gym_web", "gym", W::North, 25, 22);
    for (int i = 0; i < 3; ++i)  // the court's half-way line and its two ends
        Prop(scene, "gym_line_" + std::to_string(i + 1), 31, 0.003f, 5.5f + 7.0f * static_cast<float>(i), 0,
             "Plane", 10.5f, 0, 0.06f, 0.7f, 0.66f, 0.56f);
    // entrance hall: the statue in the corner, a cross over the exit, the board, a mat at the door
    Prop(scene, "entrance_plinth", 44.3f, 0.45f, 0.9f, 0, nullptr, 0.6f, 0.9f, 0.6f, 0.4f, 0.38f, 0.35f,
         true);
    Prop(scene, "entrance_statue", 44.3f, 1.55f, 0.9f, 0, "Capsule", 0.38f, 1.3f, 0.38f, 0.6f, 0.58f, 0.55f);
    Prop(scene, "entrance_statue_head", 44.3f, 2.28f, 0.9f, 0, "Sphere", 0.18f, 0.21f, 0.18f, 0.62f, 0.6f,
         0.57f);
    Cross(scene, "entrance_cross", 44.88f, 2.95f, 5, W::East, 0.6f);
    Candle(scene, "entrance_votive", 44.05f, 0.9f, 1.15f, 0.12f, 1.3);
    NoticeBoard(scene, "entrance_board", W::West, 6, 37, 0);
    Prop(scene, "entrance_mat", 44.0f, 0.004f, 5, 0, "Plane", 1.2f, 0, 1.8f, 0.18f, 0.1f, 0.08f);
}

// Outside the exit: the yard the escape shot runs across, its path and one street lamp.
void AddOutside(Scene& scene) {
    ApplySurface(Prop(scene, "yard", 60, -0.02f, 5, 0, "Plane", 30, 0, 40, 0.2f, 0.2f, 0.19f), kPlaster);
    Prop(scene, "yard_path", 52.5f, -0.01f, 5.8f, 0, "Plane", 15, 0, 1.8f, 0.28f, 0.26f, 0.24f);
    Prop(scene, "yard_lamp_post", 50, 2.0f, 8.6f, 0, "Cylinder", 0.1f, 4.0f, 0.1f, 0.15f, 0.15f, 0.16f);
    ordered_json& head =
        Prop(scene, "yard_lamp", 50, 4.05f, 8.4f, 0, nullptr, 0.3f, 0.12f, 0.5f, 0.1f, 0.1f, 0.1f);
    head["components"][0]["fields"]["emission"] = Vec(0.9f, 0.65f, 0.35f);
    scene.Add(
        {.id = "yard_lamp_light", .name = "Light", .at = {50, 3.8f, 8.2f}},
        {Component(
            "Light",
            {{"type", "Point"}, {"color", Vec(1.0f, 0.7f, 0.42f)}, {"intensity", 2.8}, {"range", 10}})});
    // the lamp over the door, outside, so the school's face shows against the night
    ordered_json& doorLamp = Prop(scene, "exit_outside_lamp", kExitX + 0.18f, 2.75f, kExitZ, 0, nullptr,
                                  0.16f, 0.2f, 0.3f, 0.1f, 0.1f, 0.1f);
    doorLamp["components"][0]["fields"]["emission"] = Vec(0.8f, 0.75f, 0.6f);
    doorLamp["components"].push_back(Component(
        "Light", {{"type", "Point"}, {"color", Vec(0.9f, 0.85f, 0.7f)}, {"intensity", 1.8}, {"range", 6}}));
    for (int i = 0; i < 2; ++i)
        Prop(scene, "yard_gate_post_" + std::to_string(i + 1), 58, 0.9f, i == 0 ? 3.6f : 8.0f, 0, nullptr,
             0.3f, 1.8f, 0.3f, 0.3f, 0.28f, 0.26f);
}

}  // namespace schoolgen
