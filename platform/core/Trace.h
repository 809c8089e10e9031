#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace compline {

class Time;

// Game events as JSON lines, `{"t": seconds, "ev": name, ...}`, for tests and tools. Counts every
// event by name even when no sink listens, for the run report.
class Trace {
public:
    using Sink = std::function<void(const nlohmann::json&)>;

    explicit Trace(const Time& time) : time_(time) {}

    void Emit(std::string_view event, nlohmann::json fields = nlohmann::json::object());

    void SetSink(Sink sink) { sink_ = std::move(sink); }
    bool hasSink() const { return static_cast<bool>(sink_); }
    int Count(std::string_view event) const;

private:
    const Time& time_;
    Sink sink_;
    std::map<std::string, int, std::less<>> counts_;
};

}  // namespace compline
