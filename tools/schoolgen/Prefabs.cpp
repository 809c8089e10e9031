#include <map>
#include <string>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolScene.h"

// The furniture prefabs: the locker, the bed, the toilet and the desk.
namespace schoolgen {

std::map<std::string, ordered_json> Prefabs() {
    std::map<std::string, ordered_json> prefabs;
    // a locker the child hides in: body, a door leaf on a hinge, the hiding volume, the camera point
    // inside and the Nun's standing point in front
    prefabs["school_locker"] = Prefab({
        Obj("root", "Locker", nullptr, "", {}),
        Obj("back", "Back", Vec(0, 0.95f, -0.27f), "root",
            {Mesh({.size = {0.7f, 1.9f, 0.04f}, .color = {0.32f, 0.38f, 0.42f}}),
             Component("BoxCollider", {{"size", Vec(0.7f, 1.9f, 0.04f)}})}),
        Obj("side_l", "Side", Vec(-0.34f, 0.95f, 0), "root",
            {Mesh({.size = {0.03f, 1.9f, 0.56f}, .color = {0.32f, 0.38f, 0.42f}}),
             Component("BoxCollider", {{"size", Vec(0.03f, 1.9f, 0.56f)}})}),
        Obj("side_r", "Side", Vec(0.34f, 0.95f, 0), "root",
            {Mesh({.size = {0.03f, 1.9f, 0.56f}, .color = {0.32f, 0.38f, 0.42f}}),
             Component("BoxCollider", {{"size", Vec(0.03f, 1.9f, 0.56f)}})}),
        Obj("top", "Top", Vec(0, 1.91f, 0), "root",
            {Mesh({.size = {0.7f, 0.03f, 0.56f}, .color = {0.32f, 0.38f, 0.42f}})}),
        Obj("shelf", "Shelf", Vec(0, 0.95f, 0), "root",
            {Mesh({.size = {0.64f, 0.02f, 0.5f}, .color = {0.3f, 0.35f, 0.38f}})}),
        Obj("hinge", "Door", Vec(-0.33f, 0.95f, 0.28f), "root", {}),
        Obj("leaf", "Leaf", Vec(0.33f, 0, 0), "hinge",
            {Mesh({.size = {0.66f, 1.86f, 0.02f}, .color = {0.36f, 0.42f, 0.46f}}),
             Component("BoxCollider", {{"size", Vec(0.66f, 1.86f, 0.03f)}})}),
        Obj("vents", "Vents", Vec(0.33f, 0.65f, 0.012f), "hinge",
            {Mesh({.size = {0.4f, 0.12f, 0.005f}, .color = {0.08f, 0.08f, 0.1f}})}),
        Obj("hide", "HiddenTrigger", Vec(0, 0.95f, 0), "root",
            {Component("BoxCollider", {{"isTrigger", true}, {"size", Vec(0.6f, 1.8f, 0.5f)}})}),
        Obj("cam", "camPosition", Vec(0, 1.35f, 0.05f), "root", {}),
        Obj("nun_point", "OpenPosition", Vec(0, 0, 0.9f), "root", {}),
    });
    for (ordered_json& part : prefabs["school_locker"]["objects"])
        if (part.contains("components") && part["components"][0]["type"] == "MeshRenderer")
            part["components"][0] = Textured(part["components"][0], kMetal);
    prefabs["school_locker"]["objects"][9]["layer"] = 14;
    prefabs["school_locker"]["objects"][9]["tag"] = "Touchable";
    prefabs["school_locker"]["objects"][11]["transform"]["rotation"] = Vec(0, 180, 0);
    // a bed to hide under: frame, mattress, the quick hiding volume beneath and its points
    prefabs["school_bed"] = Prefab({
        Obj("root", "Bed", nullptr, "", {}),
        Obj("frame", "Frame", Vec(0, 0.45f, 0), "root",
            {Mesh({.size = {0.95f, 0.08f, 2.0f}, .color = {0.25f, 0.25f, 0.27f}}),
             Component("BoxCollider", {{"size", Vec(0.95f, 0.08f, 2.0f)}})}),
        Obj("mattress", "Mattress", Vec(0, 0.55f, 0), "root",
            {Mesh({.size = {0.9f, 0.14f, 1.95f}, .color = {0.62f, 0.6f, 0.55f}})}),
        Obj("head", "Headboard", Vec(0, 0.7f, -0.98f), "root",
            {Mesh({.size = {0.95f, 0.7f, 0.05f}, .color = {0.25f, 0.25f, 0.27f}}),
             Component("BoxCollider", {{"size", Vec(0.95f, 0.7f, 0.05f)}})}),
        Obj("hide", "FastHide", Vec(0, 0.2f, 0), "root",
            {Component("BoxCollider", {{"isTrigger", true}, {"size", Vec(0.9f, 0.4f, 1.9f)}})}),
        Obj("cam", "camPosition", Vec(0, 0.22f, 0.6f), "root", {}),
        Obj("body", "nunPositionDiscover", Vec(0, 0.1f, 0), "root", {}),
    });
    prefabs["school_bed"]["objects"][4]["layer"] = 14;
    prefabs["school_bed"]["objects"][4]["tag"] = "Touchable";
    // a toilet: bowl and tank; items lie on the tank's lid
    prefabs["school_toilet"] = Prefab({
        Obj("root", "Toilet", nullptr, "", {}),
        Obj("bowl", "Bowl", Vec(0, 0.2f, 0.15f), "root",
            {Mesh({.mesh = "Cylinder", .size = {0.4f, 0.4f, 0.55f}, .color = {0.82f, 0.82f, 0.8f}}),
             Component("BoxCollider", {{"size", Vec(0.4f, 0.4f, 0.55f)}})}),
        Obj("tank", "Tank", Vec(0, 0.55f, -0.12f), "root",
            {Mesh({.size = {0.45f, 0.42f, 0.2f}, .color = {0.8f, 0.8f, 0.78f}}),
             Component("BoxCollider", {{"size", Vec(0.45f, 0.42f, 0.2f)}})}),
        Obj("partition", "Partition", Vec(0.65f, 1.0f, 0.5f), "root",
            {Mesh({.size = {0.04f, 2.0f, 1.2f}, .color = {0.45f, 0.5f, 0.5f}}),
             Component("BoxCollider", {{"size", Vec(0.04f, 2.0f, 1.2f)}})}),
    });
    // a school desk with its chair
    prefabs["school_desk"] = Prefab({
        Obj("root", "Desk", nullptr, "", {}),
        Obj("top", "Top", Vec(0, 0.72f, 0), "root",
            {Textured(Mesh({.size = {1.1f, 0.04f, 0.55f}, .color = {0.45f, 0.32f, 0.2f}}), kWood),
             Component("BoxCollider", {{"size", Vec(1.1f, 0.04f, 0.55f)}})}),
        Obj("legs", "Legs", Vec(0, 0.35f, 0), "root",
            {Mesh({.size = {1.0f, 0.7f, 0.04f}, .color = {0.2f, 0.2f, 0.22f}}),
             Component("BoxCollider", {{"size", Vec(1.0f, 0.7f, 0.04f)}})}),
        Obj("chair", "Chair", Vec(0, 0.22f, -0.55f), "root",
            {Textured(Mesh({.size = {0.4f, 0.44f, 0.4f}, .color = {0.3f, 0.22f, 0.14f}}), kWood),
             Component("BoxCollider", {{"size", Vec(0.4f, 0.44f, 0.4f)}})}),
        Obj("hide", "FastHide", Vec(0, 0.3f, 0), "root",
            {Component("BoxCollider", {{"isTrigger", true}, {"size", Vec(0.9f, 0.55f, 0.45f)}})}),
    });
    prefabs["school_desk"]["objects"][4]["layer"] = 14;
    AddOpenablePrefabParts(prefabs);
    AddLampPrefabs(prefabs);
    return prefabs;
}

}  // namespace schoolgen
