#include <algorithm>
#include <cstddef>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/schoolgen/SchoolParts.h"
#include "tools/schoolgen/SchoolTables.h"

// The dealing of the items the child needs over the school's containers: which container may hold
// which item, the slots inside each, and the check that every deal can succeed.
namespace schoolgen {
namespace {

// How big a thing is, or the biggest a container takes.
enum class Bulk { Small, Middling, Long };  // long or bulky

// The dealt items, in the order the manager deals them: the touchable id each carries for the
// puzzle that uses it, the name label and how it looks, lying flat.
struct Item {
    const char* name;
    Bulk bulk;
    int id;
    const char* object;  // its object's name
    const char* label;
    Look look;
    float mass;
    const char* behaviour = "TakeableObject";
};
const std::vector<Item>& Items() {
    static const std::vector<Item> items = {
        {.name = "CABLE",
         .bulk = Bulk::Small,
         .id = 10,
         .object = "Cable (id 10)",
         .label = "label_cable",
         .look = {.mesh = "Cylinder", .size = {0.2f, 0.05f, 0.2f}, .color = {0.1f, 0.1f, 0.11f}},
         .mass = 0.6f},
        {.name = "LOCKER_CODE",
         .bulk = Bulk::Small,
         .id = 45,
         .object = "LockerCode (id 45)",
         .label = "label_locker_code",
         .look = {.size = {0.15f, 0.006f, 0.21f}, .color = {0.86f, 0.82f, 0.66f}},
         .mass = 0.05f,
         .behaviour = "LockerCodeBehaviour"},
        {.name = "GOAT_HEAD",
         .bulk = Bulk::Middling,
         .id = 71,
         .object = "GoatHead (id 71)",
         .label = "label_goat_head",
         .look = {.mesh = "Sphere", .size = {0.22f, 0.24f, 0.3f}, .color = {0.36f, 0.29f, 0.21f}},
         .mass = 2.0f},
        {.name = "MANTA",
         .bulk = Bulk::Long,
         .id = 72,
         .object = "Cloak (id 72)",
         .label = "label_blanket",
         .look = {.size = {0.45f, 0.06f, 0.3f}, .color = {0.14f, 0.05f, 0.09f}},
         .mass = 1.0f},
        {.name = "CROWBAR",
         .bulk = Bulk::Long,
         .id = 31,
         .object = "Crowbar (id 31)",
         .label = "label_crowbar",
         .look = {.size = {0.6f, 0.03f, 0.03f}, .color = {0.5f, 0.12f, 0.09f}},
         .mass = 1.5f},
        {.name = "SCISSORS",
         .bulk = Bulk::Small,
         .id = 20,
         .object = "Scissors (id 20)",
         .label = "label_scissors",
         .look = {.size = {0.18f, 0.015f, 0.07f}, .color = {0.72f, 0.72f, 0.74f}},
         .mass = 0.2f},
        {.name = "BIBLE",
         .bulk = Bulk::Middling,
         .id = 600,
         .object = "Bible (id 600)",
         .label = "label_bible",
         .look = {.size = {0.16f, 0.05f, 0.23f}, .color = {0.07f, 0.06f, 0.05f}},
         .mass = 0.8f},
        {.name = "DOLL",
         .bulk = Bulk::Middling,
         .id = 500,
         .object = "Doll (id 500)",
         .label = "label_doll",
         .look = {.mesh = "Capsule", .size = {0.12f, 0.26f, 0.1f}, .color = {0.8f, 0.66f, 0.6f}},
         .mass = 0.4f},
        {.name = "CRANK",
         .bulk = Bulk::Small,
         .id = 61,
         .object = "Crank (id 61)",
         .label = "label_crank",
         .look = {.size = {0.28f, 0.04f, 0.04f}, .color = {0.38f, 0.33f, 0.28f}},
         .mass = 0.6f},
        {.name = "OIL_BOTTLE",
         .bulk = Bulk::Small,
         .id = 510,
         .object = "OilBottle (id 510)",
         .label = "label_oil_bottle",
         .look = {.mesh = "Cylinder", .size = {0.08f, 0.2f, 0.08f}, .color = {0.58f, 0.42f, 0.08f}},
         .mass = 0.5f},
    };
    return items;
}

// How big a thing a container holds, and what keeps it shut at the start.
struct ContainerRule {
    Bulk takes = Bulk::Long;
    bool gated = false;       // behind the entrance shutter
    bool codeLocked = false;  // opens with the locker code sheet
};
ContainerRule RuleOf(const std::string& container) {
    if (container.starts_with("DENTAL")) return {.takes = Bulk::Small};
    if (container.starts_with("KITCHEN_DRAWER")) return {.takes = Bulk::Middling};
    if (container == "LOCKER_5" || container == "LOCKER_6" || container == "LOCKER_7") return {.gated = true};
    if (container == "POTRO") return {.gated = true};
    if (container == "LOCKER_10") return {.codeLocked = true};
    return {};  // the other lockers, the fridge, the shelf, the toilets' tanks, the lab bed
}

// Whether a container gets a slot for an item. An item that is needed to open the school never
// lies behind the shutter, and the code sheet never lies in the locker it opens.
bool Fits(const std::string& container, const Item& item) {
    const ContainerRule rule = RuleOf(container);
    if (item.bulk > rule.takes) return false;
    const std::string name = item.name;
    if (rule.gated && (name == "CABLE" || name == "CROWBAR")) return false;
    if (rule.codeLocked && name == "LOCKER_CODE") return false;
    return true;
}

// Where the items dealt into a container rest, in its frame: the height of what they lie on and how
// far forward they lie. On a locker's shelf, on a toilet's tank, on the middle shelf of the fridge
// and of the kitchen's shelf, and on top of the other boxes.
struct Spot {
    float surface;
    float forward = 0;
};
Spot SpotOf(const Furniture& f) {
    if (f.prefab == "school_locker") return {.surface = 0.96f, .forward = -0.12f};
    if (f.prefab == "school_toilet") return {.surface = 0.76f, .forward = -0.12f};
    if (f.id == "FRIDGE") return {.surface = kFridgeShelf - f.size.y / 2, .forward = 0.15f};
    if (f.id == "KITCHEN_SELF_1") return {.surface = kKitchenShelfBoard - f.size.y / 2, .forward = 0.1f};
    return {.surface = f.size.y / 2};
}

std::string ItemObjectId(const Item& item) {
    return std::string(item.name) + "_item";
}

// A dealt item: a small body with a glint that shows where it lies. It waits under the school,
// held still, until the dealing puts it into its container.
void AddItem(Scene& scene, const Item& item, const float x) {
    const std::string id = ItemObjectId(item);
    ordered_json& o =
        scene.Add({.id = id, .name = item.object, .at = {x, kItemStoreY, 0}},
                  {Mesh(item.look),
                   BoxCollider({item.look.size.x, std::max(item.look.size.y, 0.02f), item.look.size.z}),
                   Component("Rigidbody", {{"mass", Rounded(item.mass)}, {"isKinematic", true}}),
                   Component(item.behaviour, {{"id", item.id},
                                              {"labelName", item.label},
                                              {"actionName", "action_take"},
                                              {"noiseDistance", 3},
                                              {"usefullItem", true},
                                              {"weight", 1},
                                              {"shineEffect", ObjectRef(id + "_shine")}})});
    o["tag"] = "Takeable";
    o["layer"] = kTouchableLayer;
    scene.Add(
        {.id = id + "_shine", .name = "shine", .at = {0, item.look.size.y / 2 + 0.02f, 0}, .parent = id},
        {Mesh({.mesh = "Sphere",
               .size = {0.025f, 0.025f, 0.025f},
               .color = {0.9f, 0.9f, 0.8f},
               .emission = {0.5f, 0.5f, 0.42f}})});
}

// The fridge and the kitchen's shelf are open boxes, and a shelf inside holds what is dealt there.
// The fridge's door closes the front.
void OpenUp(Scene& scene, const Furniture& f) {
    const ordered_json mesh = scene.Require(f.id)["components"][0];
    const Rgb color = {mesh["fields"]["color"][0].get<float>(), mesh["fields"]["color"][1].get<float>(),
                       mesh["fields"]["color"][2].get<float>()};
    const std::optional<Surface> surface = mesh["fields"].contains("texture")
                                               ? std::optional<Surface>(f.id == "FRIDGE" ? kMetal : kWood)
                                               : std::nullopt;
    MakeOpenBox(scene, {.id = f.id, .size = f.size, .color = color, .surface = surface});
    const Rgb inside = f.id == "FRIDGE" ? Rgb{0.86f, 0.88f, 0.88f} : color;
    const std::vector<float> shelves = f.id == "FRIDGE"
                                           ? std::vector<float>{kFridgeShelf}
                                           : std::vector<float>{0.45f, kKitchenShelfBoard, 1.45f};
    const float t = 0.04f;
    for (std::size_t i = 0; i < shelves.size(); ++i)
        scene.Add(
            {.id = f.id + "_shelf_" + std::to_string(i + 1),
             .name = "Panel",
             .at = {0, shelves[i] - 0.015f - f.size.y / 2, 0},
             .parent = f.id},
            SolidMesh(
                {.size = {f.size.x - 2 * t, 0.03f, f.size.z - t}, .color = inside, .surface = surface}));
}

}  // namespace

// A box with an open front (its local +z): its own mesh and collider give way to panels at its back,
// sides, top and bottom, each a mesh with a collider.
void MakeOpenBox(Scene& scene, const OpenBox& box) {
    ordered_json& o = scene.Require(box.id);
    ordered_json kept = ordered_json::array();
    for (ordered_json& c : o["components"])
        if (c["type"] != "MeshRenderer" && c["type"] != "BoxCollider") kept.push_back(c);
    o["components"] = kept;
    const float w = box.size.x, h = box.size.y, d = box.size.z, t = 0.04f;
    struct Panel {
        const char* part;
        Vec3 at, size;
    };
    const Panel panels[] = {
        {.part = "back", .at = {0, 0, -d / 2 + t / 2}, .size = {w, h, t}},
        {.part = "left", .at = {-w / 2 + t / 2, 0, 0}, .size = {t, h, d}},
        {.part = "right", .at = {w / 2 - t / 2, 0, 0}, .size = {t, h, d}},
        {.part = "top", .at = {0, h / 2 - t / 2, 0}, .size = {w, t, d}},
        {.part = "bottom", .at = {0, -h / 2 + t / 2, 0}, .size = {w, t, d}},
    };
    for (const Panel& p : panels)
        scene.Add({.id = box.id + "_" + p.part, .name = "Panel", .at = p.at, .parent = box.id},
                  SolidMesh({.size = p.size, .color = box.color, .surface = box.surface}));
}

// The slots: one per item the container takes, all at the container's resting spot, each as high
// as its item needs to lie on it. The container gathers them.
void AddSlots(Scene& scene, const Furniture& f) {
    if (f.id == "FRIDGE" || f.id == "KITCHEN_SELF_1") OpenUp(scene, f);
    const Spot spot = SpotOf(f);
    int i = 0;
    for (const Item& item : Items()) {
        if (!Fits(f.container, item)) continue;
        scene.Add({.id = f.id + "_slot_" + std::to_string(i),
                   .name = "slot_" + std::to_string(i) + "_" + item.name,
                   .at = {0, spot.surface + item.look.size.y / 2 + 0.003f, spot.forward},
                   .parent = f.id},
                  {Component("ItemPositionBehaviour", {{"type", item.name}})});
        ++i;
    }
    scene.Require(f.id)["components"].push_back(Component("ItemsContainerBehaviour"));
}

// The items, and the manager that deals them half a second into the game.
void AddDealtItems(Scene& scene) {
    ordered_json items = ordered_json::array();
    float x = 0;
    for (const Item& item : Items()) {
        AddItem(scene, item, x);
        items.push_back({{"type", item.name}, {"item", ObjectRef(ItemObjectId(item))}});
        x += 0.8f;
    }
    scene.Add({.id = "ItemsManager", .name = "ItemsManager"},
              {Component("ItemsManager", {{"reorderableItems", items}})});
}

// The check of the dealing: with the items dealt one after another into distinct containers, an
// item still finds a free fitting container whatever the earlier draws were when it fits at least
// as many containers as there are items.
bool CheckDealing(std::ostream& out) {
    std::vector<std::string> containers;
    for (const Furniture& f : FurnitureTable())
        if (!f.container.empty()) containers.push_back(f.container);
    bool ok = containers.size() == 26;
    if (!ok) out << "schoolgen: " << containers.size() << " containers, 26 expected\n";
    for (const Item& item : Items()) {
        std::size_t n = 0;
        for (const std::string& c : containers)
            n += Fits(c, item) ? 1 : 0;
        if (n < Items().size()) {
            out << "schoolgen: " << item.name << " fits only " << n << " containers\n";
            ok = false;
        }
    }
    return ok;
}

std::string DealingTable() {
    std::ostringstream s;
    s << "| container | slots (item names) |\n|---|---|\n";
    for (const Furniture& f : FurnitureTable()) {
        if (f.container.empty()) continue;
        s << "| " << f.container << " (" << f.room << ") |";
        for (const Item& item : Items())
            if (Fits(f.container, item)) s << " " << item.name;
        s << " |\n";
    }
    return s.str();
}

}  // namespace schoolgen
