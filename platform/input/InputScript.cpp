// The scripted side of the input system: the timeline's events played as fingers, keys, axes and
// background notices, and the recording of real input.
#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/detail/KeyNames.h"

namespace compline {
namespace {

// Scripted fingers get ids of their own, well clear of the mouse (0) and of real fingers.
constexpr int kFirstScriptedFinger = 1000;
// The frame clock is a float: an event exactly on a frame's time still plays in that frame.
constexpr double kDueMargin = 1e-4;
// In seconds: a drag that misses its end by rounding alone still finishes in this frame.
constexpr double kDragEndTolerance = 1e-6;

}  // namespace

// Running drags move first, then the events queued by Play are played, then those due on the
// timeline. A drag started here therefore only lands its finger now and first moves on the next
// call.
void InputSystem::AdvanceScript() {
    const double now = world_->time().unscaledTime();
    std::erase_if(drags_, [&](const ScriptedDrag& drag) {
        Finger* const finger = FindFinger(drag.fingerId);
        // The finger may be gone or already ending before its drag is over; the drag is then
        // dropped without moving it.
        if (finger == nullptr || IsEnd(finger->touch.phase)) return true;
        const double elapsed = now - drag.start;
        const bool done = elapsed >= drag.seconds - kDragEndTolerance;
        // Testing `done` first keeps a drag of zero seconds out of the division. Halfway through a
        // drag by (100, 0) the fraction is 0.5 and the finger is at from + (50, 0).
        const float fraction = done ? 1.0f : static_cast<float>(elapsed / drag.seconds);
        MoveFinger(drag.fingerId, drag.from + drag.by * fraction);
        if (done) finger->liftNextFrame = true;
        return done;
    });
    std::vector<TimelineEvent> asked;
    // Emptying played_ before the loop means that an event queued while these play waits for the
    // next call and does not change the list being walked.
    asked.swap(played_);
    for (const TimelineEvent& event : asked)
        PlayNow(event);
    if (timeline_ == nullptr) return;
    for (const TimelineEvent& event : timeline_->TakeDue(now + kDueMargin))
        PlayNow(event);
}

void InputSystem::Play(const TimelineEvent& event) {
    played_.push_back(event);
}

void InputSystem::PlayNow(const TimelineEvent& event) {
    // Written at the time of the frame that plays it, as real input is, so that every event of a
    // frame has one time and the recording stays in order whatever the script's own times were.
    TimelineEvent recorded = event;
    recorded.t = recordTime();
    recorder_.Scripted(recorded);
    switch (event.kind) {
        case TimelineEvent::Kind::Axis:
            scriptedAxes_ = event.axis;
            break;
        case TimelineEvent::Kind::Drag:
            PlayDrag(event);
            break;
        case TimelineEvent::Kind::Tap:
            PlayTap(event.point);
            break;
        case TimelineEvent::Kind::Press:
            PlayPress(event.name);
            break;
        case TimelineEvent::Kind::Key: {
            const std::string name = KeyNames::Canonical(event.name);
            PressKey(name, true);
            scriptedReleases_.push_back(name);
            break;
        }
        case TimelineEvent::Kind::Type:
            // as a keyboard types: it reaches a field only while one is being edited
            if (textInputActive_) typedText_ += event.name;
            break;
        case TimelineEvent::Kind::Background:
            SetPaused(event.background, true);
            break;
    }
}

void InputSystem::PlayTap(const Vector2 point) {
    const int fingerId = LandFinger(FreeFingerId(kFirstScriptedFinger), point, true);
    if (fingerId >= 0) FindFinger(fingerId)->liftNextFrame = true;
}

void InputSystem::PlayDrag(const TimelineEvent& event) {
    const int fingerId = LandFinger(FreeFingerId(kFirstScriptedFinger), event.point, true);
    if (fingerId < 0) return;
    drags_.push_back(
        ScriptedDrag{fingerId, event.point, event.by, world_->time().unscaledTime(), event.seconds});
}

void InputSystem::PlayPress(const std::string& control) {
    // With no locator set the result is the same as for a control that is not found: a warning and
    // no tap.
    const std::optional<Vector2> centre = controlLocator_ ? controlLocator_(control) : std::nullopt;
    if (!centre) {
        Log::Warning("input timeline: press '", control, "': that control is not on the screen");
        return;
    }
    PlayTap(*centre);
}

void InputSystem::FinishRecording() {
    if (!recorder_.active()) return;
    // Real fingers still down are lifted for the recorder only, at the present time, so that their
    // events are written before Flush forgets them; fingers_ itself does not change. Scripted
    // fingers are passed over because PlayNow has already recorded the events behind them.
    for (const Finger& finger : fingers_) {
        if (!finger.touch.scripted)
            recorder_.FingerUp(finger.touch.fingerId, finger.touch.position, recordTime(), frameSeconds());
    }
    recorder_.Flush();
}

}  // namespace compline
