#pragma once

#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace compline {

// What a clip does at its end: stop there (Once), start again (Loop), or hold its last frame and
// keep playing (ClampForever). Playing backwards, "the end" is the start.
enum class WrapMode { Once, Loop, ClampForever };

template <>
struct EnumNames<WrapMode> {
    static constexpr std::pair<WrapMode, std::string_view> entries[] = {
        {WrapMode::Once, "Once"}, {WrapMode::Loop, "Loop"}, {WrapMode::ClampForever, "ClampForever"}};
};

}  // namespace compline
