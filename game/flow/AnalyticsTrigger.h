#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/core/Behaviour.h"
#include "platform/core/EnumNames.h"

namespace compline {

enum class AnalyticsTriggerType : std::int32_t {
    EXIT_ROOM = 0,
};

template <>
struct EnumNames<AnalyticsTriggerType> {
    static constexpr std::pair<AnalyticsTriggerType, std::string_view> entries[] = {
        {AnalyticsTriggerType::EXIT_ROOM, "EXIT_ROOM"},
    };
};

// A volume that reports the player's first pass to the analytics service, once per installation:
// the saved key "analytics_trigger_<type>" remembers it.
class AnalyticsTrigger final : public Behaviour {
public:
    // scene fields
    AnalyticsTriggerType type = AnalyticsTriggerType::EXIT_ROOM;

    // physics
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace compline
