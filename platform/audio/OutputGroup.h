#pragma once

#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace compline {

// Where a source's sound goes: the normal mix, or the group used while the game is paused, which
// is quieter and muffled.
enum class OutputGroup { Normal, Paused };

template <>
struct EnumNames<OutputGroup> {
    static constexpr std::pair<OutputGroup, std::string_view> entries[] = {{OutputGroup::Normal, "Normal"},
                                                                           {OutputGroup::Paused, "Paused"}};
};

}  // namespace compline
