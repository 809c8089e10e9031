#pragma once

// Whether the child can reach every dealt item, whatever the dealing: the containers behind the
// entrance shutter open once the power is on (the cable or the crowbar), LOCKER_10 once the code sheet
// is found.
#include <map>
#include <set>
#include <string>

namespace compline {

// item name -> container name
using Dealt = std::map<std::string, std::string>;

inline bool EveryDealtItemCanBeReached(const Dealt& dealt, std::string& why) {
    const std::set<std::string> gated = {"LOCKER_5", "LOCKER_6", "LOCKER_7", "POTRO"};
    bool power = false, sheet = false;
    std::set<std::string> found;
    for (bool more = true; more;) {
        more = false;
        for (const auto& [item, container] : dealt) {
            if (found.contains(item)) continue;
            const bool open = (!gated.contains(container) || power) && (container != "LOCKER_10" || sheet);
            if (!open) continue;
            found.insert(item);
            power = power || item == "CABLE" || item == "CROWBAR";
            sheet = sheet || item == "LOCKER_CODE";
            more = true;
        }
    }
    for (const auto& [item, container] : dealt)
        if (!found.contains(item)) why += item + " in " + container + " cannot be reached; ";
    return found.size() == dealt.size();
}

}  // namespace compline
