/*
 * Defines the Nun's states and the table that gives each one its name as text. Other behaviours
 * branch on the state: the head and neck use it to decide whether to turn and towards what.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace compline {

// What the Nun is doing.
enum class NunState : std::int32_t {
    // The head still follows the player in this state, while the neck eases back to its animation.
    NONE = 0,  // inactive: captures, cinematics, the final ritual
    IDLE = 1,
    LOOKING_AROUND = 2,
    // Here the neck turns to the player but the head keeps its animated pose; in FOLLOWING_PLAYER
    // both turn.
    SEEN_PLAYER = 3,
    FOLLOWING_PLAYER = 4,
    GO_TO_DOOR = 5,
    GO_TO_HIDE = 6,
    GO_TO_PRAY = 7,
    PRAYING = 8,
    OPEN_DOOR = 9,
    OPENING_DOOR = 10,
    FOLLOWING_LAST_SEEN_POSITION = 11,
    FOLLOWING_LAST_HEARD_POSITION = 12,
    RANDOM_WAY = 13,  // walking to a point of a room or zone
    ATTACK = 14,
    // The neck aims at lastNoisePosition instead of the player.
    HEAR_NOISE = 15,
    DEAD = 16,  // thrown as a ragdoll
    LOOKING_DOLL = 17,
};

template <>
struct EnumNames<NunState> {
    // The compiler does not compare this list with the enum, so a new state has to be added here
    // by hand.
    static constexpr std::pair<NunState, std::string_view> entries[] = {
        {NunState::NONE, "NONE"},
        {NunState::IDLE, "IDLE"},
        {NunState::LOOKING_AROUND, "LOOKING_AROUND"},
        {NunState::SEEN_PLAYER, "SEEN_PLAYER"},
        {NunState::FOLLOWING_PLAYER, "FOLLOWING_PLAYER"},
        {NunState::GO_TO_DOOR, "GO_TO_DOOR"},
        {NunState::GO_TO_HIDE, "GO_TO_HIDE"},
        {NunState::GO_TO_PRAY, "GO_TO_PRAY"},
        {NunState::PRAYING, "PRAYING"},
        {NunState::OPEN_DOOR, "OPEN_DOOR"},
        {NunState::OPENING_DOOR, "OPENING_DOOR"},
        {NunState::FOLLOWING_LAST_SEEN_POSITION, "FOLLOWING_LAST_SEEN_POSITION"},
        {NunState::FOLLOWING_LAST_HEARD_POSITION, "FOLLOWING_LAST_HEARD_POSITION"},
        {NunState::RANDOM_WAY, "RANDOM_WAY"},
        {NunState::ATTACK, "ATTACK"},
        {NunState::HEAR_NOISE, "HEAR_NOISE"},
        {NunState::DEAD, "DEAD"},
        {NunState::LOOKING_DOLL, "LOOKING_DOLL"},
    };
};

}  // namespace compline
