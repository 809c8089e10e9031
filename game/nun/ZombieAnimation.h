#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"

namespace compline {

// The Nun's pose, and the gait she takes when her next path is ready.
enum class ZombieAnimation : std::int32_t {
    NONE = 0,
    IDLE = 1,
    RUN = 2,
    WALK = 3,
    ATTACK = 4,
    CRAWL = 5,
    OPENING = 6,
    LOOKING = 7,
};

template <>
struct EnumNames<ZombieAnimation> {
    static constexpr std::pair<ZombieAnimation, std::string_view> entries[] = {
        {ZombieAnimation::NONE, "NONE"},       {ZombieAnimation::IDLE, "IDLE"},
        {ZombieAnimation::RUN, "RUN"},         {ZombieAnimation::WALK, "WALK"},
        {ZombieAnimation::ATTACK, "ATTACK"},   {ZombieAnimation::CRAWL, "CRAWL"},
        {ZombieAnimation::OPENING, "OPENING"}, {ZombieAnimation::LOOKING, "LOOKING"},
    };
};

}  // namespace compline
