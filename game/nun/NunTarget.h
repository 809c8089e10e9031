/*
 * Defines the purposes a movement of the Nun can have, apart from NunState, which says what she is
 * doing, and pairs each with its name as text.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace compline {

// What the Nun's current movement is for.
enum class NunTarget : std::int32_t {
    NONE = 0,
    PLAYER = 1,
    RANDOM = 2,
    DOOR = 3,
    ROOM = 4,
    NOISE = 5,
    LAST_SEEN_PLAYER_POSITION = 6,
    PRAY = 7,
};

template <>
struct EnumNames<NunTarget> {
    // Keep one entry per enumerator; a forgotten one still compiles.
    static constexpr std::pair<NunTarget, std::string_view> entries[] = {
        {NunTarget::NONE, "NONE"},
        {NunTarget::PLAYER, "PLAYER"},
        {NunTarget::RANDOM, "RANDOM"},
        {NunTarget::DOOR, "DOOR"},
        {NunTarget::ROOM, "ROOM"},
        {NunTarget::NOISE, "NOISE"},
        {NunTarget::LAST_SEEN_PLAYER_POSITION, "LAST_SEEN_PLAYER_POSITION"},
        {NunTarget::PRAY, "PRAY"},
    };
};

}  // namespace compline
