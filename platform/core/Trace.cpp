/*
 * Counts events by name and passes each one to the sink, when set, as a JSON object stamped with
 * game time.
 */
#include "platform/core/Trace.h"

#include <cmath>

#include "platform/core/Time.h"

namespace compline {

void Trace::Emit(const std::string_view event, nlohmann::json fields) {
    auto count = counts_.find(event);
    if (count == counts_.end()) count = counts_.emplace(std::string(event), 0).first;
    ++count->second;
    if (!sink_) return;
    nlohmann::json line = nlohmann::json::object();
    // Rounded to milliseconds: 1.23456 is written as 1.235.
    line["t"] = std::round(time_.timeAsDouble() * 1000.0) / 1000.0;
    line["ev"] = event;
    if (fields.is_object()) {
        // Written last, so a field called "t" or "ev" replaces the standard value.
        for (auto& [key, value] : fields.items())
            line[key] = std::move(value);
    }
    sink_(line);
}

int Trace::Count(const std::string_view event) const {
    const auto count = counts_.find(event);
    return count == counts_.end() ? 0 : count->second;
}

}  // namespace compline
