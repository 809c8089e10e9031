#include <cstddef>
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

// items

// The dealt items in the order the manager deals them, with the touchable id they are used by.
struct Item {
    const char* name;
    int touchId;
    int size;  // 0 small, 1 middling, 2 long or bulky
};
const std::vector<Item>& Items() {
    static const std::vector<Item> items = {
        {"CABLE", 10, 0},   {"LOCKER_CODE", 45, 0}, {"GOAT_HEAD", 71, 1}, {"MANTA", 72, 2},
        {"CROWBAR", 31, 2}, {"SCISSORS", 20, 0},    {"BIBLE", 600, 1},    {"DOLL", 500, 1},
        {"CRANK", 61, 0},   {"OIL_BOTTLE", 510, 0},
    };
    return items;
}

// How big a thing a container holds, and what keeps it shut at the start.
struct ContainerRule {
    int maxSize;
    bool gated;       // behind the entrance shutter
    bool codeLocked;  // opens with the locker code sheet
};
ContainerRule RuleOf(const std::string& container) {
    if (container.starts_with("DENTAL")) return {0, false, false};
    if (container.starts_with("KITCHEN_DRAWER")) return {1, false, false};
    if (container == "LOCKER_5" || container == "LOCKER_6" || container == "LOCKER_7")
        return {2, true, false};
    if (container == "POTRO") return {2, true, false};
    if (container == "LOCKER_10") return {2, false, true};
    return {2, false, false};  // the other lockers, the fridge, the shelf, the toilets' tanks, the lab bed
}

// Whether a container gets a slot for an item. An item that is needed to open the school never
// lies behind the shutter, and the code sheet never lies in the locker it opens.
bool Fits(const std::string& container, const Item& item) {
    const ContainerRule rule = RuleOf(container);
    if (item.size > rule.maxSize) return false;
    const std::string name = item.name;
    if (rule.gated && (name == "CABLE" || name == "CROWBAR")) return false;
    if (rule.codeLocked && name == "LOCKER_CODE") return false;
    return true;
}

}  // namespace

// The slots: one per item the container takes, inside it.
void AddSlots(Scene& scene, const Furniture& f) {
    // one per item the container takes, inside it
    int i = 0;
    for (const Item& item : Items()) {
        if (!Fits(f.container, item)) continue;
        const float h = f.prefab == "school_locker"
                            ? 1.05f
                            : (f.prefab == "school_toilet" ? 0.78f : f.size.y * 0.5f + 0.02f);
        const float spread = f.prefab.empty() ? std::min(f.size.x, 1.2f) * 0.7f : 0.3f;
        const float off = (static_cast<float>(i % 5) / 4.0f - 0.5f) * spread;
        const float localY = f.prefab.empty() ? h - 0.02f - f.size.y * 0.5f + f.size.y * 0.5f - 0.0f : h;
        ordered_json& slot = scene.Add({.id = f.id + "_slot_" + std::to_string(i),
                                        .name = "slot_" + std::to_string(i) + "_" + item.name,
                                        .at = {off,
                                               f.prefab.empty() ? localY - f.size.y * 0.5f + 0.01f
                                                                : localY + 0.12f * static_cast<float>(i / 5),
                                               0},
                                        .parent = f.id});
        slot.erase("components");
        ++i;
    }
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
