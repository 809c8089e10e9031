#include <map>
#include <string>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"

// The furniture prefabs: the locker, the bed, the toilet and the desk. Openables.cpp adds what opens
// and hides to them, Lighting.cpp makes the lamps.
namespace schoolgen {
namespace {

// A locker the child hides in: body, a door leaf on a hinge, the hiding volume, the camera point
// inside and the Nun's standing point in front. It is painted steel.
ordered_json Locker() {
    constexpr Rgb kPaint = {0.32f, 0.38f, 0.42f};
    return Prefab({
        PrefabRoot("Locker"),
        Obj({.id = "back",
             .name = "Back",
             .at = {0, 0.95f, -0.27f},
             .components = SolidMesh({.size = {0.7f, 1.9f, 0.04f}, .color = kPaint, .surface = kMetal})}),
        Obj({.id = "side_l",
             .name = "Side",
             .at = {-0.34f, 0.95f, 0},
             .components = SolidMesh({.size = {0.03f, 1.9f, 0.56f}, .color = kPaint, .surface = kMetal})}),
        Obj({.id = "side_r",
             .name = "Side",
             .at = {0.34f, 0.95f, 0},
             .components = SolidMesh({.size = {0.03f, 1.9f, 0.56f}, .color = kPaint, .surface = kMetal})}),
        Obj({.id = "top",
             .name = "Top",
             .at = {0, 1.91f, 0},
             .components = {Mesh({.size = {0.7f, 0.03f, 0.56f}, .color = kPaint, .surface = kMetal})}}),
        Obj({.id = "shelf",
             .name = "Shelf",
             .at = {0, 0.95f, 0},
             .components = {Mesh(
                 {.size = {0.64f, 0.02f, 0.5f}, .color = {0.3f, 0.35f, 0.38f}, .surface = kMetal})}}),
        Obj({.id = "hinge", .name = "Door", .at = {-0.33f, 0.95f, 0.28f}}),
        Obj({.id = "leaf",
             .name = "Leaf",
             .at = {0.33f, 0, 0},
             .parent = "hinge",
             .components = {Mesh(
                 {.size = {0.66f, 1.86f, 0.02f}, .color = {0.36f, 0.42f, 0.46f}, .surface = kMetal})}}),
        Obj({.id = "vents",
             .name = "Vents",
             .at = {0.33f, 0.65f, 0.012f},
             .parent = "hinge",
             .components = {Mesh(
                 {.size = {0.4f, 0.12f, 0.005f}, .color = {0.08f, 0.08f, 0.1f}, .surface = kMetal})}}),
        Obj({.id = "hide",
             .name = "HiddenTrigger",
             .at = {0, 0.95f, 0},
             .components = {Trigger({0.6f, 1.8f, 0.5f})},
             .layer = kHiddenLayer,
             .tag = "Touchable"}),
        Obj({.id = "cam", .name = "camPosition", .at = {0, 1.35f, 0.05f}}),
        Obj({.id = "nun_point", .name = "OpenPosition", .at = {0, 0, 0.9f}, .yaw = 180}),
    });
}

// A bed to hide under: an iron frame on four legs with a board at its head, the mattress, a pillow
// and a blanket, the quick hiding volume and its points. The volume (as the desk's)
// reaches past the frame, so that the child standing beside the spot, its capsule held off by the
// frame or the desk's top, is inside it.
ordered_json Bed() {
    constexpr Rgb kIron = {0.25f, 0.25f, 0.27f};
    std::vector<ordered_json> objects = {
        PrefabRoot("Bed"),
        Obj({.id = "frame",
             .name = "Frame",
             .at = {0, 0.45f, 0},
             .components = SolidMesh({.size = {0.95f, 0.08f, 2.0f}, .color = kIron})}),
        Obj({.id = "mattress",
             .name = "Mattress",
             .at = {0, 0.55f, 0},
             .components = {Mesh({.size = {0.9f, 0.14f, 1.95f}, .color = {0.62f, 0.6f, 0.55f}})}}),
        Obj({.id = "head",
             .name = "Headboard",
             .at = {0, 0.7f, -0.98f},
             .components = SolidMesh({.size = {0.95f, 0.7f, 0.05f}, .color = kIron})}),
        Obj({.id = "pillow",
             .name = "Pillow",
             .at = {0, 0.67f, -0.74f},
             .components = {Mesh({.size = {0.62f, 0.1f, 0.34f}, .color = {0.7f, 0.68f, 0.62f}})}}),
        Obj({.id = "blanket",
             .name = "Blanket",
             .at = {0, 0.645f, 0.32f},
             .components = {Mesh({.size = {0.93f, 0.05f, 1.3f}, .color = {0.24f, 0.27f, 0.32f}})}}),
    };
    int n = 0;
    for (const float x : {-0.44f, 0.44f})
        for (const float z : {-0.96f, 0.96f})
            objects.push_back(Obj({.id = "leg_" + std::to_string(++n),
                                   .name = "Leg",
                                   .at = {x, 0.205f, z},
                                   .components = {Mesh({.size = {0.05f, 0.41f, 0.05f}, .color = kIron})}}));
    for (ordered_json o : {Obj({.id = "hide",
                          .name = "FastHide",
                          .at = {0, 0.5f, 0},
                          .components = {Trigger({2.2f, 1.0f, 2.8f})},
                          .layer = kHiddenLayer,
                          .tag = "Touchable"}),
                           Obj({.id = "cam", .name = "camPosition", .at = {0, 0.22f, 0.6f}}),
                           Obj({.id = "body", .name = "nunPositionDiscover", .at = {0, 0.1f, 0}})})
        objects.push_back(std::move(o));
    return Prefab(std::move(objects));
}

// A toilet: bowl and tank; items lie on the tank's lid.
ordered_json Toilet() {
    return Prefab({
        PrefabRoot("Toilet"),
        Obj({.id = "bowl",
             .name = "Bowl",
             .at = {0, 0.2f, 0.15f},
             .components =
                 {Mesh({.mesh = "Cylinder", .size = {0.4f, 0.4f, 0.55f}, .color = {0.82f, 0.82f, 0.8f}}),
                  BoxCollider({0.4f, 0.4f, 0.55f})}}),
        Obj({.id = "tank",
             .name = "Tank",
             .at = {0, 0.55f, -0.12f},
             .components = SolidMesh({.size = {0.45f, 0.42f, 0.2f}, .color = {0.8f, 0.8f, 0.78f}})}),
        Obj({.id = "partition",
             .name = "Partition",
             .at = {0.65f, 1.0f, 0.5f},
             .components = SolidMesh({.size = {0.04f, 2.0f, 1.2f}, .color = {0.45f, 0.5f, 0.5f}})}),
    });
}

// A school desk with its chair, and the quick hiding volume under it.
ordered_json Desk() {
    return Prefab({
        PrefabRoot("Desk"),
        Obj({.id = "top",
             .name = "Top",
             .at = {0, 0.72f, 0},
             .components =
                 {Mesh({.size = {1.1f, 0.04f, 0.55f}, .color = {0.45f, 0.32f, 0.2f}, .surface = kWood}),
                  BoxCollider({1.1f, 0.04f, 0.55f})}}),
        Obj({.id = "legs",
             .name = "Legs",
             .at = {0, 0.35f, 0},
             .components = SolidMesh({.size = {1.0f, 0.7f, 0.04f}, .color = {0.2f, 0.2f, 0.22f}})}),
        Obj({.id = "chair",
             .name = "Chair",
             .at = {0, 0.22f, -0.55f},
             .components =
                 {Mesh({.size = {0.4f, 0.44f, 0.4f}, .color = {0.3f, 0.22f, 0.14f}, .surface = kWood}),
                  BoxCollider({0.4f, 0.44f, 0.4f})}}),
        Obj({.id = "hide",
             .name = "FastHide",
             .at = {0, 0.5f, 0},
             .components = {Trigger({1.5f, 1.0f, 1.4f})},
             .layer = kHiddenLayer}),
    });
}

}  // namespace

std::map<std::string, ordered_json> Prefabs() {
    std::map<std::string, ordered_json> prefabs;
    prefabs["school_locker"] = Locker();
    prefabs["school_bed"] = Bed();
    prefabs["school_toilet"] = Toilet();
    prefabs["school_desk"] = Desk();
    AddOpenablePrefabParts(prefabs);
    AddLampPrefabs(prefabs);
    return prefabs;
}

}  // namespace schoolgen
