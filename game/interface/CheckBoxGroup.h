#pragma once

#include <optional>
#include <vector>

#include "game/interface/CustomCheckBoxBehaviour.h"
#include "platform/core/Ref.h"

namespace compline {

// The one-of-many groups of the settings (languages, difficulties, quality levels): each member is
// a check box with the value it stands for, and exactly one member is selected.
namespace CheckBoxGroup {

// A click on `target` asking for `wanted`: every other box goes off; the target's member is
// selected when it is wanted, else the member of the value in force (`current`), so a group is
// never left empty. Returns the selected member's value; none when no member holds it.
template <typename Item, typename Value>
std::optional<Value> Switch(const std::vector<Item>& members, const CustomCheckBoxBehaviour* target,
                            const bool wanted, const Value& current, Value Item::*value) {
    for (const Item& member : members)
        if (member.item && !(wanted && member.item.get() == target)) member.item->OnDeselect();
    if (wanted) {
        for (const Item& member : members) {
            if (!member.item || member.item.get() != target) continue;
            member.item->OnSelect();
            return member.*value;
        }
    }
    for (const Item& member : members) {
        if (!(member.*value == current)) continue;
        if (member.item) member.item->OnSelect();
        return member.*value;
    }
    return std::nullopt;
}

// the first member that stands for the value, or that owns the box
template <typename Item, typename Value>
const Item* Find(const std::vector<Item>& members, const Value& wanted, Value Item::*value) {
    for (const Item& member : members)
        if (member.*value == wanted) return &member;
    return nullptr;
}
template <typename Item>
const Item* FindByBox(const std::vector<Item>& members, const CustomCheckBoxBehaviour* box) {
    for (const Item& member : members)
        if (member.item && member.item.get() == box) return &member;
    return nullptr;
}

}  // namespace CheckBoxGroup
}  // namespace compline
