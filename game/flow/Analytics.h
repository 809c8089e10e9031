#pragma once

#include <filesystem>
#include <string_view>

#include "platform/core/System.h"

namespace compline {

class World;

// The analytics service the game reports custom events to. This build keeps them on the device:
// each event is appended as one JSON line to analytics.jsonl in the data directory and written to
// the trace. Sending returns at once; a file that cannot be written loses the event with one log
// line and never stops the game.
class Analytics final : public System {
public:
    Analytics(World& world, std::filesystem::path file);

    static Analytics* Of(const World& world);  // null when the world has none
    static Analytics& Install(World& world, std::filesystem::path dataDirectory);

    void SendCustomEvent(std::string_view name);

    const std::filesystem::path& file() const { return file_; }
    int sent() const { return sent_; }

private:
    World& world_;
    std::filesystem::path file_;
    int sent_ = 0;
};

}  // namespace compline
