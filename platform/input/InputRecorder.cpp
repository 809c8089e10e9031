/*
 * Input becomes a TimelineEvent that Add puts into waiting_ by time and HandOnSettled appends to
 * the timeline once nothing earlier can still come. Fingers are the hard case: their event carries
 * the landing time but is known only at the lift, so FingerDown just notes the landing in open_
 * and FingerUp builds the event. Until then, whatever happened from the landing on is held back.
 */
#include "platform/input/InputRecorder.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace compline {
namespace {

// A finger that lifts in the frame after it landed, without moving, was a tap; anything else
// replays as a drag (one that does not move is a hold).
constexpr float kTapTravelPixels = 0.5f;
// Sticks jitter: smaller axis changes are not worth an event.
constexpr float kAxisStep = 0.05f;

float RoundedTo(const float value, const float step) {
    return std::round(value / step) * step;
}

}  // namespace

void InputRecorder::FingerDown(const int fingerId, const Vector2 position, const double t) {
    if (!active()) return;
    open_.push_back(OpenFinger{fingerId, position, t});
}

void InputRecorder::FingerUp(const int fingerId, const Vector2 position, const double t,
                             const float frameSeconds) {
    const auto finger = std::find_if(open_.begin(), open_.end(),
                                     [&](const OpenFinger& open) { return open.fingerId == fingerId; });
    // The landing was not recorded, so there is no start to write.
    if (finger == open_.end()) return;
    TimelineEvent event;
    event.t = finger->t;
    event.point = Vector2(std::round(finger->from.x), std::round(finger->from.y));
    const Vector2 travel = position - finger->from;
    const double held = t - finger->t;
    // At 60 frames per second the limit is 25 ms: a lift one frame (16.7 ms) after the landing can
    // be a tap, after two frames (33.3 ms) it is a drag.
    if (held < 1.5 * frameSeconds && glm::length(travel) < kTapTravelPixels) {
        event.kind = TimelineEvent::Kind::Tap;
    } else {
        // A played drag lifts in the frame after it reaches its end.
        event.kind = TimelineEvent::Kind::Drag;
        event.by = Vector2(std::round(travel.x), std::round(travel.y));
        // Whole milliseconds, rounded down so that the drag still ends in the frame it ended in.
        event.seconds =
            std::floor(static_cast<float>(std::max(0.0, held - frameSeconds)) * 1000.0f) / 1000.0f;
    }
    // Closed before handing on: its own landing time would otherwise still hold the event back.
    open_.erase(finger);
    Add(std::move(event));
    HandOnSettled();
}

void InputRecorder::Axes(const Vector2 axes, const double t) {
    if (!active()) return;
    const Vector2 rounded(RoundedTo(axes.x, 0.01f), RoundedTo(axes.y, 0.01f));
    // A return to zero is written however small the step, or playback would keep the last axes.
    // From (0, 0.04) it is a change of only 0.04, below kAxisStep.
    const bool stopped = rounded == Vector2(0.0f) && lastAxes_ != Vector2(0.0f);
    const bool moved =
        std::abs(rounded.x - lastAxes_.x) >= kAxisStep || std::abs(rounded.y - lastAxes_.y) >= kAxisStep;
    // The comparison is with the last written value, not the last frame's, so a slow drift is
    // written once it adds up to a step.
    if (!stopped && !moved) return;
    lastAxes_ = rounded;
    TimelineEvent event;
    event.t = t;
    event.kind = TimelineEvent::Kind::Axis;
    event.axis = rounded;
    Add(std::move(event));
    HandOnSettled();
}

void InputRecorder::Key(std::string name, const double t) {
    if (!active()) return;
    TimelineEvent event;
    event.t = t;
    event.kind = TimelineEvent::Kind::Key;
    event.name = std::move(name);
    Add(std::move(event));
    HandOnSettled();
}

void InputRecorder::Text(std::string typed, const double t) {
    if (!active()) return;
    TimelineEvent event;
    event.t = t;
    event.kind = TimelineEvent::Kind::Type;
    event.name = std::move(typed);
    Add(std::move(event));
    HandOnSettled();
}

void InputRecorder::Background(const bool background, const double t) {
    if (!active()) return;
    TimelineEvent event;
    event.t = t;
    event.kind = TimelineEvent::Kind::Background;
    event.background = background;
    Add(std::move(event));
    HandOnSettled();
}

void InputRecorder::Scripted(const TimelineEvent& event) {
    if (!active()) return;
    Add(event);
    HandOnSettled();
}

void InputRecorder::Add(TimelineEvent event) {
    // Equal times keep the order they came in, and a lifted finger's event goes in front of what
    // happened while it was down.
    const auto after =
        std::upper_bound(waiting_.begin(), waiting_.end(), event.t,
                         [](const double t, const TimelineEvent& waiting) { return t < waiting.t; });
    waiting_.insert(after, std::move(event));
}

void InputRecorder::HandOnSettled() {
    if (target_ == nullptr) return;
    // With no finger down everything goes. With one down since 2.0 s, a key at 2.3 s waits; at the
    // lift the tap of 2.0 s goes first, then the key.
    double settled = std::numeric_limits<double>::infinity();
    for (const OpenFinger& finger : open_)
        settled = std::min(settled, finger.t);
    std::size_t handed = 0;
    while (handed < waiting_.size() && waiting_[handed].t < settled)
        target_->Append(waiting_[handed++]);
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(handed));
}

void InputRecorder::Flush() {
    // With no open finger left, nothing holds the waiting events back.
    open_.clear();
    HandOnSettled();
}

}  // namespace compline
