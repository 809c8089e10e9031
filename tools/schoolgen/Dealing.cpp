#include <algorithm>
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

// How big a thing is, or the biggest a container takes.
enum class Bulk { Small, Middling, Long };  // long or bulky

// The dealt items, in the order the manager deals them.
struct Item {
    const char* name;
    Bulk bulk;
};
const std::vector<Item>& Items() {
    static const std::vector<Item> items = {
        {.name = "CABLE", .bulk = Bulk::Small},        {.name = "LOCKER_CODE", .bulk = Bulk::Small},
        {.name = "GOAT_HEAD", .bulk = Bulk::Middling}, {.name = "MANTA", .bulk = Bulk::Long},
        {.name = "CROWBAR", .bulk = Bulk::Long},       {.name = "SCISSORS", .bulk = Bulk::Small},
        {.name = "BIBLE", .bulk = Bulk::Middling},     {.name = "DOLL", .bulk = Bulk::Middling},
        {.name = "CRANK", .bulk = Bulk::Small},        {.name = "OIL_BOTTLE", .bulk = Bulk::Small},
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

}  // namespace

// The slots: one per item the container takes, inside it. In a plain box they lie in a row across
// its middle; in a locker on the shelf and in a toilet on the tank's lid, five to a row, the rows
// stacked.
void AddSlots(Scene& scene, const Furniture& f) {
    const bool box = f.prefab.empty();
    const float spread = box ? std::min(f.size.x, 1.2f) * 0.7f : 0.3f;
    const float shelf = f.prefab == "school_locker" ? 1.05f : 0.78f;
    int i = 0;
    for (const Item& item : Items()) {
        if (!Fits(f.container, item)) continue;
        const float across = (static_cast<float>(i % 5) / 4.0f - 0.5f) * spread;
        const float up = box ? 0.01f : shelf + 0.12f * static_cast<float>(i / 5);
        scene.Point({.id = f.id + "_slot_" + std::to_string(i),
                     .name = "slot_" + std::to_string(i) + "_" + item.name,
                     .at = {across, up, 0},
                     .parent = f.id});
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
