#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"

namespace compline {

// One scripted input event (see the command line's --input): a joystick hold, a finger drag, a
// tap, a tap on a named control, a key, text typed into the focused field, or the app going to or
// coming back from the background.
struct TimelineEvent {
    enum class Kind { Axis, Drag, Tap, Press, Key, Type, Background };

    double t = 0.0;  // seconds since the run began
    Kind kind = Kind::Tap;
    Vector2 axis{0.0f};      // Axis: horizontal and vertical in [-1, 1]
    Vector2 point{0.0f};     // Tap: screen pixels; Drag: where the finger lands
    Vector2 by{0.0f};        // Drag: how far it moves, in pixels
    float seconds = 0.0f;    // Drag: how long it moves
    std::string name;        // Press: control name; Key: key name; Type: the text, UTF-8
    bool background = true;  // Background: true goes to the background, false comes back
};

// The input timeline file: `{"events": [...]}` ordered by `t`. Events are handed out in the first
// frame whose run time has reached their `t`.
class InputTimeline {
public:
    bool Load(const std::filesystem::path& file, std::string& error);
    bool Parse(const nlohmann::json& document, std::string& error);  // error without the file name

    // events due at `runTime` not handed out yet, in order
    std::vector<TimelineEvent> TakeDue(double runTime);
    bool finished() const { return next_ >= events_.size(); }
    const std::vector<TimelineEvent>& events() const { return events_; }

    // recording a run's input as a timeline
    void Append(const TimelineEvent& event) { events_.push_back(event); }
    nlohmann::json ToJson() const;
    bool Save(const std::filesystem::path& file, std::string& error) const;

private:
    std::vector<TimelineEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace compline
