/*
 * Reads scripted input from JSON, hands it out as the run's time advances, and writes recorded
 * input back in the same form. Load reads the file and gives the document to Parse, which checks
 * the events one by one and stops at the first fault. TakeDue then moves a cursor through the
 * list, which works only if the events are ordered by time. ToJson writes the keys that ParseEvent
 * accepts, so a saved recording can be loaded again.
 */
#include "platform/core/InputTimeline.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/DataFile.h"

namespace compline {
namespace {
// Absorbs rounding in a run time summed from frame steps: an event at 0.1 is already due at
// 0.0999995, not one frame later.
constexpr double kDueTolerance = 1e-6;

using json = nlohmann::json;

// Screen points, drag lengths and axes are far inside this; so are times, up to the longest run.
constexpr double kLargestNumber = 1.0e7;

// The value is stored before its range is tested, so after a false return `out` may hold a refused
// number and must not be used.
bool ReadNumber(const json& value, double& out) {
    if (!value.is_number()) return false;
    out = value.get<double>();
    return std::isfinite(out) && std::abs(out) <= kLargestNumber;
}

bool ReadPair(const json& value, Vector2& out) {
    if (!value.is_array() || value.size() != 2) return false;
    double x = 0.0;
    double y = 0.0;
    if (!ReadNumber(value[0], x) || !ReadNumber(value[1], y)) return false;
    // The limit of 10000000 lies below 2^24, up to which a float holds each whole number exactly,
    // so whole pixels survive the narrowing.
    out = Vector2(static_cast<float>(x), static_cast<float>(y));
    return true;
}

// Parses one event; returns an empty text on success, else what is wrong with it.
std::string ParseEvent(const json& item, TimelineEvent& event) {
    if (!item.is_object()) return "an event must be an object";
    if (!item.contains("t") || !ReadNumber(item["t"], event.t) || event.t < 0.0) {
        return "'t' must be a number of seconds, from 0 to 10000000";
    }
    // Counts the keys other than 't'. An event with both "tap" and "key" gives 2 and one with only
    // 't' gives 0; the test after the loop refuses both.
    int kinds = 0;
    for (const auto& [key, value] : item.items()) {
        if (key == "t") continue;
        ++kinds;
        if (key == "axis") {
            event.kind = TimelineEvent::Kind::Axis;
            // The components are limited separately, so the full diagonal [1, 1] is accepted.
            if (!ReadPair(value, event.axis) || std::abs(event.axis.x) > 1.0f ||
                std::abs(event.axis.y) > 1.0f) {
                return "'axis' must be [h, v] with each in [-1, 1]";
            }
        } else if (key == "drag") {
            event.kind = TimelineEvent::Kind::Drag;
            if (!value.is_object()) return "'drag' must be an object with from, by and seconds";
            // Looks for unknown keys before missing ones, so a misspelt "second" is reported by
            // its name rather than as a missing "seconds".
            for (const auto& [field, unused] : value.items()) {
                if (field != "from" && field != "by" && field != "seconds")
                    return "'drag' has an unknown key '" + field + "'";
            }
            double seconds = 0.0;
            if (!value.contains("from") || !ReadPair(value["from"], event.point))
                return "'drag.from' must be [x, y], each within 10000000 of 0";
            if (!value.contains("by") || !ReadPair(value["by"], event.by))
                return "'drag.by' must be [dx, dy], each within 10000000 of 0";
            if (!value.contains("seconds") || !ReadNumber(value["seconds"], seconds) || seconds < 0.0) {
                return "'drag.seconds' must be a number from 0 to 10000000";
            }
            event.seconds = static_cast<float>(seconds);
        } else if (key == "tap") {
            event.kind = TimelineEvent::Kind::Tap;
            if (!ReadPair(value, event.point)) return "'tap' must be [x, y], each within 10000000 of 0";
        } else if (key == "press") {
            event.kind = TimelineEvent::Kind::Press;
            // the head-up display's controls by their short names, every other control by its
            // object's name: which ones are on the screen is only known as the run plays
            if (!value.is_string() || value.get<std::string>().empty()) return "'press' must name a control";
            event.name = value.get<std::string>();
        } else if (key == "key") {
            event.kind = TimelineEvent::Kind::Key;
            // Only an empty or non-text name is refused here; whether such a key exists is not
            // checked.
            if (!value.is_string() || value.get<std::string>().empty()) return "'key' must name a key";
            event.name = value.get<std::string>();
        } else if (key == "type") {
            event.kind = TimelineEvent::Kind::Type;
            if (!value.is_string() || value.get<std::string>().empty()) return "'type' must be a text";
            event.name = value.get<std::string>();
        } else if (key == "background") {
            event.kind = TimelineEvent::Kind::Background;
            if (!value.is_boolean()) return "'background' must be true or false";
            event.background = value.get<bool>();
        } else {
            return "unknown key '" + key + "'";
        }
    }
    if (kinds != 1)
        return "an event has 't' and exactly one of axis, drag, tap, press, key, type, background";
    return {};
}
}  // namespace

bool InputTimeline::Parse(const json& document, std::string& error) {
    // The old events go first, so a failed parse does not keep them: the list then holds the
    // events read before the fault. The cursor returns to the start with them.
    events_.clear();
    next_ = 0;
    if (!document.is_object() || !document.contains("events") || !document["events"].is_array()) {
        error = "expected {\"events\": [...]}";
        return false;
    }
    // Refuses stray keys at the top level, so a misspelt or misplaced one is reported instead of
    // silently ignored.
    for (const auto& [key, unused] : document.items()) {
        if (key != "events") {
            error = "unknown key '" + key + "'";
            return false;
        }
    }
    const json& list = document["events"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A new event for each item, so no field carries over from the one before.
        TimelineEvent event;
        const std::string problem = ParseEvent(list[i], event);
        if (!problem.empty()) {
            error = "events[" + std::to_string(i) + "]: " + problem;
            return false;
        }
        // Equal times are allowed and keep their order in the file. An earlier time is refused
        // because TakeDue stops at the first event that is not due, and would hold back an overdue
        // one behind it.
        if (!events_.empty() && event.t < events_.back().t) {
            error = "events[" + std::to_string(i) + "]: events must be ordered by 't'";
            return false;
        }
        events_.push_back(std::move(event));
    }
    return true;
}

bool InputTimeline::Load(const std::filesystem::path& file, std::string& error) {
    json document;
    // ReadJson puts the file's name in its own message. A failure here comes before Parse, so the
    // timeline already loaded stays as it was.
    if (!DataFile::ReadJson(file, file.string(), document, error)) return false;
    std::string problem;
    if (!Parse(document, problem)) {
        error = file.string() + ": " + problem;
        return false;
    }
    return true;
}

std::vector<TimelineEvent> InputTimeline::TakeDue(const double runTime) {
    std::vector<TimelineEvent> due;
    // A long frame can release several events at once: with events at 0.1, 0.2 and 0.5, a run time
    // of 0.3 returns the first two and leaves the cursor on the third. As the cursor only moves
    // forward here, an event is not handed out twice.
    while (next_ < events_.size() && events_[next_].t <= runTime + kDueTolerance)
        due.push_back(events_[next_++]);
    return due;
}

json InputTimeline::ToJson() const {
    json list = json::array();
    for (const TimelineEvent& event : events_) {
        // Times are kept to the millisecond, so 1.23456 is written as 1.235. Rounding can make two
        // times equal but cannot swap them, so an ordered list still passes the order check when
        // it is read back.
        json item = {{"t", std::round(event.t * 1000.0) / 1000.0}};
        // Writes only the fields that belong to the kind; ParseEvent would refuse an event with a
        // second kind key.
        switch (event.kind) {
            case TimelineEvent::Kind::Axis:
                item["axis"] = {event.axis.x, event.axis.y};
                break;
            case TimelineEvent::Kind::Drag:
                // The JSON library turns a braced list into an object when all its entries are
                // pairs that begin with a string, and into an array otherwise. So the drag becomes
                // an object, while the two points in it become [x, y] arrays.
                item["drag"] = {{"from", {event.point.x, event.point.y}},
                                {"by", {event.by.x, event.by.y}},
                                {"seconds", event.seconds}};
                break;
            case TimelineEvent::Kind::Tap:
                item["tap"] = {event.point.x, event.point.y};
                break;
            case TimelineEvent::Kind::Press:
                item["press"] = event.name;
                break;
            case TimelineEvent::Kind::Key:
                item["key"] = event.name;
                break;
            case TimelineEvent::Kind::Type:
                item["type"] = event.name;
                break;
            case TimelineEvent::Kind::Background:
                item["background"] = event.background;
                break;
        }
        list.push_back(std::move(item));
    }
    return json{{"events", std::move(list)}};
}

bool InputTimeline::Save(const std::filesystem::path& file, std::string& error) const {
    std::ofstream out(file);
    // Catches a file that cannot be opened, such as one in a missing folder; the folder is not
    // created here.
    if (!out) {
        error = file.string() + ": cannot be written";
        return false;
    }
    out << ToJson().dump(2) << '\n';
    out.close();  // a write that fails may only show when the last of it leaves the buffer
    if (!out) {
        error = file.string() + ": cannot be written";
        return false;
    }
    return true;
}

}  // namespace compline
