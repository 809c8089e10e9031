/*
 * Records named game events, adding each as one line of JSON to a local file and echoing it to the
 * world's trace.
 */
#include "game/flow/Analytics.h"

#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace compline {

Analytics::Analytics(World& world, std::filesystem::path file) : world_(world), file_(std::move(file)) {}

Analytics* Analytics::Of(const World& world) {
    return world.GetSystem<Analytics>();
}

Analytics& Analytics::Install(World& world, std::filesystem::path dataDirectory) {
    // A world keeps its first instance; a later call returns that one and ignores the directory
    // given.
    if (Analytics* existing = Of(world)) return *existing;
    return world.AddSystem<Analytics>(world, std::move(dataDirectory) / "analytics.jsonl");
}

void Analytics::SendCustomEvent(const std::string_view name) {
    // Counts attempts, so an event whose write fails is included.
    ++sent_;
    world_.trace().Emit("analytics", {{"name", name}});
    const nlohmann::json line = {{"event", name}, {"unix_time", static_cast<long long>(std::time(nullptr))}};
    std::ofstream out(file_, std::ios::app);
    out << line.dump() << '\n';
    out.flush();
    // Tested after the flush, when buffered writes have reached the file; a failed open shows here
    // too.
    if (!out) {
        Log::WriteOnce(
            "analytics file", Log::Level::Warning,
            Log::Concat("analytics: cannot append to ", file_.string(), "; the event '", name, "' is lost"));
    }
}

}  // namespace compline
