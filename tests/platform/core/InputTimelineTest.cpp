/*
 * Feeds JSON scripts to an InputTimeline and checks what comes out. One test moves a clock forward
 * and takes events as their times are reached, then writes the timeline back to JSON and parses it
 * again. The other checks that a malformed script is refused with a message that points at the
 * fault.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/InputTimeline.h"

namespace compline {
namespace {

TEST(InputTimeline, HandsOutEventsInTheFrameThatReachesThem) {
    InputTimeline timeline;
    std::string error;
    ASSERT_TRUE(timeline.Parse(nlohmann::json::parse(R"({"events": [
        {"t": 0.5, "axis": [0, 1]},
        {"t": 1, "drag": {"from": [900, 400], "by": [120, 0], "seconds": 0.3}},
        {"t": 1, "press": "action"},
        {"t": 2, "tap": [10, 20]},
        {"t": 3, "key": "escape"},
        {"t": 3.5, "type": "Ana"},
        {"t": 4, "background": true}]})"),
                               error))
        << error;
    EXPECT_TRUE(timeline.TakeDue(0.49).empty());
    // An event is due once the clock equals its time: 0.49 gave nothing, 0.5 gives the axis event.
    auto due = timeline.TakeDue(0.5);
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].kind, TimelineEvent::Kind::Axis);
    EXPECT_EQ(due[0].axis.y, 1.0f);
    // Two events share t = 1 and come out in the order they were written, the drag before the
    // press.
    due = timeline.TakeDue(60.0 / 60.0);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].kind, TimelineEvent::Kind::Drag);
    EXPECT_EQ(due[0].by.x, 120.0f);
    EXPECT_EQ(due[1].name, "action");
    // A jump from 1 to 10 seconds skips nothing: the events at 2, 3, 3.5 and 4 arrive together, so
    // index 2 is the typed text at 3.5.
    due = timeline.TakeDue(10.0);
    ASSERT_EQ(due.size(), 4u);
    EXPECT_EQ(due[2].kind, TimelineEvent::Kind::Type);
    EXPECT_EQ(due[2].name, "Ana");
    EXPECT_TRUE(timeline.finished());

    // Taking events does not remove them from what ToJson writes: all seven are back after the
    // timeline has finished.
    InputTimeline copy;
    ASSERT_TRUE(copy.Parse(timeline.ToJson(), error)) << error;
    ASSERT_EQ(copy.events().size(), 7u);
    EXPECT_EQ(copy.events()[5].name, "Ana");
}

TEST(InputTimeline, RefusesMalformedEventsWithTheirIndex) {
    const std::pair<const char*, const char*> cases[] = {
        {R"([])", "expected"},
        {R"({"events": [{"axis": [0, 1]}]})", "events[0]: 't'"},
        {R"({"events": [{"t": 1, "axis": [0, 2]}]})", "events[0]: 'axis'"},
        {R"({"events": [{"t": 1, "press": ""}]})", "events[0]: 'press'"},
        {R"({"events": [{"t": 1, "type": 5}]})", "events[0]: 'type'"},
        {R"({"events": [{"t": 1, "tap": [1, 2], "key": "w"}]})", "exactly one"},
        {R"({"events": [{"t": 2, "key": "w"}, {"t": 1, "key": "a"}]})", "events[1]: events must be ordered"},
        {R"({"events": [{"t": 1, "drag": {"from": [1, 2], "by": [1, 1]}}]})", "drag.seconds"},
        {R"({"events": [], "extra": 1})", "unknown key 'extra'"},
        // found by fuzzing: a point past a float's range was recorded as null and never read back
        {R"({"events": [{"t": 0.5, "tap": [640, 3.6e62]}]})", "events[0]: 'tap' must be [x, y], each within"},
        {R"({"events": [{"t": 1e300, "key": "w"}]})", "events[0]: 't' must be a number of seconds, from 0"},
        {R"({"events": [{"t": 1, "shake": true}]})", "unknown key 'shake'"},
    };
    // Each fragment need only occur somewhere in the message, so the rest of the wording can
    // change freely.
    for (const auto& [text, fragment] : cases) {
        SCOPED_TRACE(text);
        InputTimeline timeline;
        std::string error;
        EXPECT_FALSE(timeline.Parse(nlohmann::json::parse(text), error));
        EXPECT_NE(error.find(fragment), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace compline
